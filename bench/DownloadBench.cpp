// Downloading a full 45056-byte image into zd740-panel paced like a real line
// at 115200 baud, against the line's lower bound: every byte of every frame
// and of every reply at 10 bits per byte, nothing in between. Also reports the
// longest gap between two accepted frames, which shows any per-frame stall.
//   download_bench [PANEL_EXE]

#include "PanelCommands.h"
#include "SendLists.h"
#include "TDownloadLink.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The panel is started with this rate and the lower bound is computed at it, so the two stay
// comparable.
constexpr int Baud = 115200;

// Counts each frame's bytes plus the reply length looked up for its command, at 10 bits per byte.
// A command without reply info adds the replyLength of a default TCommandInfo. Example: 1152 bytes
// in total take 1152 * 10 / 115200 = 0.1 s.
double lineSeconds(const TSendList& list)
{
    qint64 bytes = 0;
    for (const Tsenddata& frame : list)
        bytes += frame.Bytes.size() + CommandReplyInfo(frame.command()).value_or(TCommandInfo{}).replyLength;
    return double(bytes) * 10.0 / Baud;
}

QByteArray fullImage()
{
    QByteArray image(MaxImageBytes, '\0');
    // The fixed seed makes every run download the same image.
    QRandomGenerator random(740);
    for (char& byte : image)
        byte = char(random.bounded(256));
    image[0] = image[1] = char(0xFF);
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QString panelExe =
        argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(ZD740_BIN_DIR "/zd740-panel");
    QTemporaryDir dir;
    QProcess panel;
    panel.start(panelExe, {"--pace", "--baud", QString::number(Baud), "--fresh", "--memory",
                           dir.filePath("memory.bin"), "--system", dir.filePath("system.bin")});
    // The first line the panel prints is taken as the device to open.
    if (!panel.waitForStarted() || !panel.waitForReadyRead(10000)) {
        std::fprintf(stderr, "download_bench: %s does not start\n", qPrintable(panelExe));
        return 1;
    }
    const QString device = QString::fromUtf8(panel.readLine()).trimmed();

    const QByteArray image = fullImage();
    // Only the image is given; the other three parts are left empty.
    const TLinkResult<TSendList> list = BuildDownloadList({std::nullopt, std::nullopt, image, std::nullopt});
    if (!list.ok())
        return 1;
    const double bound = lineSeconds(list.value());

    TDownloadLink link;
    if (!link.OpenDownloadPort(device).ok()) {
        std::fprintf(stderr, "download_bench: %s does not open\n", qPrintable(device));
        return 1;
    }
    QElapsedTimer clock;
    qint64 lastFrame = 0, longestGap = 0;
    bool success = false;
    // Each accepted frame measures its gap from the previous one; the first gap counts from clock
    // start, so it includes the time to the first frame.
    QObject::connect(&link, &TDownloadLink::frameGauge, [&](int, int) {
        const qint64 now = clock.nsecsElapsed();
        longestGap = std::max(longestGap, now - lastFrame);
        lastFrame = now;
    });
    // Only stageEnded sets success; failed also ends the event loop, but without success.
    QObject::connect(&link, &TDownloadLink::stageEnded, [&](int) {
        success = true;
        app.quit();
    });
    QObject::connect(&link, &TDownloadLink::failed, [&](const QString& text) {
        std::fprintf(stderr, "download_bench: %s\n", qPrintable(text));
        app.quit();
    });
    clock.start();
    link.Start(TDownloadStage::Download, list.value());
    app.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    link.Close();
    // The panel is stopped and waited for before its memory file is read.
    panel.terminate();
    panel.waitForFinished();

    QFile memory(dir.filePath("memory.bin"));
    // Memory from offset 0x0802 is compared with the image minus its first two bytes. A file that
    // fails to open, or a short one, makes the result false.
    const bool stored =
        memory.open(QIODevice::ReadOnly) && memory.readAll().mid(0x0802, image.size() - 2) == image.mid(2);
    // The average line time of one frame and its reply, to set beside the longest gap.
    const double frameSeconds = bound / double(list.value().size());
    std::printf("frames:            %zu (%d image bytes)\n", list.value().size(), int(image.size()));
    std::printf("line lower bound:  %.3f s at %d baud\n", bound, Baud);
    // For example, a bound of 4.0 s and a download of 4.4 s print 10.0%.
    std::printf("download time:     %.3f s (%.1f%% above the bound, goal 15%%)\n", seconds,
                100.0 * (seconds / bound - 1.0));
    std::printf("longest frame gap: %.1f ms (a frame and its reply take %.1f ms on the line)\n",
                double(longestGap) / 1e6, frameSeconds * 1e3);
    std::printf("panel memory:      %s\n",
                success && stored ? "equal to the image" : "NOT equal to the image");
    // Exits with 0 only when the stage ended and the panel's memory matches.
    return success && stored ? 0 : 1;
}
