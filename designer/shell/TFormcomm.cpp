/*
 * Shows a download window around a TDownloadController. run creates the controller, connects its
 * signals to the two gauges and the decisions box, starts it, and shows the window unless the
 * download already ended. Cancel, Escape and the close box all go through BtnCancelClick, which
 * holds the controller while the question is open. downloadFinished drops the controller, closes
 * the window and reports through ended. A non-null controller_ is the single running state every
 * entry point tests.
 */
#include "TFormcomm.h"

#include "ScaleDialog.h"
#include "TDownloadQuestionBox.h"
#include "TLanguage.h"
#include "TProgramObj.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Each gauge fills its own group box. A 0..1 range at 0 shows an empty bar until a stage sets the
// real total.
QProgressBar* makeGauge(QGroupBox* box, const QString& name)
{
    auto* gauge = new QProgressBar(box);
    gauge->setObjectName(name);
    gauge->setRange(0, 1);
    gauge->setValue(0);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(gauge);
    return gauge;
}

} // namespace

// question_ starts as the real message box, so BtnCancelClick always has a question to ask.
TFormcomm::TFormcomm(QWidget* parent) : QDialog(parent), question_(std::make_shared<TDownloadQuestionBox>())
{
    setObjectName(QStringLiteral("Formcomm"));
    // Nothing else of Designer may be used while the panel is being written,
    // yet the window must not block its caller: the download runs on events.
    setWindowModality(Qt::ApplicationModal);

    auto* layout = new QVBoxLayout(this);
    preparationBox_ = new QGroupBox(this);
    preparationBox_->setObjectName(QStringLiteral("GroupBox1"));
    preparationGauge_ = makeGauge(preparationBox_, QStringLiteral("ProgressBar1"));
    frameBox_ = new QGroupBox(this);
    frameBox_->setObjectName(QStringLiteral("GroupBox2"));
    frameGauge_ = makeGauge(frameBox_, QStringLiteral("ProgressBar2"));
    decisions_ = new QPlainTextEdit(this);
    decisions_->setObjectName(QStringLiteral("Memo1"));
    decisions_->setReadOnly(true);
    // At most 200 lines are kept; once a long download adds more, the oldest drop off the top.
    decisions_->setMaximumBlockCount(200);
    // Five lines are visible plus margin; more lines scroll.
    decisions_->setFixedHeight(decisions_->fontMetrics().lineSpacing() * 5 + 12);

    cancelButton_ = new QPushButton(this);
    cancelButton_->setObjectName(QStringLiteral("BtnCancel"));
    // Not auto-default, so Enter in the window does not press Cancel.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &TFormcomm::BtnCancelClick);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cancelButton_);

    layout->addWidget(preparationBox_);
    layout->addWidget(frameBox_);
    layout->addWidget(decisions_);
    layout->addLayout(buttons);
    resize(420, sizeHint().height());
    applyLanguage();
}

// Disconnecting first keeps signals the controller sends while it goes from reaching a
// half-destroyed window.
TFormcomm::~TFormcomm()
{
    // The controller closes the port when it goes; nothing is reported any more.
    if (controller_)
        controller_->disconnect(this);
}

void TFormcomm::setQuestion(std::shared_ptr<TDownloadQuestion> question)
{
    // Null puts a fresh message box back, so question_ is never null.
    question_ = question ? std::move(question) : std::make_shared<TDownloadQuestionBox>();
}

void TFormcomm::applyLanguage()
{
    setWindowTitle(TLanguage::text(372, QStringLiteral("下载数据")));
    preparationBox_->setTitle(TLanguage::text(373, QStringLiteral("正在准备画面数据...")));
    frameBox_->setTitle(TLanguage::text(374, QStringLiteral("正在下载画面数据...")));
    cancelButton_->setText(TLanguage::text(166, QStringLiteral("取消")));
    ScaleDialog(this);
}

bool TFormcomm::run(const TProgramObj& project, const TDownloadRequest& request)
{
    // A second run while one is going is refused without touching the running one's state.
    if (controller_)
        return false;
    // The state of the previous download is reset before the new controller exists: gauges, lines
    // and the cancel flags.
    resetGauges();
    decisions_->clear();
    cancelConfirmed_ = false;
    cancelLeftIncomplete_ = false;
    queryStage_ = false;

    // controller_ is a QPointer, so it reads null once the controller is gone.
    auto* controller = new TDownloadController(project, request, nullptr, this);
    controller_ = controller;
    connect(controller, &TDownloadController::decided, this, [this](const QStringList& reasons) {
        for (const QString& reason : reasons)
            decisions_->appendPlainText(reason);
    });
    connect(controller, &TDownloadController::buildWarnings, this, [this](const QStringList& warnings) {
        const QString label = TLanguage::text(1100, QStringLiteral("注意:"));
        for (const QString& warning : warnings)
            decisions_->appendPlainText(label + u' ' + warning);
    });
    // The controller sends (action, value); preparationProgress takes them in the other order.
    connect(controller, &TDownloadController::buildProgress, this,
            [this](int action, int value) { preparationProgress(value, action); });
    connect(controller, &TDownloadController::stageStarted, this, &TFormcomm::stageStarted);
    connect(controller, &TDownloadController::frameGauge, this, &TFormcomm::frameGaugeChanged);
    connect(controller, &TDownloadController::finished, this, &TFormcomm::downloadFinished);

    // start can end the download at once. downloadFinished then clears controller_, and show below
    // is skipped.
    controller->start();
    // A download refused before anything was sent has been reported already.
    if (controller_)
        show();
    return true;
}

QStringList TFormcomm::decisionLines() const
{
    return decisions_->toPlainText().split(u'\n', Qt::SkipEmptyParts);
}

void TFormcomm::BtnCancelClick()
{
    // asking_ stops a second question, for example Escape while the question is already open,
    // since reject also comes here.
    if (!controller_ || asking_)
        return;
    asking_ = true;
    // askCancel comes before the question and confirmCancel or withdrawCancel after it; in between
    // the controller holds sending and time-outs.
    controller_->askCancel();
    const bool giveUp = question_->askOkCancel(
        this, windowTitle(), TLanguage::text(375, QStringLiteral("确实要取消下载数据吗？")));
    asking_ = false;
    // The download may have ended while the question was open.
    if (!controller_)
        return;
    if (giveUp) {
        // Set before confirmCancel, so a finished signal sent from inside that call already counts
        // as Cancelled.
        cancelConfirmed_ = true;
        controller_->confirmCancel();
    } else {
        controller_->withdrawCancel();
    }
}

void TFormcomm::reject()
{
    // While running, Escape or the close box becomes the Cancel question instead of closing the
    // window.
    if (controller_)
        BtnCancelClick();
    else
        QDialog::reject();
}

void TFormcomm::preparationProgress(int value, int action)
{
    switch (action) {
    case 0:
        // max(value, 1) keeps a total of 0 as range 0..1, an empty bar, rather than the busy
        // display a 0..0 range gives.
        preparationGauge_->setRange(0, std::max(value, 1));
        preparationGauge_->setValue(0);
        break;
    case 1:
        // Out-of-range values stay on the bar: 150 on 0..100 shows 100 and -3 shows 0.
        preparationGauge_->setValue(std::clamp(value, 0, preparationGauge_->maximum()));
        break;
    case 2:
        // Adds to the current position, stopping at the maximum.
        preparationGauge_->setValue(
            std::min(preparationGauge_->value() + value, preparationGauge_->maximum()));
        break;
    case 3:
        preparationGauge_->setValue(preparationGauge_->maximum());
        break;
    default:
        break;
    }
}

void TFormcomm::resetGauges()
{
    for (QProgressBar* gauge : {preparationGauge_, frameGauge_}) {
        gauge->setRange(0, 1);
        gauge->setValue(0);
    }
}

void TFormcomm::stageStarted(int stage, int frames)
{
    // The two frames that ask the panel for its status do not move the gauge.
    queryStage_ = stage == int(TDownloadStage::Query);
    if (!queryStage_) {
        // With 10 frames the range is 0..9, so position 9 of the last frame fills the bar; 0 or 1
        // frames give 0..1.
        frameGauge_->setRange(0, std::max(frames - 1, 1));
        frameGauge_->setValue(0);
    }
}

void TFormcomm::frameGaugeChanged(int position, int maximum)
{
    if (queryStage_)
        return;
    // Each report resets the range from the controller's maximum and clamps the position like the
    // build gauge.
    frameGauge_->setRange(0, std::max(maximum, 1));
    frameGauge_->setValue(std::clamp(position, 0, frameGauge_->maximum()));
}

void TFormcomm::downloadFinished(bool success, const QString& caption, const QString& message)
{
    // Success wins even after a confirmed cancel; a failure counts as Cancelled only when the user
    // confirmed the cancel.
    const Outcome outcome = success            ? Outcome::Succeeded
                            : cancelConfirmed_ ? Outcome::Cancelled
                                               : Outcome::Failed;
    // controller_ is cleared before ended, so handlers see isRunning() false and can start a new
    // run. deleteLater is used because this runs inside the controller's own signal.
    if (TDownloadController* over = controller_) {
        cancelLeftIncomplete_ = outcome == Outcome::Cancelled && over->panelTouched();
        controller_ = nullptr;
        over->deleteLater();
    }
    // On success the bar is filled even if the last position report fell short.
    if (outcome == Outcome::Succeeded)
        frameGauge_->setValue(frameGauge_->maximum());
    // A failure is emitted before done, so the caller's message appears while the window is still
    // up.
    if (outcome == Outcome::Failed)
        emit ended(outcome, caption, message);
    // The window hides before resetGauges, so the emptied bars are never seen. Success and cancel
    // are reported only after that.
    done(outcome == Outcome::Succeeded ? Accepted : Rejected);
    resetGauges();
    if (outcome != Outcome::Failed)
        emit ended(outcome, caption, message);
}
