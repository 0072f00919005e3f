#pragma once

class QWidget;

// "SysPlcfile" (maintenance mode): devroll's catalogue editor, owned by the
// main window. devroll asks for its access code itself; models saved there
// are in the PLC list the next time Designer fills it.
class TCatalogueEditorCommand
{
public:
    static void Run(QWidget& mainWindow);
};
