#include "TDownloadCommands.h"

#include "ConfigFile.h"
#include "DownloadRangeCheck.h"
#include "IShellDialogs.h"
#include "SerialPortList.h"
#include "TFormmatinLCDNEW.h"
#include "TLanguage.h"
#include "TPortSelectDialog.h"
#include "TProgramObj.h"

#include <QAction>

namespace {

const QString PortSection = QStringLiteral("PORT");

} // namespace

TDownloadCommands::TDownloadCommands(TFormmatinLCDNEW& window)
    : QObject(&window), window_(window), form_(new TFormcomm(&window))
{
    setObjectName(QStringLiteral("DownloadCommands"));
    const auto wire = [this](const char* name, auto handler) {
        if (QAction* a = window_.action(QString::fromLatin1(name)))
            connect(a, &QAction::triggered, this, handler);
    };
    wire("MU_DOWNLOAD", [this] { download(); });
    wire("muen_debug_notwritsys", [this] { downloadWithoutSystem(); });
    wire("MU_COMSELECT", [this] { communicationSettings(); });
    connect(&window_, &TFormmatinLCDNEW::downloadStepRequested, this, &TDownloadCommands::downloadStep);
    // Progress reported to the main window while the download window is up
    // belongs to the download window's upper gauge.
    connect(&window_, &TFormmatinLCDNEW::downloadProgress, form_, &TFormcomm::preparationProgress);
    connect(&window_, &TFormmatinLCDNEW::languageChanged, form_, &TFormcomm::applyLanguage);
    connect(form_, &TFormcomm::ended, this, &TDownloadCommands::downloadEnded);
}

void TDownloadCommands::download()
{
    if (window_.project())
        window_.downloadStep(OpenPortStep, int(TDownloadMode::Normal));
}

void TDownloadCommands::downloadWithoutSystem()
{
    if (window_.project())
        window_.downloadStep(OpenPortStep, int(TDownloadMode::WithoutSystem));
}

void TDownloadCommands::downloadStep(int step, int argument)
{
    // The later steps run inside the download itself (TDownloadController).
    if (step != OpenPortStep)
        return;
    switch (TDownloadMode(argument)) {
    case TDownloadMode::Normal:
    case TDownloadMode::WithoutSystem:
    case TDownloadMode::UserTextsOnly:
        startDownload(TDownloadMode(argument));
        break;
    }
}

void TDownloadCommands::startDownload(TDownloadMode mode)
{
    const TProgramObj* project = window_.project();
    if (!project || form_->isRunning())
        return;
    // A project the panel cannot take is refused (by the download itself,
    // before the port is opened) without asking for a port first.
    rangeRefused_ = CheckDownloadRanges(*project).has_value();
    QString device = ConfiguredPortDevice();
    if (device.isEmpty() && !rangeRefused_) {
        device = portDevice();
        if (device.isEmpty())
            return;
    }
    TDownloadRequest request;
    request.device = device;
    request.mode = mode;
    request.settings.language = TLanguage::number();
    ReadConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), request.settings.userMenu);
    window_.setDownloadWindowActive(true);
    form_->run(*project, request);
}

QString TDownloadCommands::portDevice()
{
    if (!communicationSettings())
        return {};
    return ConfiguredPortDevice();
}

bool TDownloadCommands::communicationSettings()
{
    const QStringList ports = SerialPortList();
    // Devices typed before (a pseudo-terminal, an unplugged adapter) are
    // offered again after the machine's own.
    TPortSelectDialog dialog(PortChoiceList(ports), &window_);
    dialog.setDevice(ConfiguredPortDevice());
    if (window_.dialogs().execDialog(dialog) != QDialog::Accepted)
        return false;
    const QString device = dialog.device();
    if (device.isEmpty()) {
        // No port at all: the number the options keep for an empty choice.
        WriteConfigInt(PortSection, QStringLiteral("COMM"), -1);
        WriteConfigString(PortSection, QStringLiteral("DEVICE"), QString());
        return false;
    }
    return StorePortDevice(device, ports);
}

void TDownloadCommands::downloadEnded(TFormcomm::Outcome outcome, const QString& caption,
                                      const QString& message)
{
    window_.setDownloadWindowActive(false);
    switch (outcome) {
    case TFormcomm::Outcome::Succeeded:
        window_.dialogs().message(&window_, IShellDialogs::Icon::Information, caption, message);
        break;
    case TFormcomm::Outcome::Failed: {
        // A value range the panel cannot take is the user's to mend: a warning.
        const auto icon = rangeRefused_ ? IShellDialogs::Icon::Warning : IShellDialogs::Icon::Error;
        QWidget* parent = form_->isVisible() ? static_cast<QWidget*>(form_) : &window_;
        window_.dialogs().message(parent, icon, caption, message);
        break;
    }
    case TFormcomm::Outcome::Cancelled: {
        // Once the download list has begun the panel holds half an image:
        // the user must know that only a new download mends it.
        const auto icon = form_->cancelLeftPanelIncomplete() ? IShellDialogs::Icon::Warning
                                                             : IShellDialogs::Icon::Information;
        window_.dialogs().message(&window_, icon, caption, message);
        break;
    }
    }
}
