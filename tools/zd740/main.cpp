// zd740: the command-line side of Designer (project inspection, image build,
// rendering, download). Each subcommand starts the same job the window uses.

#include "BuildCommand.h"
#include "CommandLine.h"
#include "CommandProject.h"
#include "CreateCommand.h"
#include "DownloadCommand.h"
#include "InfoCommand.h"
#include "PlcCommand.h"
#include "RenderCommand.h"
#include "SimulateCommand.h"
#include "Version.h"

#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <functional>
#include <map>

namespace {

// `summary` is the line `--help` prints for the command; `run` receives the arguments that follow
// the command name.
struct Command
{
    const char* summary;
    std::function<int(const QStringList& args)> run;
};

// Subcommands by name; later jobs add theirs here.
const std::map<QString, Command>& commands()
{
    // Built once on the first call. `std::map` keeps the names sorted, so help lists the commands
    // alphabetically, and lookup is by exact name.
    static const std::map<QString, Command> table{
        {QStringLiteral("info"),
         {"summary of a project file (.lzd), or with --json the whole project as JSON", InfoCommand}},
        {QStringLiteral("build"),
         {"the panel's download image: build PROJECT.lzd -o IMAGE.bin [--program-folder DIR] [--hex] "
          "[--lang N]",
          BuildCommand}},
        {QStringLiteral("create"),
         {"a project file from its JSON form: create PROJECT.json -o PROJECT.lzd [--lang N]", CreateCommand}},
        {QStringLiteral("download"),
         {"the whole download into a panel: download PROJECT.lzd --port DEVICE [--system auto|always|never] "
          "[--no-pictures] [--lang N] [--program-folder DIR]",
          DownloadCommand}},
        {QStringLiteral("plc"),
         {"the PC as the PLC of a free-protocol panel: plc --port DEVICE [--baud N] [--data-bits 7|8] "
          "[--stop-bits 1|2] [--parity none|odd|even] [--project P.lzd] [--quiet] [--lang N]",
          PlcCommand}},
        {QStringLiteral("render"),
         {"the editor picture of screens: render PROJECT.lzd [--screen N | --all] -o OUT.png [--panel] "
          "[--lang N]",
          RenderCommand}},
        {QStringLiteral("simulate"),
         {"a screen against the PLC through its driver module: simulate PROJECT.lzd --port DEVICE "
          "[--screen N] [--cycles K] [--press KEYINDEX] [--enter INDEX=TEXT] [--json] [--png OUT.png] "
          "[--program-folder DIR] [--lang N] [--trace]",
          SimulateCommand}},
    };
    return table;
}

void printHelp()
{
    std::printf("Usage: zd740 COMMAND [ARGUMENTS...]\n"
                "       zd740 --version | --help\n\n"
                "The command-line tool of ZD-740 Designer.\n");
    // With an empty table, help says so instead of printing an empty list.
    if (commands().empty()) {
        std::printf("\nNo commands are available in this version yet.\n");
        return;
    }
    std::printf("\nCommands:\n");
    for (const auto& [name, command] : commands())
        std::printf("  %-10s %s\n", qPrintable(name), command.summary);
    std::printf("\nEvery command that opens a project takes --password TEXT for a file protected by a\n"
                "password.\n");
}

// Holds Qt's previous handler, which `messageHandler` forwards every other message to. It is
// installed before `QGuiApplication` exists, so startup messages pass through it too.
QtMessageHandler defaultHandler = nullptr;

// The offscreen platform warns that XDG_RUNTIME_DIR is not set, which
// matters only to programs with windows.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtWarningMsg && message.startsWith(u"QStandardPaths: XDG_RUNTIME_DIR"))
        return;
    defaultHandler(type, context, message);
}

} // namespace

int main(int argc, char** argv)
{
    // Objects measure texts and read pictures through QtGui; the tool never
    // shows a window, so it needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    defaultHandler = qInstallMessageHandler(messageHandler);
    // Created after the platform variable is set so that the offscreen platform takes effect.
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("zd740"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ZD740_VERSION));

    // Drops the program name, so the first entry is the command or a global option.
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printHelp();
        // No arguments prints help and exits with 2, whereas an explicit help request exits with
        // 0.
        return 2;
    }
    // Removing the command name leaves each command only its own arguments.
    const QString first = args.takeFirst();
    if (first == u"--version" || first == u"-v") {
        std::printf("zd740 (ZD-740 Designer) %s\n", ZD740_VERSION);
        return 0;
    }
    if (first == u"--help" || first == u"-h" || first == u"help") {
        printHelp();
        return 0;
    }
    const auto it = commands().find(first);
    if (it == commands().end()) {
        std::fprintf(stderr, "zd740: unknown command \"%s\"; see zd740 --help\n", qPrintable(first));
        // An unknown command exits with 2, the same as a call with no arguments.
        return 2;
    }
    // Every command that opens a project takes the file password the same way.
    if (first != u"create" && !TakePasswordOption(args))
        return CommandLine::usage("COMMAND ... --password TEXT");
    // The command's return value becomes the process exit status.
    return it->second.run(args);
}
