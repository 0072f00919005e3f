/*
 * Turns a RegularFile check into a sentence in the current language, falling back to the check's
 * own description. It also gathers such sentences for the files read at start.
 */
#include "FileProblemText.h"

#include "AppPaths.h"
#include "LanguageText.h"
#include "TLanguage.h"

#include <QStringList>

QString FileProblemText::describe(const QString& path, const RegularFile::Check& check)
{
    using P = RegularFile::Problem;
    // Language keys 1200 to 1202 give the words for a folder, a non-regular file and an unreadable
    // file; any other problem has no key and uses the check's own words.
    const int key = check.problem == P::Folder       ? 1200
                    : check.problem == P::NotRegular ? 1201
                    : check.problem == P::Unreadable ? 1202
                                                     : 0;
    // The English words stand in when the language file lacks the key, or is
    // itself the file in trouble.
    const QString words = key ? TLanguage::text(key, QString()) : QString();
    if (words.isEmpty())
        return check.describe(path);
    // Only the unreadable sentence takes a second argument: the reason the system gave.
    return key == 1202 ? words.arg(path, check.reason) : words.arg(path);
}

QStringList FileProblemText::startupFiles()
{
    QStringList messages;
    for (const QString& path : {AppPaths::configFile(), LanguageFilePath(TLanguage::number())}) {
        const RegularFile::Check check = RegularFile::check(path);
        if (check.problem == RegularFile::Problem::Folder ||
            check.problem == RegularFile::Problem::NotRegular ||
            check.problem == RegularFile::Problem::Unreadable)
            messages << describe(path, check);
    }
    return messages;
}
