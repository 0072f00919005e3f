/*
 * Gives the zd740 commands one way to open a project. TakePasswordOption stores --password in a
 * file-wide value before a command parses its own options. OpenProjectFile then hands
 * ProjectFile::open a check that compares a stored password with that value. OpenCommandProject
 * first points the program paths at the folder given, lets devroll scan, builds the object context
 * and installs the renderer, and only then opens the file.
 */
#include "CommandProject.h"

#include "AppPaths.h"
#include "ConfigFile.h"
#include "Devroll.h"
#include "FilePassword.h"
#include "MakeObjectContext.h"
#include "MarkerFiles.h"
#include "RendererSetup.h"
#include "TCharMetrics.h"

#include <QFile>
#include <optional>

namespace {

// Empty until TakePasswordOption finds the option. An empty text given on the command line still
// counts as given.
std::optional<QString> givenPassword;

} // namespace

bool TakePasswordOption(QStringList& args)
{
    // Only the first --password and its value are taken out; a later one stays in args for the
    // command's own parser.
    const qsizetype at = args.indexOf(QStringLiteral("--password"));
    if (at < 0)
        return true;
    if (at + 1 >= args.size())
        return false;
    givenPassword = args[at + 1];
    args.remove(at, 2);
    return true;
}

ProjectFile::Result OpenProjectFile(const QString& path, const TObjectContext& context)
{
    QString refusal;
    // The check records its reason in refusal. That reason replaces the result's detail only for a
    // PasswordRefused error, so every other error keeps its own text.
    const auto check = [&refusal](const QByteArray& stored) {
        if (!givenPassword) {
            refusal = QStringLiteral("give its password with --password TEXT");
            return false;
        }
        if (!FilePassword::Opens(*givenPassword, stored)) {
            refusal = QStringLiteral("the password given with --password is wrong");
            return false;
        }
        return true;
    };
    ProjectFile::Result result = ProjectFile::open(path, context, check);
    if (result.error == ProjectFile::Error::PasswordRefused)
        result.detail = refusal;
    return result;
}

CommandProject OpenCommandProject(const QString& path, const QString& programFolder,
                                  std::optional<int> language)
{
    if (!programFolder.isEmpty()) {
        AppPaths::setProgramFolder(programFolder);
        // devroll finds its catalogue folder on its own, through the same variable.
        qputenv("ZD740_PROGRAM_FOLDER", QFile::encodeName(programFolder));
    }
    // Catalogue models are known to devroll once it has scanned its folder;
    // without that a project of such a model would be encoded as unknown.
    Devroll::Getokplccount();
    CommandProject result;
    result.context = CommandObjectContext(language);
    const auto pictures = InstallRenderer(AppPaths::libFolder());
    // Missing and unloadable picture packs end up in one list.
    result.missingPictures = pictures.missing + pictures.unloadable;
    result.opened = OpenProjectFile(path, result.context);
    return result;
}

TObjectContext CommandObjectContext(std::optional<int> language)
{
    MarkerFiles::load();
    int configured = 0;
    ReadConfigInt(QStringLiteral("LANGUAGE"), QStringLiteral("INDEX"), configured);
    // A --lang value wins over config.ini. configured starts at 0 before the config read.
    const int chosen = language.value_or(configured);
    LoadCharMetrics(chosen);
    // The PLC code comes with the project.
    return MakeObjectContext(0, chosen);
}
