#pragma once

#include "ProjectFile.h"
#include "TObjectContext.h"

#include <QString>
#include <optional>

// What every zd740 command that reads a project sets up the way Designer
// does: the program folder (when given), the marker files, the language
// ([LANGUAGE] INDEX unless given), the panel's character metrics and the
// pictures; then the project is opened.
struct CommandProject
{
    TObjectContext context;
    ProjectFile::Result opened;  // opened.project is null when the file could not be read
    QStringList missingPictures; // picture packs that could not be loaded
};

CommandProject OpenCommandProject(const QString& path, const QString& programFolder,
                                  std::optional<int> language);

// The context objects take, as the window builds it: the marker files are
// read, the language is the given one or else [LANGUAGE] INDEX of config.ini,
// its character metrics are loaded and its file gives the default texts.
TObjectContext CommandObjectContext(std::optional<int> language);

// The project file alone, with the file password check of every command: a
// protected file opens only with --password and its password (or the
// recovery code); otherwise it is refused, saying which of the two is
// missing.
ProjectFile::Result OpenProjectFile(const QString& path, const TObjectContext& context = {});

// Takes "--password TEXT" out of args for OpenProjectFile; main() does this
// before a command that opens a project reads its arguments. False when the
// option has no value.
bool TakePasswordOption(QStringList& args);
