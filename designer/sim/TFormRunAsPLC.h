#pragma once

#include "TPlcSerialLine.h"
#include "TRunAsPlcController.h"

#include <QDialog>
#include <QString>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QPushButton;
class QStatusBar;
class QTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class TFlowIndicator;
class TFormFindtxtdlg;
class TFormRunPaintBox;
class TProgramObj;
class Tpageobj;

// The free-protocol demo: the PC stands in for the PLC of a panel that
// speaks the free protocol. It answers every request on the serial line
// from its stores, keeps what the panel writes, shows the project's screens
// with the values of the stores, and lists every frame in the log.
//
// The line opens when the window is first shown; a port that cannot be
// opened leaves the window idle (not running) without a message. The
// objects of the project must already be in run state.
class TFormRunAsPLC : public QDialog
{
    Q_OBJECT

public:
    // The log starts again empty once it holds more than this many lines.
    static constexpr int LogLineLimit = 800;
    // The line counter wraps to 0 after this.
    static constexpr int LastLineNumber = 9999;
    static constexpr int StatusPanels = 4;
    static constexpr int FlowPanel = 1;    // the flow indicator lies over it
    static constexpr int VersionPanel = 2; // "ver1.00"

    struct Settings
    {
        QString device; // the serial device chosen in the options
        int language = 1;
    };

    TFormRunAsPLC(TProgramObj& project, const Settings& settings, QWidget* parent = nullptr);
    ~TFormRunAsPLC() override;

    // Fills the screen tree, shows the first screen and opens the line.
    // Runs once, on first show.
    void Start();

    bool running() const { return running_; }
    bool portOpen() const { return line_.isOpen(); }
    // Pause and run again: while paused nothing received is handled or logged.
    void SetRunning(bool running);
    // Shows a screen (a node of the tree was chosen).
    void ShowScreen(int screenNo);
    int shownScreenNo() const;

    // The log's rule: only while running, while the find dialog is not up
    // and while "show message" is checked; emptied first above LogLineLimit.
    void addLogLine(const QString& text);
    int lineCounter() const { return lineCounter_; }
    int logLineCount() const { return logLines_; }

    // Opens the find dialog with the earlier highlighting removed.
    void OpenFind();
    // Looks for text after the log's selection; a hit is selected and red.
    bool FindNext(const QString& text);

    TRunAsPlcController& controller() { return controller_; }
    TFormRunPaintBox* paintBox() const { return paintbox_; }
    QTreeWidget* screenTree() const { return treeView_; }
    QTextEdit* log() const { return richEdit_; }
    QPushButton* runButton() const { return btnRun_; }
    QPushButton* searchButton() const { return btnSearch_; }
    QPushButton* clearButton() const { return btnClear_; }
    QPushButton* exitButton() const { return btnExit_; }
    QCheckBox* showMessages() const { return showMsgCheck_; }
    TFormFindtxtdlg* findDialog() const { return findDialog_; }
    TFlowIndicator* flowIndicator() const { return pipe_; }
    QString panelText(int panel) const;
    QMenu* logMenu() const { return logMenu_; }

signals:
    // Every chunk handled, after its answers went out (for tests and tools).
    void chunkHandled();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void buildStatusBar();
    void layOut();
    void fillScreenTree();
    void openLine();
    void chunkReceived(const QByteArray& chunk);
    void answer(const TRunAsPlcController::Exchange& exchange);
    void redraw();
    void clearLog();
    void removeHighlighting();
    void showRunState();
    void screenChosen(QTreeWidgetItem* item);
    QString caption(int key, const char* builtIn) const;

    TProgramObj& project_;
    Settings settings_;
    TRunAsPlcController controller_;
    TPlcSerialLine line_;
    Tpageobj* screen_ = nullptr;
    bool started_ = false;
    bool running_ = false;
    int lineCounter_ = 0;
    int logLines_ = 0;

    QGroupBox* gBoxPagesCaption_ = nullptr;
    QTreeWidget* treeView_ = nullptr;
    TFormRunPaintBox* paintbox_ = nullptr;
    QGroupBox* groupBox_ = nullptr;
    QTextEdit* richEdit_ = nullptr;
    QMenu* logMenu_ = nullptr;
    QPushButton* btnRun_ = nullptr;
    QPushButton* btnSearch_ = nullptr;
    QPushButton* btnClear_ = nullptr;
    QPushButton* btnExit_ = nullptr;
    QCheckBox* showMsgCheck_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, StatusPanels> panels_{};
    TFlowIndicator* pipe_ = nullptr;
    TFormFindtxtdlg* findDialog_ = nullptr;
};
