#include "TCatalogueEditorCommand.h"

#include "TLanguage.h"
#include "devroll.h"

#include <QWidget>

void TCatalogueEditorCommand::Run(QWidget& mainWindow)
{
    // devroll makes the window it is given the owner of the editor.
    Driver_SetApplicationHandle(static_cast<intptr_t>(mainWindow.winId()));
    showsetplcfileform(TLanguage::number());
}
