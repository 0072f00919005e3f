#pragma once

#include "TDownloadController.h"
#include "TFormcomm.h"

#include <QObject>

class TFormmatinLCDNEW;

// The main window's communication commands: Download, "Down without sys" and
// the communication settings, and the download step 30 that starts every
// download in the download window. It lives as long as the main window and
// keeps the one download window.
class TDownloadCommands : public QObject
{
    Q_OBJECT

public:
    // The step that opens the port and shows the download window; its
    // argument names the download (1 normal, 4 without the panel's system
    // program, 106 the user's built-in texts only).
    static constexpr int OpenPortStep = 30;

    explicit TDownloadCommands(TFormmatinLCDNEW& window);

    // Download: every download starts after asking the panel for its status.
    void download();
    // "Down without sys" (maintenance): the panel's system program stays.
    void downloadWithoutSystem();
    // Communication settings: the port selection dialog; OK stores the choice.
    // True when a choice was stored.
    bool communicationSettings();
    // A step of the download sequence asked of the download window.
    void downloadStep(int step, int argument);

    TFormcomm* downloadWindow() const { return form_; }

private:
    void startDownload(TDownloadMode mode);
    // The configured port, after asking for one when none is configured;
    // empty when the user chose none.
    QString portDevice();
    void downloadEnded(TFormcomm::Outcome outcome, const QString& caption, const QString& message);

    TFormmatinLCDNEW& window_;
    TFormcomm* form_ = nullptr;
    bool rangeRefused_ = false; // the download refuses the project before it opens the port
};
