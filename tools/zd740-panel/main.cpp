// zd740-panel: a stand-in for the ZD-740 panel on a serial line, for trying
// and testing downloads without a panel. See PanelOptions::helpText().

#include "PanelEmulator.h"
#include "PanelOptions.h"
#include "PtyLine.h"
#include "SerialLine.h"
#include "SignalWatcher.h"

#include <QCoreApplication>
#include <cstdio>
#include <memory>

namespace {

int fail(const QString& message, int code)
{
    std::fprintf(stderr, "zd740-panel: %s\n", qPrintable(message));
    return code;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QString error;
    const std::optional<PanelOptions> options = PanelOptions::parse(app.arguments().mid(1), &error);
    if (!options)
        return fail(error + QStringLiteral(" (zd740-panel --help shows the options)"), 2);
    if (options->help) {
        std::fputs(qPrintable(PanelOptions::helpText()), stdout);
        return 0;
    }

    std::unique_ptr<PanelLine> line;
    if (options->port.isEmpty())
        line = std::make_unique<PtyLine>();
    else
        line = std::make_unique<SerialLine>(options->port, options->reply.baud);
    if (!line->open(&error))
        return fail(error, 2);

    PanelEmulator panel(*options, line.get());
    if (!panel.start(&error))
        return fail(error, 2);
    QObject::connect(&panel, &PanelEmulator::finished, &app, &QCoreApplication::exit, Qt::QueuedConnection);

    SignalWatcher watcher;
    if (!watcher.install())
        return fail(QStringLiteral("cannot watch for SIGINT and SIGTERM"), 2);
    QObject::connect(&watcher, &SignalWatcher::stopRequested, &app,
                     [&panel, &app](int) { app.exit(panel.saveMemory() ? 0 : 1); });

    // The first line tells the PC side (a user, a test) where to connect; it
    // appears only once the panel is ready to answer.
    std::printf("%s\n", qPrintable(line->peerPath()));
    std::fflush(stdout);
    return app.exec();
}
