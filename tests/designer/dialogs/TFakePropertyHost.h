/*
 * Serves a property panel as its host without the main window: it owns a project with a single
 * screen, number 1, made for the PLC code it is given, plus an undo stack for the panel's steps
 * and lists that record what the panel sent. A test calls add() to place one selected object,
 * hands the host to a panel, then reads changes, restored, messages and the undo stack. The
 * answers to dialogs come from queues the test fills beforehand (openFiles, saveFiles, fonts), and
 * an empty queue answers as a cancelled dialog. The screen and project pointers stay valid for the
 * host's lifetime.
 */
#pragma once

#include "IPropertyHost.h"
#include "IShellDialogs.h"
#include "TLCDBlockObj.h"
#include "TLanguage.h"
#include "TProgramObj.h"
#include "Tpageobj.h"

#include <QFont>
#include <QStringList>
#include <QUndoStack>
#include <QWidget>
#include <memory>

// A window for the property panels without the main window: a project of
// one screen, an undo stack, and the messages the panel sent. Dialogs answer
// from lists.
class TFakePropertyHost : public IPropertyHost, public IShellDialogs
{
public:
    explicit TFakePropertyHost(int plcCode)
    {
        // The object context comes from TLanguage for this PLC code, so objects added later take
        // its language and rules.
        project_ = std::make_unique<TProgramObj>(TLanguage::objectContext(plcCode));
        project_->SetPlcCode(plcCode);
        // Screen number 1 is the only screen; currentScreen(), currentScreenNo() and
        // objectRestored() all depend on that number.
        project_->AddScreen(1, {}, 2, 0);
        // Setting up the screen marks the project modified; clearing the flag lets a test see
        // whether propertyChanged set it again.
        project_->Modified = false;
    }

    // Adds an object of the type to the screen, selected alone.
    TLCDBlockObj& add(int typeCode, int x = 0, int y = 0)
    {
        // Deselecting every object first makes the new object the one FirstSelected() returns.
        Tpageobj& screen = *currentScreen();
        screen.SelectAll(false);
        TLCDBlockObj* object = screen.AddObject(typeCode, x, y);
        object->Selected = true;
        return *object;
    }
    // FirstSelected() of screen 1, which is null once the selection has been cleared.
    TLCDBlockObj* selected() const { return currentScreen()->FirstSelected(); }

    TProgramObj* project() const override { return project_.get(); }
    Tpageobj* currentScreen() const override { return project_->FindScreen(1); }
    int currentScreenNo() const override { return 1; }
    // stack_ is mutable, so this const getter can give the panel a stack it pushes onto and
    // undoes.
    QUndoStack* undoStack() const override { return &stack_; }
    // Each message marks the project modified and is recorded as "typeCode/redrawFlag", for
    // example "413/1".
    void propertyChanged(int typeCode, int redrawFlag) override
    {
        project_->Modified = true;
        changes << QStringLiteral("%1/%2").arg(typeCode).arg(redrawFlag);
    }
    // Undo and redo call this to reselect the object they touched; an index outside the screen's
    // list leaves nothing selected but is still recorded.
    void objectRestored(int screenNo, int objectIndex) override
    {
        Tpageobj* screen = project_->FindScreen(screenNo);
        screen->SelectAll(false);
        if (objectIndex >= 0 && objectIndex < int(screen->Objects.size()))
            screen->Objects[std::size_t(objectIndex)]->Selected = true;
        restored << objectIndex;
    }
    // The host answers its own dialogs; the const_cast is needed because the getter is const but
    // the dialog calls change the queues and counters.
    IShellDialogs& dialogs() const override { return const_cast<TFakePropertyHost&>(*this); }
    QWidget* dialogParent() override { return nullptr; }

    // ---- the dialogs ----
    void message(QWidget*, Icon, const QString&, const QString& text) override { messages << text; }
    // The confirmations always answer No, and the three-way question Cancel.
    bool askYesNo(QWidget*, const QString&, const QString&) override { return false; }
    Answer askYesNoCancel(QWidget*, const QString&, const QString&) override { return Answer::Cancel; }
    QString openFileName(QWidget*, const QString&, const QString&) override
    {
        // Takes the next queued file name; an empty queue answers as a cancelled dialog.
        return openFiles.isEmpty() ? QString() : openFiles.takeFirst();
    }
    QString saveFileName(QWidget*, const QString& filter, const QString&, const QString&,
                         const QString& suffix) override
    {
        // The filter and suffix are recorded as "filter|suffix" even when the queue is empty.
        saveFilters << filter + u'|' + suffix;
        return saveFiles.isEmpty() ? QString() : saveFiles.takeFirst();
    }
    int execDialog(QDialog&) override { return 0; }
    // Each call is counted; an empty fonts queue returns false as a cancel and leaves font
    // untouched, otherwise the first queued font is taken.
    bool chooseFont(QWidget*, QFont& font) override
    {
        ++fontDialogs;
        if (fonts.isEmpty())
            return false;
        font = fonts.takeFirst();
        return true;
    }

    QStringList changes;  // "typeCode/redraw" of every property-changed message
    QList<int> restored;  // object indexes undo and redo selected again
    QStringList messages; // message boxes shown
    QStringList openFiles, saveFiles, saveFilters;
    QList<QFont> fonts;
    int fontDialogs = 0;

private:
    std::unique_ptr<TProgramObj> project_;
    mutable QUndoStack stack_;
};
