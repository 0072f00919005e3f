// devroll-tool: the catalogue as catalogue authors work with it.
//
//   devroll-tool dump FILE.das              the record as JSON
//   devroll-tool make FILE.json -o FILE.das a catalogue file from JSON
//   devroll-tool list [FOLDER]              the catalogue as the library sees it
//   devroll-tool edit [FOLDER]              the catalogue editor's window
//
// Exit codes: 0 done, 1 error (bad file, bad JSON, files left out of the
// list), 2 wrong usage.

#include "AppPaths.h"
#include "Catalogue.h"
#include "DasFile.h"
#include "DriveJson.h"
#include "EditCommand.h"
#include "GbkCodec.h"
#include "RegularFile.h"
#include "Version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonParseError>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <map>

namespace {

constexpr int Ok = 0;
constexpr int Failed = 1;
constexpr int Usage = 2;

// Converting to UTF-8 makes non-ASCII captions print the same whatever the locale.
void printLine(FILE* to, const QString& text)
{
    std::fprintf(to, "%s\n", text.toUtf8().constData());
}

int error(const QString& text)
{
    printLine(stderr, QStringLiteral("devroll-tool: ") + text);
    return Failed;
}

// Misuse prints to stderr and gives exit code 2; --help passes stdout and main returns Ok instead.
int usage(FILE* to = stderr)
{
    std::fprintf(to, "Usage: devroll-tool dump FILE.das\n"
                     "       devroll-tool make FILE.json -o FILE.das\n"
                     "       devroll-tool list [FOLDER]\n"
                     "       devroll-tool edit [FOLDER] [--screenshot FILE.png]\n"
                     "       devroll-tool --version | --help\n");
    return Usage;
}

int dump(const QString& path)
{
    TZd740drive record;
    const DasFile::ReadResult result = DasFile::read(path, record);
    // Fails when the read kept no record or the file is missing. Any other outcome short of
    // Complete still dumps, with the warning on stderr so that stdout holds only the JSON.
    if (!result.kept() || result.outcome == DasFile::Outcome::Missing)
        return error(result.message);
    if (result.outcome != DasFile::Outcome::Complete)
        printLine(stderr, QStringLiteral("devroll-tool: warning: ") + result.message);
    std::fputs(QJsonDocument(DriveJson::toJson(record)).toJson(QJsonDocument::Indented).constData(), stdout);
    return Ok;
}

int make(const QString& jsonPath, const QString& dasPath)
{
    QFile in(jsonPath);
    if (!in.open(QIODevice::ReadOnly))
        return error(QStringLiteral("%1: %2").arg(jsonPath, in.errorString()));
    QJsonParseError parseError;
    // parseError.offset is a byte position in the file, which the message reports.
    const QJsonDocument json = QJsonDocument::fromJson(in.readAll(), &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return error(QStringLiteral("%1: byte %2: %3")
                         .arg(jsonPath)
                         .arg(parseError.offset)
                         .arg(parseError.errorString()));
    if (!json.isObject())
        return error(QStringLiteral("%1: expected an object holding one model").arg(jsonPath));
    // fromJson reports bad content by throwing DriveJson::Error, whereas write returns its
    // failure; because the write comes after fromJson, a throw means no file is written.
    try {
        TZd740drive record = DriveJson::fromJson(json.object());
        const DasFile::WriteResult written = DasFile::write(record, dasPath);
        if (!written.ok)
            return error(written.error);
    } catch (const DriveJson::Error& e) {
        return error(QStringLiteral("%1: %2").arg(jsonPath, QString::fromUtf8(e.what())));
    }
    return Ok;
}

QString captionOf(const TZd740drive& r)
{
    // Both captions are decoded from GBK. The same text shows once, and different texts show as
    // "chinese / english".
    const QString chinese = GbkCodec::toUnicode(r.Captions[0]);
    const QString english = GbkCodec::toUnicode(r.Captions[2]);
    return chinese == english ? chinese : chinese + QStringLiteral(" / ") + english;
}

// Why a folder cannot be listed, or empty when it can: a path that names
// nothing, a file or an unreadable folder would otherwise list as an empty
// catalogue.
QString folderProblem(const QString& folder)
{
    // The order of the checks matters: a missing path, then an unreadable one, then anything that
    // is not a folder, each gets its own message.
    const RegularFile::Check check = RegularFile::check(folder);
    if (check.problem == RegularFile::Problem::Missing)
        return QStringLiteral("%1: the folder does not exist").arg(folder);
    if (check.problem == RegularFile::Problem::Unreadable)
        return check.describe(folder);
    if (check.problem != RegularFile::Problem::Folder)
        return QStringLiteral("%1 is not a folder").arg(folder);
    // Listing a folder needs read permission, and opening files inside it needs execute
    // permission, so both are required.
    if (!QFileInfo(folder).isReadable() || !QFileInfo(folder).isExecutable())
        return QStringLiteral("%1: the folder cannot be read: permission denied").arg(folder);
    return {};
}

int list(const QString& folder)
{
    if (const QString problem = folderProblem(folder); !problem.isEmpty())
        return error(problem);
    Catalogue catalogue;
    catalogue.scan(folder);

    // Option index -> line; the map orders them as Designer's list does.
    std::multimap<qint64, QString> lines;
    const auto add = [&lines](qint64 index, int code, const QString& what) {
        // The index is right-aligned in 6 columns and the code in 4, which lines them up under the
        // heading.
        lines.emplace(index, QStringLiteral("%1  %2  %3").arg(index, 6).arg(code, 4).arg(what));
    };
    // The built-in codes 0, 125 and 2 to 20 are listed even without files, at whatever option
    // index the catalogue gives them.
    for (int code : {0, 125})
        add(catalogue.optionIndexOf(std::uint8_t(code)), code, QStringLiteral("(built in)"));
    for (int code = 2; code <= 20; ++code)
        add(catalogue.optionIndexOf(std::uint8_t(code)), code, QStringLiteral("(built in)"));
    for (const auto& record : catalogue.records()) {
        QString what = QFileInfo(record->FilePath).fileName() + QStringLiteral("  ") + captionOf(*record);
        const std::uint8_t shownCode = catalogue.plcCodeAt(record->PlcIndex);
        // The first check finds an index whose code belongs to another record; the second finds a
        // record whose code find resolves to a different record, which the message calls an
        // earlier file.
        if (shownCode != std::uint8_t(record->PlcID))
            what += QStringLiteral("  [hidden: this index answers code %1]").arg(shownCode);
        else if (catalogue.find(record->PlcID) != record.get())
            what += QStringLiteral("  [hidden: an earlier file has the same code]");
        add(record->PlcIndex, record->PlcID, what);
    }

    printLine(stdout, QStringLiteral("Catalogue folder: %1").arg(folder));
    printLine(stdout, QStringLiteral("Option  Code  Model"));
    for (const auto& [index, line] : lines)
        printLine(stdout, line);
    for (const QString& warning : catalogue.lastScanWarnings())
        printLine(stdout, QStringLiteral("warning: ") + warning);
    for (const QString& left : catalogue.lastScanErrors())
        printLine(stdout, QStringLiteral("left out: ") + left);
    // Warnings do not change the exit code, but any left-out file makes it 1.
    return catalogue.lastScanErrors().isEmpty() ? Ok : Failed;
}

} // namespace

// edit [FOLDER] [--screenshot FILE]: the window needs a widget application,
// which the other commands do without (they run where there is no display).
int edit(int argc, char** argv)
{
    // arguments().mid(2) drops the program name and "edit".
    QApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(2);
    QString screenshot;
    // --screenshot may stand anywhere. Its value is taken before the flag is removed, so the
    // flag's index stays valid: [dir, --screenshot, a.png] gives at 1, taking index 2 leaves [dir,
    // --screenshot], and removing index 1 leaves [dir].
    if (const qsizetype at = args.indexOf(QStringLiteral("--screenshot")); at >= 0) {
        if (at + 1 >= args.size())
            return usage();
        screenshot = args.takeAt(at + 1);
        args.removeAt(at);
    }
    if (args.size() > 1)
        return usage();
    return EditCommand::Run(args.isEmpty() ? AppPaths::plcDrivesFolder() : args[0], screenshot);
}

int main(int argc, char** argv)
{
    // edit is recognised from raw argv before any application object exists, because it has to
    // build a QApplication itself, while the other commands run under a QCoreApplication.
    if (argc >= 2 && std::strcmp(argv[1], "edit") == 0)
        return edit(argc, argv);
    QCoreApplication app(argc, argv);
    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return usage();
    const QString command = args.takeFirst();
    // --help and --version are recognised only as the first argument.
    if (command == u"--help" || command == u"-h") {
        usage(stdout);
        return Ok;
    }
    if (command == u"--version") {
        std::printf("devroll-tool (ZD-740 Designer) %s\n", ZD740_VERSION);
        return Ok;
    }
    // Each command accepts only its exact argument count; anything else falls through to usage and
    // exit code 2.
    if (command == u"dump" && args.size() == 1)
        return dump(args[0]);
    if (command == u"make" && args.size() == 3 && args[1] == u"-o")
        return make(args[0], args[2]);
    if (command == u"list" && args.size() <= 1)
        return list(args.isEmpty() ? AppPaths::plcDrivesFolder() : args[0]);
    return usage();
}
