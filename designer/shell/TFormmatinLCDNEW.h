#pragma once

#include "IPropertyHost.h"
#include "TCapsLockState.h"
#include "TEnableRules.h"

#include <QHash>
#include <QImage>
#include <QMainWindow>
#include <QTimer>
#include <array>
#include <memory>
#include <span>

class IShellDialogs;
class QActionGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QScrollArea;
class QTableWidget;
class QUndoStack;
class ScreenCommands;
class QToolBar;
class TCanvasEditorBridge;
class TCanvasView;
class TDownloadCommands;
class TMainStatusBar;
class TProgramObj;
class Tpageobj;
struct TCommandSpec;

// The main window: the one open project, the list of its screens, the canvas
// of the current screen with the property area below it, the menus, the tool
// bars and the status bar. Every menu command and tool button ends here.
//
// Its caption is "ZD740" while no project is open (a second instance looks
// for a window of exactly that caption) and "ZD740- <file>" with one.
class TFormmatinLCDNEW : public QMainWindow, public IPropertyHost
{
    Q_OBJECT

public:
    static inline const QString Caption = QStringLiteral("ZD740");
    // The undo steps kept; older ones are dropped.
    static constexpr int UndoLimit = 100;
    static constexpr int SelectTool = 410;
    static constexpr int ScreenEditor = 300;
    static constexpr int NoEditor = -1;

    explicit TFormmatinLCDNEW(QWidget* parent = nullptr);
    ~TFormmatinLCDNEW() override;

    // ---- the project ----
    // Opens a project file without a dialog (the command line, recent
    // files). The open project is closed first (the save question may be
    // asked; Cancel stops). A file that cannot be opened is reported and the
    // window stays as it was. True when the file is now the open project.
    bool openProject(const QString& path);
    // The close question: asks whether to save a modified project (Yes saves,
    // No drops the changes, Cancel keeps everything). True when the project
    // may go (nothing open, unmodified, saved, or No); false on Cancel or
    // when the save did not happen. The window's close runs it too.
    bool confirmClose();
    // Close project: the close question, then no project. False on Cancel.
    bool closeProject();
    // Save in place, or through the save dialog for a project not saved yet
    // under its name. False when nothing was written.
    bool saveProject();
    // Save as: always asks for the name; the file gets the extension ".lzd".
    bool saveProjectAs();
    // Makes a project that New project made the open one: its first screen
    // current, Paste disabled, no undo steps. Close the open project first.
    void adoptNewProject(std::unique_ptr<TProgramObj> project);

    // Whether the open project differs from its file: the undo stack is
    // away from the step it stood at when the project was saved or opened,
    // or the project never was saved (New project). Undoing back to the
    // saved step makes it unmodified again. The project's Modified follows.
    bool isModified() const;

    TProgramObj* project() const override { return project_.get(); }
    int currentScreenNo() const override { return currentScreenNo_; }
    Tpageobj* currentScreen() const override;
    bool gridOn() const { return gridOn_; }
    int propertyEditorType() const { return propertyType_; }

    // ---- the window messages ----
    // Redraws the canvas from the current screen.
    void redraw();
    // One step of the download sequence; the download window handles it.
    void downloadStep(int step, int argument);
    // Runs the Set screen number command.
    void setScreenNo();
    // A property panel changed the screen (300) or an object: the canvas is
    // redrawn when redrawFlag is above 0, and a screen's description copied
    // into its row of the screen list. The panel's undo step marks the
    // project modified.
    void propertyChanged(int typeCode, int redrawFlag) override;
    // The progress bar over status panel 0 (or the download window's gauge
    // while the download window is active): action 0 shows it with maximum
    // value, 1 sets, 2 adds, 3 hides.
    void progress(int value, int action);
    void setDownloadWindowActive(bool active) { downloadWindowActive_ = active; }

    // ---- operations of the other parts ----
    // The property area for the screen (300) or the first selected object
    // (its type code). Showing it never modifies the project.
    void showPropertyEditor(int typeCode);
    // Refills the screen list from the project, the current screen selected.
    void refreshScreenList();
    // Changes the language (the Language menu): nothing happens for the
    // language in use.
    void switchLanguage(int number);
    // Runs the idle update now: caption, enable rules, shortcuts, overlap
    // warning, object counts, key states.
    void updateNow();

    // ---- what tests and the other parts look at ----
    QAction* action(const QString& name) const { return actions_.value(name); }
    QMenu* menu(const QString& name) const { return menus_.value(name); }
    QList<QAction*> commandActions() const { return actions_.values(); }
    const TEnableState& enableState() const { return enableState_; }
    TWindowState windowState() const;
    TCanvasView* canvas() const { return canvas_; }
    QTableWidget* screenList() const { return pageList_; }
    TMainStatusBar* mainStatusBar() const { return status_; }
    QString propertyText() const;
    // Replaces the message boxes and file dialogs (tests).
    void setDialogs(std::unique_ptr<IShellDialogs> dialogs);
    IShellDialogs& dialogs() const override { return *dialogs_; }
    QWidget* dialogParent() override { return this; }

    // ---- canvas editing ----
    // The tool the canvas editor now has (410 select): the tool buttons follow.
    void setCurrentTool(int tool);
    int currentTool() const { return currentTool_; }
    void setPasteAllowed(bool allowed);
    // The object type code an action creates, 0 for other actions.
    int toolCodeOf(QAction* action) const;
    TCanvasEditorBridge* canvasEditing() const { return canvasEditing_; }

    // ---- undo ----
    // The steps of the open project; emptied when another project is opened.
    QUndoStack* undoStack() const override { return undoStack_; }
    // What an undo step calls after it put the project back: shows that
    // screen (or the first one when it is gone) and refreshes the window.
    void projectRestored(int screenNo);
    // After an undo or redo of a property edit: that screen, with the object
    // at objectIndex selected and its property panel shown.
    void objectRestored(int screenNo, int objectIndex) override;

signals:
    // A step of the download sequence for the download window.
    void downloadStepRequested(int step, int argument);
    // Progress while the download window is active, for its byte gauge.
    void downloadProgress(int value, int action);
    // The language changed: windows that set their own texts reload them.
    void languageChanged(int number);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    // ---- building ----
    void buildCommands();
    QAction* makeAction(const TCommandSpec& spec);
    void buildLanguageMenu();
    void buildRecentMenu();
    void buildToolBars();
    QToolBar* makeToolBar(const QString& name, std::span<const char* const> commands);
    void buildCentre();
    void connectCommands();
    void connectCommand(const char* name, void (TFormmatinLCDNEW::*handler)());

    // ---- language ----
    void applyLanguage();
    void applyCommandTexts();
    void applyLanguageMenu();

    // ---- commands ----
    void openCommand();
    void saveCommand() { saveProject(); }
    void saveAsCommand() { saveProjectAs(); }
    void closeCommand() { closeProject(); }
    void exitCommand() { close(); }
    void screenToClipboard();
    void screenToFile();
    void toggleGrid();
    void toggleCoolBar();
    void toggleAlignBar();
    void toggleStatusBar();
    void aboutCommand();
    void notAvailable(const QString& name);
    void openRecent(int index);

    // ---- helpers ----
    // Opens a file in place of the open project, without the close question.
    bool loadProjectFile(const QString& path);
    bool writeProject(const QString& path);
    bool askOverwrite(const QString& path);
    void adoptProject(std::unique_ptr<TProgramObj> project);
    void screenListSelectionChanged();
    void setCurrentScreen(int screenNo);
    void scheduleIdleUpdate();
    void applyEnableState();
    // Adds to an action's hints the text of reasonKey (0: none) that says why it is greyed.
    void applyReason(QAction* action, int reasonKey);
    void updateKeyStates();
    void updateCaption();
    // The project's Modified and the title's mark take isModified().
    void followModified();
    // After a save: the file holds what the project holds.
    void markSaved();
    // Undo and Redo name the step they take back or do again.
    void applyUndoTexts();
    bool screenListMatches() const;
    void selectScreenRow();
    QString notAvailableText() const;

    std::unique_ptr<TProgramObj> project_;
    std::unique_ptr<IShellDialogs> dialogs_;
    TDownloadCommands* downloadCommands_ = nullptr; // Download and the port choice; a child
    int currentScreenNo_ = 0;
    int currentTool_ = SelectTool;
    int propertyType_ = NoEditor;
    int plcCode_ = 0;
    bool gridOn_ = true;
    bool pasteAllowed_ = false;
    bool jumpListFlag_ = false;
    bool refillingList_ = false;
    bool downloadWindowActive_ = false;
    bool deleteHeld_ = false;
    // A change no undo step holds: a project made by New project is not in
    // any file yet. Only a save clears it.
    bool changedOutsideUndo_ = false;
    bool shownOnce_ = false;
    int menusOpen_ = 0;
    TCapsLockState capsLock_;

    QHash<QString, QAction*> actions_;
    QHash<QString, QMenu*> menus_;
    QHash<QAction*, const TCommandSpec*> specs_;
    QHash<QAction*, int> languageNumbers_;
    std::array<QAction*, 6> recentActions_{};
    QActionGroup* toolGroup_ = nullptr;
    QActionGroup* languageGroup_ = nullptr;

    QWidget* coolBar_ = nullptr;
    QToolBar* toolBar1_ = nullptr;
    QToolBar* toolBar2_ = nullptr;
    QToolBar* alignBar_ = nullptr;
    QTableWidget* pageList_ = nullptr;
    QGroupBox* canvasBox_ = nullptr;
    TCanvasView* canvas_ = nullptr;
    QScrollArea* propertyArea_ = nullptr;
    QLabel* propertyLabel_ = nullptr;
    TMainStatusBar* status_ = nullptr;

    QUndoStack* undoStack_ = nullptr;
    TCanvasEditorBridge* canvasEditing_ = nullptr;
    TEnableState enableState_;
    QTimer idleTimer_;
    QTimer pollTimer_;
    std::unique_ptr<ScreenCommands> screenCommands_; // New/Delete/Copy screen, screen number, screen panel
};
