#pragma once

class IShellDialogs;
class QUndoStack;
class QWidget;
class TProgramObj;
class Tpageobj;

// What a property panel needs of the window it is docked in: the open
// project and its current screen, the undo stack every change goes through,
// the property-changed message, and the dialogs it may open. The main window
// is the host; tests may be one too.
class IPropertyHost
{
public:
    virtual ~IPropertyHost() = default;

    virtual TProgramObj* project() const = 0;
    virtual Tpageobj* currentScreen() const = 0;
    virtual int currentScreenNo() const = 0;
    virtual QUndoStack* undoStack() const = 0;
    // The property-changed message: the project is modified, and the canvas
    // is redrawn when redrawFlag is above 0.
    virtual void propertyChanged(int typeCode, int redrawFlag) = 0;
    // After an undo or redo of a property edit put the project back: shows
    // screenNo with the object at objectIndex (its place in the screen's
    // list) selected and its panel loaded.
    virtual void objectRestored(int screenNo, int objectIndex) = 0;
    virtual IShellDialogs& dialogs() const = 0;
    // The parent of the dialogs a panel opens.
    virtual QWidget* dialogParent() = 0;
};
