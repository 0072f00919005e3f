#pragma once

// A fresh program folder for one test with the build's own files linked in
// (lib/: panel fonts, pictures, menu text sets, markers), for tests that need
// them but must not write into the build's program folder: the scratch
// folder, traces and options of the code under test land in the temporary
// folder, which goes with the test.

#include "TempProgramFolder.h"

#include <QFile>
#include <QStringList>

class LibProgramFolder : public TempProgramFolder
{
public:
    // names: entries of the build's program folder to link in.
    explicit LibProgramFolder(const QStringList& names = {QStringLiteral("lib")})
    {
        for (const QString& name : names)
            QFile::link(QStringLiteral(ZD740_BIN_DIR "/") + name, path(name));
    }
};
