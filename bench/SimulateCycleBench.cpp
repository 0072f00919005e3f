// One full simulation cycle of a screen with 40 polled registers: first
// against the virtual PLC, which answers at once, so the time per request is
// what Designer's side costs (request building, the module call, the notice
// crossing to the controller's thread, the fetch and the value update);
// then against a Modbus RTU server (pymodbus) over a pseudo-terminal pair,
// where the line and the server's own time come on top.
//
//   build/bench/simulate_cycle_bench [CYCLES]
// Goal: under 1 ms per request on our side.
#include "TLcdFText.h"
#include "TProgramObj.h"
#include "TRunController.h"
#include "Tpageobj.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <cstdio>

namespace {

constexpr int Registers = 40;

std::unique_ptr<TProgramObj> projectFor(int plcCode)
{
    TObjectContext context;
    context.plcCode = plcCode;
    auto project = std::make_unique<TProgramObj>(context);
    project->PlcCode = plcCode;
    project->Link.Parity = 0; // pseudo-terminals refuse parity
    for (int i = 0; i < Registers; ++i) {
        auto* reg = static_cast<TLcdFText*>(project->AddObject(project->FirstScreenNo(), 415, 0, 0));
        reg->StationNo = 1;
        reg->AddrType = 0;
        reg->Addr1 = i;
    }
    return project;
}

// Milliseconds per request over the given number of whole cycles.
double measure(TProgramObj& project, const QString& device, int cycles)
{
    TRunController run(project);
    run.SetRunScreen(project.FirstScreenNo());
    const auto started = run.Start(QStringLiteral(ZD740_BIN_DIR "/Devices"), device);
    if (!started.driverLoaded || !started.portOpen) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(started.message));
        return -1;
    }
    run.SetTimerRunning(false);
    QEventLoop loop;
    int done = 0;
    QObject::connect(&run, &TRunController::cycleFinished, &loop, [&] {
        if (++done < cycles)
            QMetaObject::invokeMethod(
                &run, [&run] { run.PollNext(); }, Qt::QueuedConnection);
        else
            loop.quit();
    });
    QElapsedTimer timer;
    timer.start();
    run.PollNext();
    loop.exec();
    return double(timer.nsecsElapsed()) / 1e6 / (double(cycles) * Registers);
}

QString startModbusServer(QTemporaryDir& dir, QProcess& socat, QProcess& server)
{
    socat.start(QStringLiteral("socat"), {"-d", "-d", "pty,raw,echo=0,link=" + dir.filePath("server"),
                                          "pty,raw,echo=0,link=" + dir.filePath("designer")});
    for (int i = 0; i < 200 && !QFile::exists(dir.filePath("designer")); ++i)
        QThread::msleep(50);
    server.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral(ZD740_SOURCE_DIR "/tests/drivers/modbus/modbus_server.py"), "--port",
                  dir.filePath("server"), "--framer", "rtu", "--unit", "1"});
    if (!server.waitForStarted() || !server.waitForReadyRead(30000))
        return {};
    return dir.filePath("designer");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;

    auto virtualProject = projectFor(2); // no module of its own: the virtual PLC
    const double ours = measure(*virtualProject, QStringLiteral("none"), cycles);
    std::printf("virtual PLC: %d cycles of %d requests, %.3f ms per request (our side; goal < 1 ms)\n",
                cycles, Registers, ours);

    QTemporaryDir dir;
    QProcess socat;
    QProcess server;
    const QString device = startModbusServer(dir, socat, server);
    if (device.isEmpty()) {
        std::printf("Modbus RTU: no server (socat and python3-pymodbus are needed)\n");
    } else {
        auto modbusProject = projectFor(10);
        const int lineCycles = std::max(1, cycles / 10);
        const double total = measure(*modbusProject, device, lineCycles);
        std::printf("Modbus RTU over a pseudo-terminal: %d cycles, %.3f ms per request (line and server "
                    "included)\n",
                    lineCycles, total);
    }
    server.terminate();
    socat.terminate();
    server.waitForFinished();
    socat.waitForFinished();
    return ours >= 0 ? 0 : 1;
}
