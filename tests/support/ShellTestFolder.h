#pragma once

// A fresh program folder for one main-window test, with the build's panel
// fonts, pictures and catalogue linked in and chosen language files copied
// (the program may write into lang/, so it is a folder of its own).

#include "AppPaths.h"
#include "ConfigFile.h"
#include "RendererSetup.h"
#include "TLanguage.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QStringList>

class ShellTestFolder : public TempProgramFolder
{
public:
    static QString binDir(const QString& name = {}) { return QStringLiteral(ZD740_BIN_DIR "/") + name; }

    // langFiles: names in the build's lang folder to copy ("Lang001.dat").
    explicit ShellTestFolder(const QStringList& langFiles = {})
    {
        QFile::link(binDir(QStringLiteral("lib")), path(QStringLiteral("lib")));
        QFile::link(binDir(QStringLiteral("plcdrives")), path(QStringLiteral("plcdrives")));
        QDir().mkpath(path(QStringLiteral("lang")));
        for (const QString& name : langFiles)
            QFile::copy(binDir(QStringLiteral("lang/") + name), path(QStringLiteral("lang/") + name));
        InstallRenderer(AppPaths::libFolder());
        // The language is program-wide: every test starts as a fresh program.
        TLanguage::Reset();
    }
    ~ShellTestFolder() { UninstallRenderer(); }

    void setLanguage(int number) const
    {
        WriteConfigInt(QStringLiteral("LANGUAGE"), QStringLiteral("INDEX"), number);
    }
};
