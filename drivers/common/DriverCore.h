#pragma once

#include "DriverProtocol.h"

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

namespace zd740drv {

// The machinery every driver module shares: the notice sink, one queue of
// fetchable bytes per notice kind, and a worker thread that carries out the
// requests in order through the module's protocol. The seven exports of a
// module are thin calls into its one DriverCore (DriverExports.cpp).
class DriverCore final : private ILineTrace
{
public:
    explicit DriverCore(std::unique_ptr<DriverProtocol> protocol);
    ~DriverCore() override;
    DriverCore(const DriverCore&) = delete;
    DriverCore& operator=(const DriverCore&) = delete;

    void setSink(const zd740_notice_sink* sink);
    // 1 when the line opened; the reason of a failure goes to stderr.
    std::int32_t open(const SerialSettings& settings);
    void close();
    void submit(const DriverRequest& request);
    std::int32_t fetch(std::int32_t kind, std::int32_t* length, std::uint8_t* buffer);
    std::int32_t typeCode(std::int32_t objectKind, std::int32_t wordFlag, std::int32_t typeIndex) const;
    const std::string& lastError() const { return lastError_; }

private:
    void sent(const Bytes& bytes) override;
    void received(const Bytes& bytes) override;
    void announce(std::int32_t what, std::int32_t kind, Bytes bytes);
    void run();
    void stopWorker();

    std::unique_ptr<DriverProtocol> protocol_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<DriverRequest> requests_;
    std::deque<Bytes> fetchable_[3];
    zd740_notice_sink sink_{};
    bool stopping_ = false;
    bool open_ = false;
    std::thread worker_;
    std::string lastError_;
};

} // namespace zd740drv
