/*
 * Runs one screen of the project against the PLC through a TRunController and shows what it
 * reports. The constructor sets the controller's language and screen, builds the widgets and wires
 * the controller's signals to the slots. The run itself is started from the event loop after the
 * first show. From then on the controller's signals feed the trace pane, the screen picture, the
 * alarm pane and the status panels, and the buttons and double clicks hand the user's actions back
 * to it. updateState derives the button states and the status panel texts from the controller and
 * from started_.
 */
#include "TFormRun.h"

#include "IShellDialogs.h"
#include "RunPicture.h"
#include "TFormRunFextInput.h"
#include "TFormRunPaintBox.h"
#include "TLcdFText.h"
#include "TProgramObj.h"
#include "TRunValueInput.h"
#include "Tpageobj.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Both the alarm pane and the trace pane are built here: read-only and without wrapping, so each
// request or answer stays on one line. The parent takes ownership.
QPlainTextEdit* makePane(const char* name, QWidget* parent)
{
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(QString::fromLatin1(name));
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    return pane;
}

// Headings keep the label's default font and only turn it bold.
QLabel* makeHeading(const QString& text, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    return label;
}

} // namespace

// buildWidgets must run before connectController because the slots write to the widgets. The
// closing updateState runs with started_ still false, so it empties all panels and enables the
// buttons only if the controller already has a driver.
TFormRun::TFormRun(TProgramObj& project, int screenNo, const Settings& settings, IShellDialogs& dialogs,
                   QWidget* parent)
    : QDialog(parent), controller_(project), settings_(settings), dialogs_(dialogs), screenNo_(screenNo)
{
    setObjectName(QStringLiteral("FormRun"));
    setWindowTitle(text(RunTexts::RunWindowTitle).arg(screenNo));
    setWindowFlags(windowFlags() | Qt::WindowMinMaxButtonsHint);
    controller_.setLanguage(settings.language);
    controller_.SetRunScreen(screenNo);
    buildWidgets();
    connectController();
    updateState();
}

TFormRun::~TFormRun()
{
    // The controller unloads the driver when it goes; nothing it still says
    // on the way may reach the widgets.
    controller_.disconnect(this);
}

QString TFormRun::text(RunTexts::Id id) const
{
    return RunTexts::Text(id, settings_.language);
}

// setAutoDefault(false) keeps Enter in the dialog from pressing a button that happens to have
// focus.
QPushButton* TFormRun::makeButton(const char* name, RunTexts::Id caption, RunTexts::Id hint)
{
    auto* button = new QPushButton(text(caption), this);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(text(hint));
    button->setAutoDefault(false);
    // Wide enough for either caption the button may take.
    const QFontMetrics metrics = button->fontMetrics();
    int widest = 0;
    // The width covers this button's own caption and both Run and Stop captions, so swapping the
    // caption later never resizes the button row.
    for (const RunTexts::Id id : {caption, RunTexts::RunCaption, RunTexts::StopCaption})
        widest = std::max(widest, metrics.horizontalAdvance(text(id)));
    // For example, a widest caption of 40 px and "MMMM" of 48 px give a minimum width of 88 px.
    button->setMinimumWidth(widest + metrics.horizontalAdvance(QStringLiteral("MMMM")));
    return button;
}

void TFormRun::buildWidgets()
{
    paintbox_ = new TFormRunPaintBox(this);
    memoMsgOut_ = makePane("Memomsgout", this);
    memoMsgOut_->setMinimumWidth(200);
    msgDriverBox_ = makePane("MSGdriverbox", this);
    msgDriverBox_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    buttonStopRun_ = makeButton("Button_stoprun", RunTexts::StopRun, RunTexts::StopRunHint);
    buttonClear_ = makeButton("Button_clear", RunTexts::Clear, RunTexts::ClearHint);
    button1_ = makeButton("Button1", RunTexts::SingleStep, RunTexts::SingleStepHint);
    // This Stop caption only holds until updateState sets Run or Stop from the controller's timer
    // state.
    button2_ = makeButton("Button2", RunTexts::StopCaption, RunTexts::TimerHint);
    buildStatusBar();
    layOut();

    connect(buttonStopRun_, &QPushButton::clicked, this, &TFormRun::stopRunClicked);
    connect(buttonClear_, &QPushButton::clicked, this, &TFormRun::clearClicked);
    // The single-step button needs no slot of its own; each click asks the controller for one more
    // poll.
    connect(button1_, &QPushButton::clicked, &controller_, &TRunController::PollNext);
    connect(button2_, &QPushButton::clicked, this, &TFormRun::timerClicked);
    connect(paintbox_, &TFormRunPaintBox::doubleClicked, this, &TFormRun::paintBoxDoubleClicked);
}

void TFormRun::buildStatusBar()
{
    statusBar_ = new QStatusBar(this);
    statusBar_->setObjectName(QStringLiteral("StatusBar"));
    statusBar_->setSizeGripEnabled(false);
    // The stretch factors are 0 for the version panel, 1 for the state panel and 2 for the driver
    // and message panels, so free width goes mostly to the longer texts.
    for (int i = 0; i < StatusPanels; ++i) {
        QLabel* panel = new QLabel(statusBar_);
        panel->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        statusBar_->addWidget(panel, i == VersionPanel ? 0 : (i == StatePanel ? 1 : 2));
        panels_[std::size_t(i)] = panel;
    }
}

void TFormRun::layOut()
{
    // The alarms beside the screen, as high as it.
    memoMsgOut_->setFixedHeight(paintbox_->height());
    auto* top = new QGridLayout;
    top->addWidget(makeHeading(text(RunTexts::ScreenHeading).arg(screenNo_), this), 0, 0);
    top->addWidget(makeHeading(text(RunTexts::AlarmsTitle), this), 0, 1);
    top->addWidget(paintbox_, 1, 0);
    top->addWidget(memoMsgOut_, 1, 1);
    // Any extra width goes to the alarm column, not to the screen.
    top->setColumnStretch(1, 1);

    auto* buttons = new QHBoxLayout;
    for (QPushButton* button : {buttonStopRun_, buttonClear_, button1_, button2_})
        buttons->addWidget(button);
    buttons->addStretch(1);

    auto* column = new QVBoxLayout(this);
    column->addLayout(top);
    column->addLayout(buttons);
    column->addWidget(makeHeading(text(RunTexts::TraceTitle), this));
    column->addWidget(msgDriverBox_, 1);
    column->addWidget(statusBar_);
    // Width is the larger of the layout's minimum and 760; height is always 560 at first.
    resize(std::max(minimumSizeHint().width(), 760), 560);
}

void TFormRun::connectController()
{
    connect(&controller_, &TRunController::traceLine, this, &TFormRun::addTraceLine);
    connect(&controller_, &TRunController::objectUpdated, this, &TFormRun::objectUpdated);
    connect(&controller_, &TRunController::alarmsUpdated, this, &TFormRun::alarmsUpdated);
    connect(&controller_, &TRunController::valueInputRequested, this, &TFormRun::valueInputRequested);
    connect(&controller_, &TRunController::stateChanged, this, &TFormRun::updateState);
    connect(&controller_, &TRunController::statusMessage, this,
            [this](const QString& message) { panels_[MessagePanel]->setText(message); });
    // Only a successful write clears the message panel; after a failed write the panel keeps
    // whatever statusMessage put there.
    connect(&controller_, &TRunController::writeFinished, this, [this](bool ok) {
        if (ok)
            panels_[MessagePanel]->clear();
    });
}

void TFormRun::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // Started once the window is up, so that a failure's message box has
    // the window behind it.
    if (!started_)
        QTimer::singleShot(0, this, &TFormRun::Start);
}

void TFormRun::Start()
{
    // This guard is needed as well as the one in showEvent, because several shows can queue
    // several deferred calls before the first one runs.
    if (started_)
        return;
    started_ = true;
    const TRunController::StartResult result = controller_.Start(settings_.devicesFolder, settings_.device);
    // A picture is built only when the driver loaded and the controller has a screen; otherwise
    // the paint box keeps what it had.
    if (result.driverLoaded && controller_.screen())
        paintbox_->setPicture(RunPicture(*controller_.screen()));
    // The panels are refreshed before any message is reported.
    updateState();
    if (!result.message.isEmpty())
        report(result.message);
    // The first values come at once rather than a cycle later.
    if (result.portOpen)
        controller_.PollNext();
}

void TFormRun::report(const QString& message)
{
    dialogs_.message(this, IShellDialogs::Icon::Error, windowTitle(), message);
}

// An index outside 0 to StatusPanels-1 yields an empty string instead of touching the array.
QString TFormRun::panelText(int panel) const
{
    return panel >= 0 && panel < StatusPanels ? panels_[std::size_t(panel)]->text() : QString();
}

void TFormRun::addTraceLine(const QString& line)
{
    // The test is strictly greater, so the clear happens at the call that finds 1001 lines; the
    // pane then restarts with that line as its first.
    if (traceLines_ > TraceLineLimit) {
        msgDriverBox_->clear();
        traceLines_ = 0;
    }
    msgDriverBox_->appendPlainText(line);
    ++traceLines_;
}

void TFormRun::stopRunClicked()
{
    // The caption names what the next click will do: when stopped it reads Run, when running it
    // reads Stop.
    const bool stop = !controller_.stopped();
    controller_.SetStopped(stop);
    buttonStopRun_->setText(text(stop ? RunTexts::RunCaption : RunTexts::StopCaption));
    // Only resuming complains, and only when a driver is loaded but the port is closed.
    if (!stop && controller_.driverLoaded() && !controller_.portOpen())
        report(text(RunTexts::PortNotOpened));
}

void TFormRun::clearClicked()
{
    memoMsgOut_->clear();
    msgDriverBox_->clear();
    traceLines_ = 0;
}

void TFormRun::timerClicked()
{
    // The button text changes only when updateState runs.
    controller_.SetTimerRunning(!controller_.timerRunning());
}

void TFormRun::paintBoxDoubleClicked(const QPoint& pixel)
{
    // Without a driver a double click is ignored; otherwise the pixel is turned into screen dots
    // by DotOf before the controller gets it.
    if (!controller_.driverLoaded())
        return;
    const QPoint dot = TFormRunPaintBox::DotOf(pixel);
    controller_.Activate(TPoint{dot.x(), dot.y()});
}

void TFormRun::objectUpdated(TLCDBlockObj* object)
{
    if (!object)
        return;
    // Only this object is redrawn into the existing picture; update() then schedules one repaint
    // of the paint box.
    RedrawRunObject(paintbox_->picture(), *object);
    paintbox_->update();
}

void TFormRun::alarmsUpdated()
{
    // The pane is replaced as a whole, one active alarm per line, so alarms that were cleared
    // disappear.
    memoMsgOut_->setPlainText(controller_.activeAlarmTexts().join(u'\n'));
}

void TFormRun::valueInputRequested(TLcdFText* object)
{
    if (!object)
        return;
    // The input dialog is set up from the project's PLC code and the object. A register is written
    // only when the dialog is accepted and it actually produced a value.
    TFormRunFextInput input(TRunValueInput::For(controller_.project().PlcCode, *object), settings_.language,
                            dialogs_, this);
    if (dialogs_.execDialog(input) == QDialog::Accepted && input.value())
        controller_.WriteRegister(*object, *input.value());
}

void TFormRun::updateState()
{
    button2_->setText(text(controller_.timerRunning() ? RunTexts::StopCaption : RunTexts::RunCaption));
    // Without a driver nothing runs: there is nothing to stop, step or time.
    for (QPushButton* button : {buttonStopRun_, button1_, button2_})
        button->setEnabled(controller_.driverLoaded());
    // Before Start has run, every panel is blank whatever the controller says.
    if (!started_) {
        for (QLabel* panel : panels_)
            panel->clear();
        return;
    }
    if (!controller_.driverLoaded()) {
        panels_[DriverPanel]->setText(text(RunTexts::DriverNotLoaded));
        panels_[StatePanel]->setText(text(RunTexts::StateNoDriver));
        return;
    }
    panels_[DriverPanel]->setText(
        controller_.isVirtual()
            ? controller_.driverFileName() + QStringLiteral("  ") + text(RunTexts::VirtualPlc)
            : text(RunTexts::DriverOnDevice).arg(controller_.driverFileName(), settings_.device));
    // Priority is stopped, then port closed, then timer off, then running; for example, a stopped
    // run whose port is also closed shows Stopped.
    RunTexts::Id state = RunTexts::StateRunning;
    if (controller_.stopped())
        state = RunTexts::StateStopped;
    else if (!controller_.portOpen())
        state = RunTexts::StatePortClosed;
    else if (!controller_.timerRunning())
        state = RunTexts::StateTimerOff;
    panels_[StatePanel]->setText(text(state));
    // The version is shown only once a driver is loaded, because the no-driver branch returns
    // earlier.
    panels_[VersionPanel]->setText(controller_.versionText());
}
