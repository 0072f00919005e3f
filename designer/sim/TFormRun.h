#pragma once

#include "RunTexts.h"
#include "TRunController.h"

#include <QDialog>
#include <QString>
#include <array>

class IShellDialogs;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QStatusBar;
class TFormRunFextInput;
class TFormRunPaintBox;
class TLcdFText;
class TProgramObj;

// The run window: one screen of the project against the PLC, through the
// project's driver module. It shows what the run controller does (the
// screen with live values, the active alarms, the trace of every request
// and answer) and hands the user's actions to it; the controller does all
// the talking to the driver.
//
// The run starts when the window is first shown and ends when it is
// destroyed (the driver is unloaded then, which closes the port). The
// objects of the project must already be in run state.
class TFormRun : public QDialog
{
    Q_OBJECT

public:
    // The trace pane starts again empty once it holds more than this.
    static constexpr int TraceLineLimit = 1000;
    static constexpr int StatusPanels = 4;
    // Status bar panels.
    static constexpr int DriverPanel = 0;  // module and device, or the virtual PLC
    static constexpr int StatePanel = 1;   // running, timer off, stopped...
    static constexpr int MessagePanel = 2; // write failures and other messages
    static constexpr int VersionPanel = 3; // "driver ver :N.00"

    struct Settings
    {
        QString devicesFolder; // where the driver modules are
        QString device;        // the serial device the driver opens
        int language = 1;      // 1 Chinese, others English
    };

    TFormRun(TProgramObj& project, int screenNo, const Settings& settings, IShellDialogs& dialogs,
             QWidget* parent = nullptr);
    ~TFormRun() override;

    // Loads the driver, opens the port and starts the cycle timer; what
    // fails is reported through the message boxes. Runs once, on first show.
    void Start();
    bool started() const { return started_; }

    TRunController& controller() { return controller_; }
    TFormRunPaintBox* paintBox() const { return paintbox_; }
    QPlainTextEdit* alarmPane() const { return memoMsgOut_; }
    QPlainTextEdit* tracePane() const { return msgDriverBox_; }
    QPushButton* stopRunButton() const { return buttonStopRun_; }
    QPushButton* clearButton() const { return buttonClear_; }
    QPushButton* stepButton() const { return button1_; }
    QPushButton* timerButton() const { return button2_; }
    QString panelText(int panel) const;
    int traceLineCount() const { return traceLines_; }

    // The trace pane's rule: emptied first when it already holds more than
    // TraceLineLimit lines.
    void addTraceLine(const QString& line);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildWidgets();
    void buildStatusBar();
    void layOut();
    QPushButton* makeButton(const char* name, RunTexts::Id caption, RunTexts::Id hint);
    void connectController();
    QString text(RunTexts::Id id) const;

    void stopRunClicked();
    void clearClicked();
    void timerClicked();
    void paintBoxDoubleClicked(const QPoint& pixel);
    void objectUpdated(TLCDBlockObj* object);
    void alarmsUpdated();
    void valueInputRequested(TLcdFText* object);
    void updateState();
    void report(const QString& message);

    TRunController controller_;
    Settings settings_;
    IShellDialogs& dialogs_;
    int screenNo_;
    bool started_ = false;
    int traceLines_ = 0;

    TFormRunPaintBox* paintbox_ = nullptr;
    QPlainTextEdit* memoMsgOut_ = nullptr;
    QPlainTextEdit* msgDriverBox_ = nullptr;
    QPushButton* buttonStopRun_ = nullptr;
    QPushButton* buttonClear_ = nullptr;
    QPushButton* button1_ = nullptr;
    QPushButton* button2_ = nullptr;
    QStatusBar* statusBar_ = nullptr;
    std::array<QLabel*, StatusPanels> panels_{};
};
