/*
 * Runs a driver protocol on a worker thread and queues its output for the host to fetch. submit
 * queues requests under the mutex, and run pops them one at a time and has the protocol transact
 * each. announce files each answer, along with the sent and received bytes the protocol reports
 * back through this object, into one of three capped queues, then calls the host's notice sink
 * outside the lock. The host pulls entries by kind with fetch. open must succeed before requests
 * are queued, and close stops the worker before closing the protocol.
 */
#include "DriverCore.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace zd740drv {

namespace {

// A module keeps at most this many unfetched entries per kind; a host that
// never fetches must not make it grow without bound.
constexpr std::size_t MaxWaiting = 1024;

} // namespace

DriverCore::DriverCore(std::unique_ptr<DriverProtocol> protocol) : protocol_(std::move(protocol)) {}

DriverCore::~DriverCore()
{
    close();
}

void DriverCore::setSink(const zd740_notice_sink* sink)
{
    std::lock_guard lock(mutex_);
    // The sink is copied, so the caller's struct does not need to outlive the call; passing null
    // clears it.
    sink_ = sink ? *sink : zd740_notice_sink{};
}

std::int32_t DriverCore::open(const SerialSettings& settings)
{
    // Reopening first stops any running worker and closes the line.
    close();
    std::string error;
    if (!protocol_->open(settings, error)) {
        lastError_ = error;
        std::fprintf(stderr, "driver: %s\n", error.c_str());
        return 0;
    }
    lastError_.clear();
    {
        std::lock_guard lock(mutex_);
        stopping_ = false;
        open_ = true;
    }
    // The thread starts only after open_ is set, so requests submitted in the meantime are queued
    // rather than failed.
    worker_ = std::thread([this] { run(); });
    return 1;
}

void DriverCore::close()
{
    stopWorker();
    // open_ is read here without the lock, after the worker has been joined.
    if (open_)
        protocol_->close();
    std::lock_guard lock(mutex_);
    open_ = false;
    // Requests still waiting are dropped without an answer.
    requests_.clear();
}

void DriverCore::stopWorker()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // A worker busy inside transact finishes that request before it sees stopping_.
    if (worker_.joinable())
        worker_.join();
}

void DriverCore::submit(const DriverRequest& request)
{
    bool failNow = false;
    {
        std::lock_guard lock(mutex_);
        // When 1024 requests are already waiting, the new one is also failed at once.
        if (open_ && requests_.size() < MaxWaiting)
            requests_.push_back(request);
        else
            failNow = true;
    }
    // A request without an open line is answered as failed at once, so the
    // host's cycle goes on.
    if (failNow) {
        const DriverAnswer answer = DriverAnswer::failed(request);
        announce(ZD740_NOTICE_ANSWER, answer.kind,
                 Bytes(answer.record.begin(), answer.record.begin() + answer.length));
        return;
    }
    wake_.notify_one();
}

void DriverCore::run()
{
    for (;;) {
        DriverRequest request;
        {
            std::unique_lock lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !requests_.empty(); });
            // Stopping takes priority over waiting requests, which stay queued until close clears
            // them.
            if (stopping_)
                return;
            request = requests_.front();
            requests_.pop_front();
        }
        // transact runs without the lock, so submit and fetch are not held up while the line is
        // busy.
        const DriverAnswer answer = protocol_->transact(request, *this);
        announce(ZD740_NOTICE_ANSWER, answer.kind,
                 Bytes(answer.record.begin(), answer.record.begin() + answer.length));
    }
}

void DriverCore::sent(const Bytes& bytes)
{
    announce(ZD740_NOTICE_SENT, 0, bytes);
}

void DriverCore::received(const Bytes& bytes)
{
    announce(ZD740_NOTICE_RECEIVED, 0, bytes);
}

void DriverCore::announce(std::int32_t what, std::int32_t kind, Bytes bytes)
{
    zd740_notice_sink sink;
    {
        std::lock_guard lock(mutex_);
        // what is 1, 2 or 3 and selects the queue; when that queue is full, its oldest entry is
        // dropped.
        auto& queue = fetchable_[what - 1];
        if (queue.size() >= MaxWaiting)
            queue.pop_front();
        queue.push_back(std::move(bytes));
        sink = sink_;
    }
    if (sink.notice)
        sink.notice(sink.context, what, kind);
}

std::int32_t DriverCore::fetch(std::int32_t kind, std::int32_t* length, std::uint8_t* buffer)
{
    // A kind outside 1 to 3, or a null buffer, returns 0 and sets a zero length.
    if (kind < 1 || kind > 3 || !buffer) {
        if (length)
            *length = 0;
        return 0;
    }
    Bytes bytes;
    {
        std::lock_guard lock(mutex_);
        auto& queue = fetchable_[kind - 1];
        if (queue.empty()) {
            if (length)
                *length = 0;
            return 0;
        }
        bytes = std::move(queue.front());
        queue.pop_front();
    }
    // An answer record is read up to byte 127 whatever its meaningful length.
    std::memset(buffer, 0, 128);
    // The copy is cut to ZD740_FETCH_BUFFER_BYTES, and the length reported is the number of bytes
    // actually copied.
    const std::size_t n = std::min<std::size_t>(bytes.size(), ZD740_FETCH_BUFFER_BYTES);
    std::memcpy(buffer, bytes.data(), n);
    if (length)
        *length = std::int32_t(n);
    return 1;
}

std::int32_t DriverCore::typeCode(std::int32_t objectKind, std::int32_t wordFlag,
                                  std::int32_t typeIndex) const
{
    return protocol_->typeCode(objectKind, wordFlag, typeIndex);
}

} // namespace zd740drv
