/*
 * Serves a TFreeProtocolSlave over a pseudo-terminal: the constructor opens the pair, start()
 * launches a thread whose run() polls the master side, and handle() passes each chunk to the slave
 * and writes any answer back. The slave, both hooks and the answer list share one mutex, which
 * withSlave() also takes. The destructor joins the thread before closing the descriptors.
 */
#include "PtyFreeSlave.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

PtyFreeSlave::PtyFreeSlave()
{
    char name[PATH_MAX] = {};
    termios raw{};
    // Raw mode passes every byte through unchanged, with no echo or line editing.
    cfmakeraw(&raw);
    if (openpty(&master_, &slaveSide_, name, &raw, nullptr) != 0) {
        error_ = std::string("openpty: ") + std::strerror(errno);
        master_ = slaveSide_ = -1;
        return;
    }
    // Close-on-exec keeps both ends out of processes spawned later.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
    fcntl(slaveSide_, F_SETFD, FD_CLOEXEC);
    path_ = name;
}

PtyFreeSlave::~PtyFreeSlave()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    if (master_ >= 0)
        ::close(master_);
    if (slaveSide_ >= 0)
        ::close(slaveSide_);
}

void PtyFreeSlave::start()
{
    if (ok() && !thread_.joinable())
        thread_ = std::thread([this] { run(); });
}

void PtyFreeSlave::setTamper(Tamper tamper)
{
    std::lock_guard lock(mutex_);
    tamper_ = std::move(tamper);
}

void PtyFreeSlave::setObserver(Observer observer)
{
    std::lock_guard lock(mutex_);
    observer_ = std::move(observer);
}

std::vector<PtyFreeSlave::Bytes> PtyFreeSlave::answersWritten()
{
    std::lock_guard lock(mutex_);
    return written_;
}

void PtyFreeSlave::run()
{
    while (!stop_) {
        pollfd p{master_, POLLIN, 0};
        // The 50 ms timeout lets the loop see stop_ within one poll, so the destructor's join does
        // not hang on an idle line.
        const int ready = poll(&p, 1, 50);
        if (ready <= 0 || !(p.revents & POLLIN))
            continue;
        std::uint8_t chunk[1024];
        const ssize_t n = ::read(master_, chunk, sizeof chunk);
        if (n > 0)
            handle(chunk, std::size_t(n));
    }
}

void PtyFreeSlave::handle(const std::uint8_t* data, std::size_t length)
{
    Bytes answer;
    {
        std::lock_guard lock(mutex_);
        const auto report = slave_.receive({data, length});
        if (!report)
            return;
        // The observer runs before the silence check and before the write, so it sees every frame,
        // answered or not, before a master can read the answer.
        if (observer_)
            observer_(*report, slave_);
        if (silent_ || report->answer.empty())
            return;
        answer = report->answer;
        if (tamper_)
            tamper_(answer);
        written_.push_back(answer);
    }
    // The write happens outside the lock, so withSlave() callers are not held up by the line.
    std::size_t done = 0;
    while (done < answer.size()) {
        const ssize_t n = ::write(master_, answer.data() + done, answer.size() - done);
        if (n <= 0 && errno != EINTR && errno != EAGAIN)
            return;
        if (n > 0)
            done += std::size_t(n);
    }
}
