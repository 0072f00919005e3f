#pragma once

#include "TFreeProtocolSlave.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A free-protocol slave on a pseudo-terminal: a thread reads what a master
// writes to the terminal's other end (path()), hands every chunk to a
// TFreeProtocolSlave and writes its answers back. For tests it can fall
// silent or change its answers before they go out.
class PtyFreeSlave
{
public:
    using Bytes = std::vector<std::uint8_t>;
    // Changes an answer before it is written (a checksum made wrong, ...).
    using Tamper = std::function<void(Bytes&)>;
    // Called on the slave's thread after each frame, with the slave locked.
    using Observer = std::function<void(const TSlaveReport&, const TFreeProtocolSlave&)>;

    PtyFreeSlave();
    ~PtyFreeSlave();
    PtyFreeSlave(const PtyFreeSlave&) = delete;
    PtyFreeSlave& operator=(const PtyFreeSlave&) = delete;

    // False when no pseudo-terminal could be had; error() says why.
    bool ok() const { return master_ >= 0; }
    const std::string& error() const { return error_; }
    // The device path a master opens.
    const std::string& path() const { return path_; }

    void start();
    void setSilent(bool silent) { silent_ = silent; }
    void setTamper(Tamper tamper);
    void setObserver(Observer observer);

    // Runs f with the slave locked against the line thread.
    template <typename F> auto withSlave(F f)
    {
        std::lock_guard lock(mutex_);
        return f(slave_);
    }
    // Every answer written so far, in order.
    std::vector<Bytes> answersWritten();

private:
    void run();
    void handle(const std::uint8_t* data, std::size_t length);

    int master_ = -1;
    int slaveSide_ = -1; // kept open, so the master never sees a hang-up
    std::string path_;
    std::string error_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::mutex mutex_;
    TFreeProtocolSlave slave_;
    Tamper tamper_;
    Observer observer_;
    std::vector<Bytes> written_;
    std::thread thread_;
};
