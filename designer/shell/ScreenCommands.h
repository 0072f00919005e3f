#pragma once

#include "TChangeScope.h"

#include <QObject>
#include <QPointer>

class QScrollArea;
class TFormmatinLCDNEW;
class TScreenPropertyPanel;

// The screen commands of the main window: New screen, Delete screen, Copy
// screen and Set screen number, and the screen property panel of the
// property area. Each command that changes the project is one undoable
// step; afterwards the screen list is refilled and the screen that the
// command made current is shown.
//
// The dialogs are shown through the window's IShellDialogs, so tests answer
// them in place of a user.
class ScreenCommands : public QObject
{
    Q_OBJECT

public:
    explicit ScreenCommands(TFormmatinLCDNEW& window);
    ~ScreenCommands() override;

    // Connects the window's screen menu entries to the commands.
    void connectCommands();

    void newScreen();
    void deleteScreen();
    void copyScreen();
    void setScreenNo();

    // The property area for a type code: the screen property panel for the
    // screen (300) while a screen is current, else the window's own
    // placeholder.
    void showProperty(QScrollArea& area, QWidget* placeholder, int typeCode);
    TScreenPropertyPanel* propertyPanel() const;

private:
    // Records what change does to the project as one undo step named after
    // the command's menu entry, then shows the screen change answers; change
    // answers nothing when the project refused it.
    // One undo step that keeps the records of the screens named in scope.
    template <typename Change>
    void runStep(int captionKey, const char* builtIn, const TChangeScope& scope, Change change);
    void warn(const QString& caption, const QString& text);
    static void park(QWidget* widget, QScrollArea& area);

    TFormmatinLCDNEW& window_;
    QPointer<TScreenPropertyPanel> panel_;
};
