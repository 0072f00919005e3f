#pragma once

#include "ProjectFile.h"
#include "TDownloadImage.h"
#include "TProgramObj.h"

#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

// zd740-panel on a pseudo-terminal for the windows' download tests, and
// zd740 build for the image the panel should end up holding. The emulator
// writes its memory into the folder when it ends.
class EmulatedPanel
{
public:
    static constexpr int Wait = 120000;

    ~EmulatedPanel()
    {
        if (process_.state() != QProcess::NotRunning) {
            process_.terminate();
            process_.waitForFinished(Wait);
        }
    }

    // Starts the emulator; extra are more of its options (faults, delays).
    bool start(const QStringList& extra = {})
    {
        process_.start(QStringLiteral(ZD740_BIN_DIR "/zd740-panel"),
                       QStringList{"--fresh", "--memory", path("memory.bin"), "--system", path("system.bin"),
                                   "--log", path("panel.log"), "--id", "2", "--system-version", "10"} +
                           extra);
        if (!process_.waitForStarted(Wait))
            return false;
        while (!process_.canReadLine())
            if (!process_.waitForReadyRead(Wait))
                return false;
        device_ = QString::fromUtf8(process_.readLine()).trimmed();
        return device_.startsWith(u'/');
    }

    // Ends the emulator, which writes its memory file.
    bool stop()
    {
        process_.terminate();
        return process_.waitForFinished(Wait);
    }

    QString device() const { return device_; }
    QByteArray memory() const { return read(QStringLiteral("memory.bin")); }

    // What zd740 build makes of the project as it is in memory (language 1).
    QByteArray buildImage(TProgramObj& project, QString* errors = nullptr)
    {
        QFile file(path("built.lzd"));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(ProjectFile::encode(project, ProjectFile::makePrefix(1, 0, 0)));
        file.close();
        QProcess zd740;
        zd740.start(QStringLiteral(ZD740_BIN_DIR "/zd740"),
                    {"build", path("built.lzd"), "-o", path("image.bin"), "--lang", "1"});
        if (!zd740.waitForFinished(Wait) || zd740.exitCode() != 0) {
            if (errors)
                *errors = QString::fromLocal8Bit(zd740.readAllStandardError());
            return {};
        }
        return read(QStringLiteral("image.bin"));
    }

    // What the panel holds from 0x0800 after a download of image: marked
    // valid, named after the text set sent with it, the checksum counting
    // the name (zd740 build names none).
    static QByteArray heldImage(QByteArray image, int nameByte)
    {
        if (image.size() < 34)
            return image;
        image[2] = char(nameByte);
        const std::uint16_t checksum = TDownloadImage::Checksum(image);
        image[TDownloadImage::ChecksumOffset] = char(checksum >> 8);
        image[TDownloadImage::ChecksumOffset + 1] = char(checksum);
        image[0] = char(0x55);
        image[1] = char(0xAA);
        return image;
    }

    QString path(const QString& name) const { return dir_.filePath(name); }
    QByteArray read(const QString& name) const
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir dir_;
    QProcess process_;
    QString device_;
};
