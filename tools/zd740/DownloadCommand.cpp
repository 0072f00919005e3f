/*
 * Implements download. It parses the options, opens the project through the shared setup, fills a
 * TDownloadRequest from the options and config.ini, and lets a TDownloadController run the
 * exchange inside the Qt event loop. Controller signals drive all output: stage starts and frame
 * gauges move a ProgressBar on stdout, and build progress goes to a BuildProgressLine on stderr.
 * The finished signal prints the frame counts, sets the exit code and leaves the loop. SIGINT and
 * SIGTERM only set an atomic flag, which a 100 ms timer turns into a cancel inside the loop.
 */
#include "DownloadCommand.h"

#include "AppPaths.h"
#include "BuildProgressLine.h"
#include "CommandLine.h"
#include "CommandProject.h"
#include "ConfigFile.h"
#include "MarkerFiles.h"
#include "ProjectFile.h"
#include "RendererSetup.h"
#include "TCharMetrics.h"
#include "TDownloadController.h"
#include "TProgramObj.h"

#include <QCoreApplication>
#include <QTimer>
#include <atomic>
#include <csignal>
#include <optional>
#include <unistd.h>

namespace {

constexpr const char* UsageLine =
    "download PROJECT.lzd --port DEVICE [--system auto|always|never] [--no-pictures] "
    "[--lang N] [--program-folder DIR]";

struct Options
{
    QString project;
    QString device;
    TSystemPolicy system = TSystemPolicy::Auto;
    bool pictures = true;
    std::optional<int> language;
    QString programFolder;
};

std::optional<TSystemPolicy> policyNamed(const QString& name)
{
    if (name == u"auto")
        return TSystemPolicy::Auto;
    if (name == u"always")
        return TSystemPolicy::Always;
    if (name == u"never")
        return TSystemPolicy::Never;
    return std::nullopt;
}

// Both the project and --port are required. A --port value with a slash becomes an absolute path,
// while a bare name passes through unchanged. An unknown --system word makes the whole parse fail.
std::optional<Options> parse(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--port" && hasValue) {
            o.device = CommandLine::devicePath(args[++i]);
        } else if (a == u"--system" && hasValue) {
            const auto policy = policyNamed(args[++i]);
            if (!policy)
                return std::nullopt;
            o.system = *policy;
        } else if (a == u"--no-pictures") {
            o.pictures = false;
        } else if (a == u"--lang" && hasValue) {
            bool ok = false;
            o.language = args[++i].toInt(&ok);
            if (!ok)
                return std::nullopt;
        } else if (a == u"--program-folder" && hasValue) {
            o.programFolder = args[++i];
        } else if (!a.startsWith(u'-') && o.project.isEmpty()) {
            o.project = a;
        } else {
            return std::nullopt;
        }
    }
    if (o.project.isEmpty() || o.device.isEmpty())
        return std::nullopt;
    return o;
}

// Set by the signal handler, then read and cleared by the timer in DownloadCommand; being atomic
// lets the handler's write reach the loop.
std::atomic<bool> interrupted{false};

void onInterrupt(int)
{
    interrupted = true;
}

// The frame gauge on the terminal: a bar redrawn in place on a terminal,
// nothing in between when the output goes to a file.
class ProgressBar
{
public:
    void stage(const QString& what, int frames)
    {
        // Ends any bar left from the earlier stage before the new stage's line is printed.
        finishLine();
        CommandLine::printLine(stdout, QStringLiteral("%1: %2 frames").arg(what).arg(frames));
        frames_ = frames;
        position_ = 0;
    }
    void frameWritten(const QByteArray& frame)
    {
        // A frame equal to the one written just before counts as resent. Two different frames sent
        // in turn do not.
        resent_ += frame == last_ ? 1 : 0;
        last_ = frame;
        ++written_;
        draw();
    }
    void gauge(int position)
    {
        position_ = position;
        draw();
    }
    void finishLine()
    {
        if (drawn_)
            std::fputc('\n', stdout);
        drawn_ = false;
    }
    int written() const { return written_; }
    int resent() const { return resent_; }

private:
    void draw()
    {
        // Nothing is drawn into a pipe or a file, nor before a stage has given its frame count.
        if (!isatty(fileno(stdout)) || frames_ <= 0)
            return;
        // The gauge position starts at zero, so position 0 shows 1 frame done. The shown count
        // never exceeds the stage's frames: position 9 of 10 shows 10/10.
        const int done = std::min(frames_, position_ + 1);
        std::printf("\r%s %d/%d frames, %d resent", CommandLine::bar(done, frames_).constData(), done,
                    frames_, resent_);
        std::fflush(stdout);
        drawn_ = true;
    }

    int frames_ = 0, position_ = 0, written_ = 0, resent_ = 0;
    bool drawn_ = false;
    QByteArray last_;
};

void printPanelStatus(const TPanelStatus& panel)
{
    // Nothing is printed when the panel's status never arrived.
    if (!panel.received)
        return;
    CommandLine::printLine(stdout,
                           QStringLiteral("panel: system version %1, picture library %2, language %3, "
                                          "made for PLC %4")
                               .arg(panel.systemVersion)
                               .arg(panel.pictureVersion)
                               .arg(panel.languageCode)
                               .arg(panel.identifier));
}

} // namespace

int DownloadCommand(const QStringList& args)
{
    const auto options = parse(args);
    if (!options)
        return CommandLine::usage(UsageLine);
    // Each line as it happens, also into a pipe: a watching program sees the stages.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const CommandProject setUp =
        OpenCommandProject(options->project, options->programFolder, options->language);
    const TObjectContext& context = setUp.context;
    const ProjectFile::Result& opened = setUp.opened;
    if (!opened.project)
        return CommandLine::error(opened.message({}));

    TDownloadRequest request;
    request.device = options->device;
    request.settings.language = context.language;
    request.settings.systemPolicy = options->system;
    request.settings.picturesAllowed = options->pictures;
    // The user menu setting comes only from config.ini; no option sets it.
    ReadConfigInt(QStringLiteral("USERMENU"), QStringLiteral("USER"), request.settings.userMenu);
    TDownloadController controller(*opened.project, request);

    ProgressBar bar;
    BuildProgressLine building;
    // Stays Failed unless the finished signal reports success.
    int exitCode = CommandLine::Failed;
    QObject::connect(&controller, &TDownloadController::stageStarted, [&](int stage, int frames) {
        bar.stage(stage == int(TDownloadStage::Query) ? QStringLiteral("asking the panel")
                                                      : QStringLiteral("downloading"),
                  frames);
    });
    // Frames are counted at the port itself, so every frame written in any stage is counted,
    // resent ones included.
    QObject::connect(&controller.link().port(), &TSerialPort::frameWritten,
                     [&](const QByteArray& frame) { bar.frameWritten(frame); });
    QObject::connect(&controller, &TDownloadController::frameGauge,
                     [&](int position, int) { bar.gauge(position); });
    QObject::connect(&controller, &TDownloadController::decided, [&](const QStringList& reasons) {
        bar.finishLine();
        printPanelStatus(controller.link().panelStatus());
        for (const QString& reason : reasons)
            CommandLine::printLine(stdout, reason);
    });
    // The action arrives as an int and is cast back to ProjectProgress::Action for the build line.
    QObject::connect(&controller, &TDownloadController::buildProgress, [&](int action, int value) {
        bar.finishLine();
        building.report(ProjectProgress::Action(action), value);
    });
    QObject::connect(&controller, &TDownloadController::buildWarnings, [&](const QStringList& warnings) {
        bar.finishLine();
        for (const QString& warning : warnings)
            CommandLine::printLine(stderr, QStringLiteral("zd740: warning: ") + warning);
    });
    QObject::connect(
        &controller, &TDownloadController::finished,
        [&](bool success, const QString&, const QString& message) {
            bar.finishLine();
            CommandLine::printLine(
                stdout, QStringLiteral("%1 frames written, %2 resent").arg(bar.written()).arg(bar.resent()));
            if (success) {
                CommandLine::printLine(stdout, message);
                exitCode = CommandLine::Ok;
            } else {
                CommandLine::error(message);
            }
            QCoreApplication::exit(exitCode);
        });

    // Ctrl+C cancels the download: the port is closed and nothing is left half open.
    std::signal(SIGINT, onInterrupt);
    std::signal(SIGTERM, onInterrupt);
    QTimer interruptWatch;
    QObject::connect(&interruptWatch, &QTimer::timeout, [&] {
        // exchange clears the flag, so each signal cancels once. askCancel and confirmCancel are
        // called together, with no prompt in between.
        if (interrupted.exchange(false)) {
            controller.askCancel();
            controller.confirmCancel();
        }
    });
    interruptWatch.start(100);

    // The start is queued so that it runs inside exec, after every connection above is made.
    QTimer::singleShot(0, &controller, &TDownloadController::start);
    QCoreApplication::exec();
    // The default handlers are restored once the loop has ended.
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
    return exitCode;
}
