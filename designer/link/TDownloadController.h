#pragma once

#include "IDownloadExtras.h"
#include "TDownloadImage.h"
#include "TDownloadLink.h"
#include "TDownloadPlan.h"

#include <QObject>
#include <QString>
#include <memory>

class TProgramObj;

// How a download starts: after asking the panel (the Download command), or
// straight away without the panel's system program ("Down without sys"), or
// with the user's built-in text set alone.
enum class TDownloadMode
{
    Normal = 1,
    WithoutSystem = 4,
    UserTextsOnly = 106,
};

struct TDownloadRequest
{
    QString device; // the serial device, e.g. /dev/ttyUSB0 or a pseudo-terminal
    TDownloadMode mode = TDownloadMode::Normal;
    TDownloadSettings settings; // plcCode and language are the project's and Designer's
    QString systemContainer;    // empty: lib's sysbin.dll
};

// The main window's side of a download, without a window: checks the
// project's value ranges, opens the port, asks the panel for its status,
// decides what to renew, builds the image and the frames and sends them.
// Every end (success, failure, cancel) closes the port and is reported once
// through finished(). Both the download window and zd740 download drive it.
class TDownloadController : public QObject
{
    Q_OBJECT
public:
    // Without extras the download takes the picture library and text sets
    // of the program's lib folder (TLibFolderExtras).
    TDownloadController(const TProgramObj& project, TDownloadRequest request,
                        const IDownloadExtras* extras = nullptr, QObject* parent = nullptr);
    ~TDownloadController() override;

    // Starts the download; the result arrives through the signals.
    void start();

    // The user's cancel: asking stops the resending until the answer.
    void askCancel() { link_.AskCancel(); }
    void confirmCancel() { link_.ConfirmCancel(); }
    void withdrawCancel() { link_.WithdrawCancel(); }

    // Frames of the download list have gone out: the panel's memory is no
    // longer what it was, and only a finished download makes it whole.
    bool panelTouched() const { return panelTouched_; }

    const TDownloadPlan& plan() const { return plan_; }
    const TDownloadImage& image() const { return image_; }
    TDownloadLink& link() { return link_; }

    // The image name byte of the text set sent last in this run of the program.
    static int lastTextSetId();
    static void setLastTextSetId(int id);

signals:
    // The decisions after the panel's status report, one line each.
    void decided(const QStringList& reasons);
    // Building the image: ProjectProgress actions and values.
    void buildProgress(int action, int value);
    // What the image builder left out (a text it cannot draw, an alarm page
    // entry that is no whole number); the download goes on without it.
    void buildWarnings(const QStringList& warnings);
    // Frames sent in the current stage.
    void frameGauge(int position, int maximum);
    void stageStarted(int stage, int frames);
    // The end. caption and message are what the user is shown.
    void finished(bool success, const QString& caption, const QString& message);

private:
    void onStageEnded(int step);
    void sendDownload(const TDownloadPlan& plan);
    bool buildImage(int nameByte);
    void fail(const TLinkError& error);
    void fail(const QString& caption, const QString& message);
    void succeed();

    const TProgramObj& project_;
    TDownloadRequest request_;
    std::unique_ptr<IDownloadExtras> ownExtras_;
    const IDownloadExtras* extras_;
    TDownloadLink link_;
    TDownloadPlan plan_;
    TDownloadImage image_;
    bool ended_ = false;
    bool panelTouched_ = false;
};
