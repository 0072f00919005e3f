#pragma once

#include "TDownloadController.h"

#include <QDialog>
#include <QPointer>
#include <memory>

class QGroupBox;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class TDownloadQuestion;
class TProgramObj;

// The download window: shown modally while a download runs, with the
// progress of building the image, one step per frame sent, the decisions
// taken after the panel's status report and the Cancel button. It runs the
// download through a TDownloadController; the messages at the end are the
// caller's (see ended()).
class TFormcomm : public QDialog
{
    Q_OBJECT

public:
    enum class Outcome
    {
        Succeeded,
        Failed,
        Cancelled,
    };

    explicit TFormcomm(QWidget* parent = nullptr);
    ~TFormcomm() override;

    // Replaces the Cancel question (tests); null puts the message box back.
    void setQuestion(std::shared_ptr<TDownloadQuestion> question);

    // Starts a download of project and shows the window without blocking;
    // the end arrives through ended(). A download that ends at once (a value
    // range the panel cannot take, a port that does not open) never shows the
    // window. False, with nothing done, while a download runs already.
    bool run(const TProgramObj& project, const TDownloadRequest& request);
    bool isRunning() const { return controller_ != nullptr; }

    // The Cancel button: asks whether to give the download up; while the
    // question is open nothing is sent and no time-out runs.
    void BtnCancelClick();

    // The download that runs, null between downloads.
    TDownloadController* controller() const { return controller_; }
    QProgressBar* preparationGauge() const { return preparationGauge_; }
    QProgressBar* frameGauge() const { return frameGauge_; }
    QStringList decisionLines() const;
    // The last download was cancelled after it had begun to write the panel.
    bool cancelLeftPanelIncomplete() const { return cancelLeftIncomplete_; }

    // Reloads the captions in the current language.
    void applyLanguage();

public slots:
    // Progress of building the image (action 0 start with the total as value,
    // 1 set, 2 add, 3 done).
    void preparationProgress(int value, int action);

signals:
    // The download is over and the port closed. A failure is reported while
    // the window is still up, success and cancel after it closed.
    void ended(TFormcomm::Outcome outcome, const QString& caption, const QString& message);

protected:
    // Escape and the window's close box ask the Cancel question too.
    void reject() override;

private:
    void resetGauges();
    void stageStarted(int stage, int frames);
    void frameGaugeChanged(int position, int maximum);
    void downloadFinished(bool success, const QString& caption, const QString& message);

    std::shared_ptr<TDownloadQuestion> question_;
    QPointer<TDownloadController> controller_;
    bool queryStage_ = false;
    bool asking_ = false;
    bool cancelConfirmed_ = false;
    bool cancelLeftIncomplete_ = false;

    QGroupBox* preparationBox_ = nullptr;
    QProgressBar* preparationGauge_ = nullptr;
    QGroupBox* frameBox_ = nullptr;
    QProgressBar* frameGauge_ = nullptr;
    QPlainTextEdit* decisions_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};
