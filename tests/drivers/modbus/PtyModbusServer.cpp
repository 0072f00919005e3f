/*
 * Runs the Python helper as a child with its stdout on a pipe and reads lines from that pipe. The
 * first line, awaited up to 30 seconds, becomes the module's device. pause and resume each send a
 * signal and wait for a matching reply line. value and waitForValue check memory by re-parsing
 * dump.json in the folder on every call, and log joins the server and socat logs from the same
 * folder.
 */
#include "PtyModbusServer.h"

#include <QFile>
#include <QJsonDocument>
#include <csignal>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

const char* const Python = "/usr/bin/python3";
const std::string Helper = std::string(ZD740_MODBUS_TEST_DIR) + "/modbus_pty_server.py";

void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

} // namespace

std::string PtyModbusServer::missingTools()
{
    // socat counts if it is at its usual path or anywhere on PATH; pymodbus is checked with the
    // same interpreter the helper runs under.
    if (access("/usr/bin/socat", X_OK) != 0 && system("command -v socat >/dev/null 2>&1") != 0)
        return "socat";
    if (system("/usr/bin/python3 -c 'import pymodbus' >/dev/null 2>&1") != 0)
        return "/usr/bin/python3 with pymodbus";
    return {};
}

PtyModbusServer::PtyModbusServer(Framer framer, int unit, int size, const QJsonObject& init,
                                 const QString& folder)
    : folder_(folder)
{
    // Written before the fork so the helper finds it at start.
    writeFile(folder + "/init.json", QJsonDocument(init).toJson());
    std::vector<std::string> args{Python,         Helper,
                                  "--framer",     framer == Framer::Rtu ? "rtu" : "ascii",
                                  "--unit",       std::to_string(unit),
                                  "--init",       (folder + "/init.json").toStdString(),
                                  "--dump",       (folder + "/dump.json").toStdString(),
                                  "--dir",        folder.toStdString(),
                                  "--size",       std::to_string(size),
                                  "--rtu-server", ZD740_MODBUS_RTU_SERVER};
    int pipeFds[2];
    // Without a pipe no child starts and device_ stays empty, which is how callers see the
    // failure.
    if (pipe(pipeFds) != 0)
        return;
    pid_ = fork();
    if (pid_ == 0) {
        // The helper (and with it socat and the server) ends with the test.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Every line the helper prints reaches readLine through this pipe.
        dup2(pipeFds[1], STDOUT_FILENO);
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        // argv points into the child's copy of args; 127 is the exit status when exec failed.
        execv(Python, argv.data());
        _exit(127);
    }
    ::close(pipeFds[1]);
    out_ = pipeFds[0];
    device_ = readLine(std::chrono::seconds(30));
}

PtyModbusServer::~PtyModbusServer()
{
    if (pid_ > 0) {
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        ::close(out_);
}

std::string PtyModbusServer::readLine(std::chrono::milliseconds timeout)
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Bytes past the newline stay in pending_, so two lines that arrive in one read are both
        // returned.
        const auto end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd p{out_, POLLIN, 0};
        // left shrinks on each pass, so the deadline holds across partial reads; timeout, poll
        // error and end of file all give an empty string.
        if (left.count() <= 0 || poll(&p, 1, int(left.count())) <= 0)
            return {};
        char chunk[256];
        const ssize_t n = read(out_, chunk, sizeof chunk);
        if (n <= 0)
            return {};
        pending_.append(chunk, std::size_t(n));
    }
}

std::string PtyModbusServer::log() const
{
    std::string text;
    for (const char* name : {"/server.log", "/socat.log"}) {
        QFile file(folder_ + name);
        if (file.open(QIODevice::ReadOnly))
            text += name + std::string(":\n") + file.readAll().toStdString();
    }
    return text;
}

bool PtyModbusServer::pause()
{
    // Any other line, such as the empty one after a timeout, gives false.
    return kill(pid_, SIGUSR1) == 0 && readLine(std::chrono::seconds(30)) == "paused";
}

bool PtyModbusServer::resume()
{
    return kill(pid_, SIGUSR2) == 0 && readLine(std::chrono::seconds(30)) == "resumed";
}

int PtyModbusServer::value(const char* area, int address) const
{
    QFile file(folder_ + "/dump.json");
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QJsonObject dump = QJsonDocument::fromJson(file.readAll()).object();
    // A missing area or address reads as 0, since the dump lists only non-zero values; -1 only
    // when the file cannot be opened.
    return dump.value(area).toObject().value(QString::number(address)).toInt(0);
}

bool PtyModbusServer::waitForValue(const char* area, int address, int expected,
                                   std::chrono::milliseconds timeout) const
{
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    // The value is checked before the deadline, so a zero timeout still gives one look; polls
    // every 20 ms.
    while (value(area, address) != expected) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}
