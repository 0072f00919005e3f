/*
 * Implements create. It reads a JSON file holding one project, turns it into a project with
 * ProjectJson::fromJson, and saves it with ProjectFile::save under the prefix that the conversion
 * returns. The arguments are positional: the JSON path comes first, -o second, and the output path
 * third.
 */
#include "CreateCommand.h"

#include "CommandLine.h"
#include "CommandProject.h"
#include "EReadError.h"
#include "ProjectFile.h"
#include "ProjectJson.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonParseError>
#include <optional>

namespace {

constexpr const char* UsageLine = "create PROJECT.json -o PROJECT.lzd [--lang N]";

} // namespace

int CreateCommand(const QStringList& args)
{
    // Texts the JSON leaves out are the defaults of language N, as the window
    // in that language gives new objects; without --lang those of Chinese
    // (language 1), so that a JSON file makes the same project everywhere.
    std::optional<int> language;
    // Only "JSON -o OUT" or "JSON -o OUT --lang N" is accepted. Any other count, or --lang in
    // another place, is a usage error, and -o is checked only after the count.
    if (args.size() == 5 && args[3] == u"--lang") {
        bool ok = false;
        language = args[4].toInt(&ok);
        if (!ok)
            return CommandLine::usage(UsageLine);
    } else if (args.size() != 3) {
        return CommandLine::usage(UsageLine);
    }
    if (args[1] != u"-o")
        return CommandLine::usage(UsageLine);
    const QString& jsonPath = args[0];
    const QString& outPath = args[2];

    QFile in(jsonPath);
    if (!in.open(QIODevice::ReadOnly))
        return CommandLine::error(QStringLiteral("%1: %2").arg(jsonPath, in.errorString()));
    QJsonParseError parseError;
    const QJsonDocument json = QJsonDocument::fromJson(in.readAll(), &parseError);
    // parseError.offset is the byte position in the file where parsing stopped, printed so the
    // fault can be found in the file.
    if (parseError.error != QJsonParseError::NoError)
        return CommandLine::error(QStringLiteral("%1: byte %2: %3")
                                      .arg(jsonPath)
                                      .arg(parseError.offset)
                                      .arg(parseError.errorString()));
    // Well-formed JSON whose top level is an array or a scalar is refused here.
    if (!json.isObject())
        return CommandLine::error(QStringLiteral("%1: expected an object holding one project").arg(jsonPath));

    ProjectJson::Made made;
    try {
        // Only EReadError from the conversion is caught, and it is reported with the JSON file's
        // name in front.
        made = ProjectJson::fromJson(json.object(), CommandObjectContext(language.value_or(1)));
    } catch (const EReadError& e) {
        return CommandLine::error(jsonPath + QStringLiteral(": ") + QString::fromStdString(e.what()));
    }
    // The output file is touched only after the whole JSON was converted.
    const ProjectFile::Result saved = ProjectFile::save(*made.project, outPath, made.prefix);
    if (!saved.ok())
        return CommandLine::error(saved.message());
    return CommandLine::Ok;
}
