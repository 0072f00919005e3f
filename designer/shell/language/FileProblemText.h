#pragma once

#include "RegularFile.h"

#include <QString>

// A file of ours that is there but cannot be read as one (a folder, a FIFO,
// a device, a file the system refuses), said in the current language: the
// path and what it is, in one plain sentence.
class FileProblemText
{
public:
    static QString describe(const QString& path, const RegularFile::Check& check);
    // The sentences for the files Designer reads at start (config.ini and
    // the language file) that are there but not regular files; empty when
    // all is well or they are simply missing.
    static QStringList startupFiles();
};
