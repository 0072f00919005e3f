/*
 * Turns the command line into a PanelOptions. QCommandLineParser accepts the options listed by
 * optionList. numbers() checks each numeric value against its range, and commandList() gathers the
 * commands that get no reply. The remaining switches and file names are copied across as they are.
 * Parsing stops at the first problem and leaves a single message in error. helpText builds the
 * usage text with the bundled system version filled in.
 */
#include "PanelOptions.h"

#include <QCommandLineParser>
#include <cmath>

namespace {

// The version number of the system program the bundle ships, as the status
// report gives it: the container's version times ten.
int bundledSystemVersion()
{
    // ZD740_PANEL_SYSTEM_VERSION is a string fixed at build time. It is read as a decimal number
    // and multiplied by ten, so "1.0" gives 10. Rounding rather than truncating keeps a product
    // that lands a hair below a whole number from losing one.
    return int(std::lround(QByteArray(ZD740_PANEL_SYSTEM_VERSION).toDouble() * 10));
}

QList<QCommandLineOption> optionList()
{
    // Options are given no description of their own, because the usage text comes from helpText
    // and not from the parser.
    auto valued = [](const QString& name, const QString& value) {
        return QCommandLineOption(name, QString(), value);
    };
    // Any option not in this list, or a valued option without its value, makes parse fail with the
    // parser's message. -v/--verbose and -h/--help each have two names that set the same option.
    return {
        valued("port", "DEVICE"),
        valued("baud", "N"),
        QCommandLineOption("pace"),
        valued("system-version", "N"),
        valued("pictures-version", "N"),
        valued("language", "N"),
        valued("id", "N"),
        valued("memory", "FILE"),
        valued("system", "FILE"),
        QCommandLineOption("fresh"),
        QCommandLineOption("flash"),
        QCommandLineOption("exit-after-download"),
        valued("log", "FILE"),
        QCommandLineOption(QStringList{"v", "verbose"}),
        valued("drop", "N"),
        valued("wrong-command", "N"),
        valued("nak", "N"),
        valued("garbage", "N"),
        valued("chunk", "SIZE"),
        valued("chunk-pause", "MS"),
        valued("delay", "MS"),
        QCommandLineOption("silent"),
        valued("no-reply-to", "COMMAND"),
        QCommandLineOption(QStringList{"h", "help"}),
    };
}

// The value of a numeric option, checked against its range.
bool number(const QCommandLineParser& parser, const QString& name, int low, int high, int& target,
            QString* error)
{
    // An option that is absent leaves target untouched, so defaults must be in place before
    // numbers() runs.
    if (!parser.isSet(name))
        return true;
    bool ok = false;
    // toInt fails on anything but a whole decimal number, such as "12ms" or "1.5". Both that and
    // an out-of-range value are reported with the text exactly as typed.
    const int value = parser.value(name).toInt(&ok);
    if (!ok || value < low || value > high) {
        *error = QStringLiteral("--%1 wants a number from %2 to %3, not \"%4\"")
                     .arg(name)
                     .arg(low)
                     .arg(high)
                     .arg(parser.value(name));
        return false;
    }
    target = value;
    return true;
}

bool numbers(const QCommandLineParser& parser, PanelOptions& o, QString* error)
{
    // The && chain stops at the first bad option, so error carries one message only. For example,
    // --baud 10 fails here because it is below 50, and the later options are not looked at. The
    // status values are held to 0..255.
    return number(parser, "baud", 50, 4'000'000, o.reply.baud, error) &&
           number(parser, "system-version", 0, 255, o.status.systemVersion, error) &&
           number(parser, "pictures-version", 0, 255, o.status.picturesVersion, error) &&
           number(parser, "language", 0, 255, o.status.language, error) &&
           number(parser, "id", 0, 255, o.status.id, error) &&
           number(parser, "drop", 0, 1'000'000, o.faults.drop, error) &&
           number(parser, "wrong-command", 0, 1'000'000, o.faults.wrongCommand, error) &&
           number(parser, "nak", 0, 1'000'000, o.faults.nak, error) &&
           number(parser, "garbage", 0, 100'000, o.faults.garbage, error) &&
           number(parser, "chunk", 0, 100'000, o.reply.chunkSize, error) &&
           number(parser, "chunk-pause", 0, 60'000, o.reply.chunkPauseMs, error) &&
           number(parser, "delay", 0, 600'000, o.reply.delayMs, error);
}

bool commandList(const QCommandLineParser& parser, PanelOptions& o, QString* error)
{
    // values() yields every occurrence of the option. So "--no-reply-to 5 --no-reply-to 6" gives
    // the same commands as "--no-reply-to 5,6". Empty items such as those from ",," are skipped,
    // and spaces around a number are trimmed.
    for (const QString& value : parser.values("no-reply-to")) {
        for (const QString& item : value.split(',', Qt::SkipEmptyParts)) {
            bool ok = false;
            const int command = item.trimmed().toInt(&ok);
            // A single bad item rejects the whole command line, even though items before it were
            // already inserted, because parse then returns nothing.
            if (!ok || command < 0 || command > 255) {
                *error = QStringLiteral("--no-reply-to wants command numbers, not \"%1\"").arg(item);
                return false;
            }
            o.faults.noReplyTo.insert(command);
        }
    }
    return true;
}

} // namespace

std::optional<PanelOptions> PanelOptions::parse(const QStringList& args, QString* error)
{
    QCommandLineParser parser;
    // In this mode a word after a single dash is read as a long option, so "-port" means the same
    // as "--port".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.addOptions(optionList());
    // The parser treats the first list entry as the program name. A name is therefore put in front
    // of args, which come without one.
    if (!parser.parse(QStringList{QStringLiteral("zd740-panel")} + args)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // The emulator takes no positional arguments; the first one found is named in the error.
    if (!parser.positionalArguments().isEmpty()) {
        *error = QStringLiteral("unexpected argument \"%1\"").arg(parser.positionalArguments().first());
        return std::nullopt;
    }
    PanelOptions o;
    // Status starts from the bundled system version and the default pictures version, language and
    // identifier. The numeric options may then replace any of these.
    o.status = {bundledSystemVersion(), 0, 1, 0};
    if (!numbers(parser, o, error) || !commandList(parser, o, error))
        return std::nullopt;
    o.port = parser.value("port");
    o.reply.pace = parser.isSet("pace");
    // These flags are kept apart from the values because a value typed on the command line cannot
    // otherwise be told from a default equal to it.
    o.systemVersionGiven = parser.isSet("system-version");
    o.picturesVersionGiven = parser.isSet("pictures-version");
    o.idGiven = parser.isSet("id");
    o.memoryFile = parser.value("memory");
    o.systemFile = parser.value("system");
    o.fresh = parser.isSet("fresh");
    o.flash = parser.isSet("flash");
    o.exitAfterDownload = parser.isSet("exit-after-download");
    o.logFile = parser.value("log");
    o.verbose = parser.isSet("verbose");
    o.faults.silent = parser.isSet("silent");
    o.help = parser.isSet("help");
    return o;
}

QString PanelOptions::helpText()
{
    // The text holds a single %1, filled with the bundled system version so that the default it
    // states is the one parse sets.
    return QStringLiteral(R"(Usage: zd740-panel [OPTIONS]

A stand-in for a ZD-740 text panel on a serial line. Try a download from
ZD-740 Designer without a panel, or test the download against a panel that
misbehaves on purpose.

Without --port the emulator creates a pseudo-terminal and prints its path
(for example /dev/pts/4) as the first line of its output. Choose that path as
the serial port in Designer, start the download, and watch the panel answer.
Stop the emulator with Ctrl+C; it then writes what the download put into its
memory to the files named by --memory and --system.

  zd740-panel --memory panel.bin --log frames.txt
      a panel whose application memory ends up in panel.bin, with one line per
      frame received in frames.txt

  zd740-panel --id 3 --system-version 8 --system panel-system.bin
      a panel with an older system program made for PLC code 3: Designer
      updates the system program first; the new program lands in
      panel-system.bin and the panel reports its version and identifier from
      then on

The line:
  --port DEVICE        talk on a real serial port (e.g. /dev/ttyUSB0 on a
                       null-modem cable) instead of a pseudo-terminal
  --baud N             line speed, default 115200; set on the port with --port
  --pace               answer like a real line at --baud: a reply starts only
                       when the whole frame would have come in, and each byte
                       takes 10 bits of time

What the panel reports when Designer asks (status report):
  --system-version N   version of its system program, default %1 (the version
                       of the system program Designer ships)
  --pictures-version N version of its picture library, default 0
  --language N         language of its built-in texts, default 1
  --id N               identifier: the PLC code its system program is made
                       for, default 0
  After a download that wrote a system program or a picture library, the panel
  reports the identifier and versions of what it was given. Values not given
  here are also taken from the memory files it starts with.

The panel's memory (64 KiB of application memory, 64 KiB of system program
area, erased to FF):
  --memory FILE        application memory: loaded at start when the file
                       exists, written after every completed download and
                       when the emulator ends
  --system FILE        the system program area, the same way
  --fresh              start with erased memory even when the files exist
  --flash              writes only clear bits, as on the panel's flash: data
                       written without an erase first comes out damaged
  --exit-after-download
                       end once a download is complete (command 6 answered)

Watching:
  --log FILE           one line per frame received: command, address, data
                       count and what the panel did
  -v, --verbose        the same lines on the error output

Faults (counts run down one reply at a time):
  --nak N              refuse the next N frames (reply byte 3 = 0x55); they
                       are not carried out
  --drop N             carry out the next N frames but send no reply
  --wrong-command N    carry out the next N frames but answer with a wrong
                       command byte
  --garbage N          send N bytes of noise in front of the next reply
  --chunk SIZE         send replies in pieces of SIZE bytes ...
  --chunk-pause MS     ... with a pause of MS milliseconds between, default 5
  --delay MS           hold every reply back by MS milliseconds
  --silent             never answer (a panel that is switched off)
  --no-reply-to LIST   never answer these commands, e.g. 6 or 5,6

  -h, --help           this text

The panel always checks the frame sum and answers a damaged frame with a
refusal. It ends on Ctrl+C or SIGTERM after writing its memory files; the
exit status is 0, or 1 when the line or a memory file failed, 2 for a
command line it does not understand.
)")
        .arg(bundledSystemVersion());
}
