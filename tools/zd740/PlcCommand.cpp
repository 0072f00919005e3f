/*
 * Implements plc, which answers the panel on a serial line. Options are parsed and checked first.
 * The line settings come from the project when one is given, with the options laid over them, and
 * the line is opened before the signals are hooked. Each chunk received goes to
 * TRunAsPlcController::Receive. Its exchanges give log lines, an answer to write back and object
 * changes to print. The loop ends on SIGINT, SIGTERM or a lost line, and the project's objects are
 * marked as simulating only for the time of the run.
 */
#include "PlcCommand.h"

#include "AppPaths.h"
#include "CommandLine.h"
#include "CommandProject.h"
#include "ConfigFile.h"
#include "GbkCodec.h"
#include "ObjectKindName.h"
#include "RendererSetup.h"
#include "TCanvasPainter.h"
#include "TLcdDText.h"
#include "TPlcSerialLine.h"
#include "TProgramObj.h"
#include "TRunAsPlcController.h"
#include "Tpageobj.h"

#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>
#include <cstdio>
#include <optional>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr const char* UsageLine =
    "plc --port DEVICE [--baud N] [--data-bits 7|8] [--stop-bits 1|2] [--parity none|odd|even] "
    "[--project P.lzd] [--quiet] [--lang N] [--program-folder DIR]";

struct Options
{
    QString port;
    std::optional<int> baud;
    std::optional<int> dataBits;
    std::optional<int> stopBits;
    std::optional<int> parity;
    QString project;
    QString programFolder;
    std::optional<int> language;
    bool quiet = false;
};

// Parses the whole string as an integer, so "9600x" or an empty text gives no value.
std::optional<int> number(const QString& text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// Maps the three words to 0, 1 and 2, the values settings.parity takes from the option.
std::optional<int> parityOf(const QString& text)
{
    if (text == u"none")
        return 0;
    if (text == u"odd")
        return 1;
    if (text == u"even")
        return 2;
    return std::nullopt;
}

// Ties the four numeric options to their fields, so one branch of parse reads them all; any other
// word gives nullptr.
std::optional<int>* numberOption(Options& o, const QString& name)
{
    if (name == u"--baud")
        return &o.baud;
    if (name == u"--data-bits")
        return &o.dataBits;
    if (name == u"--stop-bits")
        return &o.stopBits;
    if (name == u"--lang")
        return &o.language;
    return nullptr;
}

std::optional<Options> parse(const QStringList& args)
{
    Options o;
    for (int i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        const bool hasValue = i + 1 < args.size();
        if (a == u"--port" && hasValue) {
            o.port = CommandLine::devicePath(args[++i]);
        } else if (a == u"--project" && hasValue) {
            o.project = args[++i];
        } else if (a == u"--program-folder" && hasValue) {
            o.programFolder = args[++i];
        } else if (a == u"--quiet") {
            o.quiet = true;
        } else if (a == u"--parity" && hasValue) {
            o.parity = parityOf(args[++i]);
            if (!o.parity)
                return std::nullopt;
        } else if (std::optional<int>* into = numberOption(o, a); into && hasValue) {
            *into = number(args[++i]);
            if (!*into)
                return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // When an option is missing, the checks use 9600 baud, 8 data bits and 1 stop bit. A project's
    // own settings are not checked here. For example, --data-bits 6 or --baud 0 fails, while no
    // option at all passes.
    const int dataBits = o.dataBits.value_or(8);
    const int stopBits = o.stopBits.value_or(1);
    const bool settingsValid =
        o.baud.value_or(9600) > 0 && (dataBits == 7 || dataBits == 8) && (stopBits == 1 || stopBits == 2);
    // --port is the only required option.
    if (o.port.isEmpty() || !settingsValid)
        return std::nullopt;
    return o;
}

// SIGINT and SIGTERM end the event loop through a socket pair: the handler
// only writes a byte, the loop sees it as readable.
int signalPipe[2] = {-1, -1};

// The handler only calls write(), which may be called from a signal handler. Its result is
// ignored, since a handler cannot report a failure.
void onSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[0], &byte, 1);
}

bool quitOnSignals(QObject* owner)
{
    // The handler writes to signalPipe[0] and the notifier watches signalPipe[1]. A socket pair
    // carries bytes both ways, so the byte written at one end is readable at the other.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, signalPipe) != 0)
        return false;
    // The notifier is a child of owner, so it lives exactly as long as PlcCommand's owner object.
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, owner);
    QObject::connect(notifier, &QSocketNotifier::activated, [] { QCoreApplication::quit(); });
    struct sigaction action = {};
    action.sa_handler = onSignal;
    sigemptyset(&action.sa_mask);
    // SA_RESTART makes system calls interrupted by the signal resume instead of failing with
    // EINTR.
    action.sa_flags = SA_RESTART;
    return sigaction(SIGINT, &action, nullptr) == 0 && sigaction(SIGTERM, &action, nullptr) == 0;
}

// "screen 1 object 2 register: 4660", a state text with its caption.
QString changeLine(const TRunAsPlcController::Change& change)
{
    QString line = QStringLiteral("screen %1 object %2 %3: %4")
                       .arg(change.screenNo)
                       .arg(change.index)
                       .arg(ObjectKindName(change.object->TypeCode))
                       .arg(change.value);
    // Only state texts add their caption. The cast relies on the StateText type code meaning the
    // object is a TLcdDText.
    if (change.object->TypeCode == TObjectKind::StateText)
        line += QStringLiteral(" \"%1\"").arg(
            GbkCodec::toUnicode(static_cast<const TLcdDText*>(change.object)->CurrentCaption));
    return line;
}

void printFlushed(const QString& line)
{
    CommandLine::printLine(stdout, line);
    std::fflush(stdout);
}

// Sets or clears Simulating on every non-null object of every screen. PlcCommand sets it before
// the run and clears it after the loop.
void putInRunState(TProgramObj& project, bool simulating)
{
    for (const auto& screen : project.Screens)
        for (const auto& object : screen->Objects)
            if (object)
                object->Simulating = simulating;
}

} // namespace

int PlcCommand(const QStringList& args)
{
    const auto options = parse(args);
    if (!options)
        return CommandLine::usage(UsageLine);

    // The project, when given, follows the stores and gives the line its
    // settings; the options win over them.
    std::optional<CommandProject> setUp;
    // Without a project, the language is config.ini's [LANGUAGE] INDEX unless --lang gives one,
    // the same choice CommandObjectContext makes for a project.
    int language = 0;
    TProgramObj* project = nullptr;
    if (!options->project.isEmpty()) {
        setUp.emplace(OpenCommandProject(options->project, options->programFolder, options->language));
        if (!setUp->opened.project)
            return CommandLine::error(setUp->opened.message({}));
        project = setUp->opened.project.get();
        language = setUp->context.language;
    } else {
        if (!options->programFolder.isEmpty())
            AppPaths::setProgramFolder(options->programFolder);
        ReadConfigInt(QStringLiteral("LANGUAGE"), QStringLiteral("INDEX"), language);
        language = options->language.value_or(language);
    }
    TPlcSerialLine::Settings settings;
    settings.device = options->port;
    // Without a project, the settings start from the TPlcSerialLine::Settings defaults.
    if (project) {
        settings.baud = project->Link.BaudRate;
        settings.dataBits = project->Link.DataBits;
        settings.stopBits = project->Link.StopBits;
        settings.parity = project->Link.Parity;
    }
    // Each option overrides the project's value separately. For example, --baud 19200 with a
    // project at 9600 baud and 8 data bits uses 19200 baud and keeps 8 data bits.
    settings.baud = options->baud.value_or(settings.baud);
    settings.dataBits = options->dataBits.value_or(settings.dataBits);
    settings.stopBits = options->stopBits.value_or(settings.stopBits);
    settings.parity = options->parity.value_or(settings.parity);

    TPlcSerialLine line;
    QString why;
    if (!line.Open(settings, &why))
        return CommandLine::error(QStringLiteral("%1: cannot be opened: %2").arg(options->port, why));
    // owner parents the signal notifier and is the context of every line connection, so all of
    // them end when PlcCommand returns.
    QObject owner;
    if (!quitOnSignals(&owner))
        return CommandLine::error(QStringLiteral("cannot wait for signals"));

    if (project)
        putInRunState(*project, true);
    // project may be null here; the controller gets the language either way.
    TRunAsPlcController plc(project, language);
    const bool quiet = options->quiet;
    QObject::connect(&line, &TPlcSerialLine::chunkReceived, &owner, [&](const QByteArray& chunk) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(chunk.constData());
        // Receive may return several exchanges for one chunk, and each one is handled in the order
        // given.
        for (const auto& exchange : plc.Receive({bytes, std::size_t(chunk.size())})) {
            if (!quiet)
                printFlushed(exchange.receivedLine);
            const auto& answer = exchange.report.answer;
            // An empty answer writes nothing. --quiet silences the received and sent lines and
            // line messages, but object changes are still printed.
            if (!answer.empty()) {
                // The sent line is printed only when Write succeeds.
                if (!line.isOpen()) {
                    if (!quiet)
                        printFlushed(QStringLiteral("Port not open !"));
                } else if (line.Write(QByteArray(reinterpret_cast<const char*>(answer.data()),
                                                 qsizetype(answer.size()))) &&
                           !quiet) {
                    printFlushed(exchange.sentLine);
                }
            }
            for (const auto& change : exchange.changes)
                printFlushed(changeLine(change));
        }
    });
    QObject::connect(&line, &TPlcSerialLine::lineMessage, &owner, [quiet](const QString& message) {
        if (!quiet)
            printFlushed(message);
    });

    int result = CommandLine::Ok;
    // On stderr, so that stdout holds only the log: whoever started the
    // command knows from this line that the panel may speak.
    CommandLine::printLine(stderr, QStringLiteral("zd740: answering on %1").arg(options->port));
    std::fflush(stderr);
    // A lost line prints its error and sets result to Failed before quitting, so the command ends
    // with 1 instead of Ok.
    QObject::connect(&line, &TPlcSerialLine::lost, &owner, [&] {
        result = CommandLine::error(QStringLiteral("%1: the line was lost").arg(options->port));
        QCoreApplication::quit();
    });

    // After the loop the line is closed, the simulating state is undone and the painter's live
    // state is cleared, in that order, whether the loop ended on a signal or on a lost line.
    QCoreApplication::exec();
    line.Close();
    if (project)
        putInRunState(*project, false);
    // The live state is cleared with or without a project.
    CanvasPainter().ClearLiveState();
    return result;
}
