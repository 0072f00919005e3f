/*
 * Runs a whole download as a chain of events. start() checks ranges, opens the port, then either
 * sends the query stage or goes straight to sendDownload. onStageEnded turns the panel's status
 * into a plan after the query and reports success after the download. sendDownload gathers the
 * parts the plan asks for and hands the finished list to the link. fail and succeed close the link
 * and emit finished at most once, guarded by ended_.
 */
#include "TDownloadController.h"

#include "AppPaths.h"
#include "BuildDownloadImage.h"
#include "Devroll.h"
#include "DownloadRangeCheck.h"
#include "EEncodeError.h"
#include "LanguageText.h"
#include "LogWriters.h"
#include "MarkerFiles.h"
#include "SendLists.h"
#include "SystemProgram.h"
#include "TLibFolderExtras.h"
#include "TProgramObj.h"

namespace {

// A file-scope value rather than a member, so a new controller sees what an earlier one sent; it
// is 0 until a download sends a text set.
int textSetIdOfThisRun = 0;

QString downloadCaption(int language)
{
    return LanguageText(language, 372, QStringLiteral("下载数据"));
}

} // namespace

// The initialisers rely on member order: ownExtras_ is built before extras_ points at it, and
// request_ exists before link_ reads its language.
TDownloadController::TDownloadController(const TProgramObj& project, TDownloadRequest request,
                                         const IDownloadExtras* extras, QObject* parent)
    : QObject(parent), project_(project), request_(std::move(request)),
      ownExtras_(extras ? nullptr : std::make_unique<TLibFolderExtras>()),
      extras_(extras ? extras : ownExtras_.get()), link_(request_.settings.language)
{
    // The settings are filled with this project's PLC code and the extras' picture version and
    // text availability, so later decisions use these values rather than the caller's.
    request_.settings.plcCode = project.PlcCode;
    if (request_.systemContainer.isEmpty())
        request_.systemContainer = TSystemContainer::DefaultPath();
    request_.settings.programPictureVersion = extras_->pictureLibraryVersion();
    // The set a download would send: the user's own while [USERMENU] USER
    // asks for it, else the language's.
    const TTextSet wanted = request_.settings.userMenu > 0 ? TTextSet::User : TTextSet::Language;
    request_.settings.menuTextsAvailable = extras_->hasTextSet(wanted, request_.settings.language);
    // The link's frame progress is passed on unchanged as this controller's own signal.
    connect(&link_, &TDownloadLink::frameGauge, this, &TDownloadController::frameGauge);
    connect(&link_, &TDownloadLink::stageEnded, this, &TDownloadController::onStageEnded);
    connect(&link_, &TDownloadLink::failed, this,
            [this](const QString& text) { fail(downloadCaption(request_.settings.language), text); });
    connect(&link_, &TDownloadLink::cancelled, this, [this] {
        const int language = request_.settings.language;
        // What the panel holds now decides what the user must do next.
        const QString state =
            panelTouched_
                ? LanguageText(language, 1233,
                               QStringLiteral("屏内的画面数据现在不完整，屏不能正常工作，请重新下载。"))
                : LanguageText(language, 1234, QStringLiteral("还没有向屏写入数据，屏内的数据保持不变。"));
        fail(downloadCaption(language),
             LanguageText(language, 1115, QStringLiteral("下载已取消")) + u'\n' + state);
    });
}

TDownloadController::~TDownloadController()
{
    // Closing here stops the link even when no end was reported.
    link_.Close();
}

int TDownloadController::lastTextSetId()
{
    return textSetIdOfThisRun;
}

void TDownloadController::setLastTextSetId(int id)
{
    textSetIdOfThisRun = id;
}

void TDownloadController::start()
{
    const int language = request_.settings.language;
    // A project the panel could not work with stops before the port is opened.
    if (const auto failure = CheckDownloadRanges(project_)) {
        fail(RangeFailureCaption(language), RangeFailureText(*failure, language));
        return;
    }
    AppPaths::emptyScratchFolder();
    TakeTraceNumber();
    const TLinkResult<> opened = link_.OpenDownloadPort(request_.device);
    if (!opened.ok()) {
        fail(opened.error());
        return;
    }
    switch (request_.mode) {
    case TDownloadMode::Normal: {
        TSendList query = BuildQueryList();
        emit stageStarted(int(TDownloadStage::Query), int(query.size()));
        // A link that refuses the list leads to fail, which also closes the port.
        if (!link_.Start(TDownloadStage::Query, std::move(query)))
            fail(downloadCaption(language),
                 LanguageText(language, 1116, QStringLiteral("the panel could not be asked")));
        break;
    }
    case TDownloadMode::WithoutSystem: {
        TDownloadPlan plan;
        // No status report is asked for in this mode, so the plan is made from the settings alone.
        // Pictures go only when they are allowed and the library has a nonzero version.
        plan.updatePictures = request_.settings.picturesAllowed && request_.settings.programPictureVersion;
        if (request_.settings.menuTextsAvailable)
            plan.textSet = request_.settings.userMenu > 0 ? TTextSet::User : TTextSet::Language;
        plan.reasons << LanguageText(language, 1114,
                                     QStringLiteral("system program: kept (download without system)"));
        sendDownload(plan);
        break;
    }
    case TDownloadMode::UserTextsOnly: {
        TDownloadPlan plan;
        // Only the user text set is planned; sendDownload also skips the image in this mode.
        plan.textSet = TTextSet::User;
        sendDownload(plan);
        break;
    }
    }
}

void TDownloadController::onStageEnded(int step)
{
    // Step 17 leads to a plan from the panel's status, step 16 to success, and any other step does
    // nothing.
    if (step == 17) {
        const TPanelStatus& panel = link_.panelStatus();
        TDownloadSettings settings = request_.settings;
        // Marker files can switch these options on but never off.
        settings.maintenance = settings.maintenance || MarkerFiles::flags().maintenance;
        settings.systemAlways = settings.systemAlways || MarkerFiles::sendSystemProgramAlways();
        const TLinkResult<int> version = SystemProgramVersion(request_.systemContainer);
        // An unreadable container counts as version 0 instead of stopping the download.
        settings.programSystemVersion = version.ok() ? version.value() : 0;
        sendDownload(DecideDownload(panel, settings));
    } else if (step == 16) {
        succeed();
    }
}

// Each part is built in turn, and any failure returns before panelTouched_ is set. A build that
// fails therefore reports the panel's data as unchanged if the user cancels.
void TDownloadController::sendDownload(const TDownloadPlan& plan)
{
    plan_ = plan;
    emit decided(plan_.reasons);
    TDownloadListParts parts;
    const int plcCode = project_.PlcCode;
    if (plan_.updateSystem) {
        TLinkResult<TSendList> system = BuildSystemFrames(
            SystemIdFor(plcCode, Devroll::Drive_GetSysbinID(plcCode)), request_.systemContainer);
        if (!system.ok())
            return fail(system.error());
        parts.systemFrames = std::move(system.value());
    }
    if (plan_.updatePictures) {
        TLinkResult<TPictureLibraryWrites> pictures = extras_->pictureLibraryFrames();
        if (!pictures.ok())
            return fail(pictures.error());
        if (!pictures.value().warnings.isEmpty())
            emit buildWarnings(pictures.value().warnings);
        parts.pictureFrames = std::move(pictures.value().frames);
    }
    // The image names the text set this download sends, so it is known before
    // the image is assembled.
    const int language = request_.settings.language;
    // Without a text set to send, the image carries the ID recorded from the last set sent in this
    // run.
    const int nameByte =
        plan_.textSet == TTextSet::None ? lastTextSetId() : TextSetImageId(plan_.textSet, language);
    if (request_.mode != TDownloadMode::UserTextsOnly) {
        if (!buildImage(nameByte))
            return;
        parts.image = image_.bytes;
    }
    if (plan_.textSet != TTextSet::None) {
        TLinkResult<QByteArray> texts = extras_->textResourceImage(plan_.textSet, language);
        if (!texts.ok())
            return fail(texts.error());
        parts.textResource = texts.value();
    }
    TLinkResult<TSendList> list = BuildDownloadList(parts);
    if (!list.ok())
        return fail(list.error());
    // The ID is recorded only after the list was built, so a refused part or list leaves it as it
    // was.
    if (plan_.textSet != TTextSet::None)
        setLastTextSetId(nameByte);
    emit stageStarted(int(TDownloadStage::Download), int(list.value().size()));
    // Every download list starts by erasing or marking the panel's memory.
    panelTouched_ = true;
    if (!link_.Start(TDownloadStage::Download, std::move(list.value())))
        fail(downloadCaption(language), LanguageText(language, 1117, QStringLiteral("nothing to send")));
}

// Reports any failure itself and returns false, so the caller only has to return.
bool TDownloadController::buildImage(int nameByte)
{
    TImageOptions options;
    options.textSetId = nameByte;
    options.jumpSupport = TImageOptions::JumpSupportMarkerExists(project_.PlcCode);
    options.packTraces = MarkerFiles::flags().packTraces;
    options.alarmTraces = TImageOptions::AlarmTraceMarkerExists();
    // With this option set, the builder can name the screen where the image outgrew the panel,
    // through stoppedAtScreen.
    options.stopPastPanelLimit = true;
    const ProjectProgress progress(
        [this](ProjectProgress::Action action, int value) { emit buildProgress(int(action), value); });
    // Encoding errors arrive as exceptions and are turned into a failure carrying the exception's
    // message.
    try {
        image_ = BuildDownloadImage(project_, options, progress);
    } catch (const EEncodeError& e) {
        fail(downloadCaption(request_.settings.language), e.message());
        return false;
    }
    if (!image_.fitsPanel()) {
        const int language = request_.settings.language;
        // The screen to shorten first, when the screens alone are too much.
        const QString reason =
            image_.stoppedAtScreen
                ? LanguageText(language, 1235, QStringLiteral("画面 %1 使画面数据超过 %2 字节。"))
                      .arg(*image_.stoppedAtScreen)
                      .arg(TDownloadImage::MaxBytes)
                : LanguageText(language, 1236, QStringLiteral("画面数据共 %1 字节，超过 %2 字节。"))
                      .arg(image_.bytes.size())
                      .arg(TDownloadImage::MaxBytes);
        fail(TLinkError::ImageTooLarge(reason));
        return false;
    }
    // Each warning is written to the download log as well as emitted, and the download goes on.
    if (!image_.warnings.empty()) {
        QStringList warnings;
        for (const QString& warning : image_.warnings) {
            warnings << warning;
            AppendDownloadLog(warning);
        }
        emit buildWarnings(warnings);
    }
    return true;
}

void TDownloadController::fail(const TLinkError& error)
{
    fail(error.caption(request_.settings.language), error.message(request_.settings.language));
}

void TDownloadController::fail(const QString& caption, const QString& message)
{
    // The link is closed before the ended_ check, so a later failure still closes it but reports
    // nothing more.
    link_.Close();
    if (ended_)
        return;
    ended_ = true;
    emit finished(false, caption, message);
}

void TDownloadController::succeed()
{
    // As in fail, closing comes first; finished is emitted only if no end has been reported yet.
    link_.Close();
    if (ended_)
        return;
    ended_ = true;
    const int language = request_.settings.language;
    emit finished(true, downloadCaption(language),
                  LanguageText(language, 380, QStringLiteral("下载数据成功!")));
}
