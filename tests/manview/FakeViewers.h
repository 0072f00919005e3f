#pragma once

// Fake viewers for the help tests: programs in a folder put first on the
// PATH, which write down the arguments they were started with.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// A folder of fake programs, the only one on the PATH for one test; the old PATH
// and BROWSER come back after.
class FakeViewers
{
public:
    FakeViewers() : oldPath_(qgetenv("PATH")), oldBrowser_(qgetenv("BROWSER"))
    {
        // Only the folder with the fakes: no real viewer (the fakes name what they use in full).
        qputenv("PATH", bin().toUtf8());
        qunsetenv("BROWSER");
        QDir().mkpath(bin());
    }
    ~FakeViewers()
    {
        qputenv("PATH", oldPath_);
        if (oldBrowser_.isNull())
            qunsetenv("BROWSER");
        else
            qputenv("BROWSER", oldBrowser_);
    }

    QString bin() const { return dir_.filePath(QStringLiteral("bin")); }
    QString record() const { return dir_.filePath(QStringLiteral("arguments")); }

    // A program that writes its arguments, each ending in a NUL byte, to the
    // record (written under another name first, so a reader sees it whole).
    void add(const QString& name) const
    {
        const QString path = QDir(bin()).filePath(name);
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\0' \"$a\"; done > '" + record().toUtf8() +
                     ".part'\n/bin/mv '" + record().toUtf8() + ".part' '" + record().toUtf8() + "'\n");
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // The arguments the viewer got, once it has run (generous time-out).
    QStringList arguments() const
    {
        QElapsedTimer clock;
        clock.start();
        while (!QFile::exists(record()) && clock.elapsed() < 30000)
            QThread::msleep(20);
        QFile file(record());
        if (!file.open(QIODevice::ReadOnly))
            return {QStringLiteral("<the viewer never ran>")};
        QStringList result;
        for (const QByteArray& part : file.readAll().split('\0'))
            result << QString::fromUtf8(part);
        result.removeLast(); // after the last NUL
        return result;
    }

    // Forgets what the viewer got, before the next call.
    void reset() const { QFile::remove(record()); }

    QString dir(const QString& name) const { return dir_.filePath(name); }

private:
    QTemporaryDir dir_;
    QByteArray oldPath_;
    QByteArray oldBrowser_;
};
