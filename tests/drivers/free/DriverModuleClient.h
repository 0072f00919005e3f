#pragma once

#include "zd740driver.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Drives a driver module through its C interface the way Designer does: the
// notice sink, the open call with a device path, one 30-byte request at a
// time, and a fetch per notice of the bytes it announced. The module stays
// loaded for the rest of the process (its core lives as long as the library).
class DriverModuleClient
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using Request = std::array<std::uint8_t, ZD740_REQUEST_BYTES>;

    // What one request brought: the bytes traced as sent and received, and
    // the answer record with its kind.
    struct Exchange
    {
        bool answered = false; // an answer notice came within the time-out
        std::int32_t kind = -1;
        Bytes record;
        std::vector<Bytes> sent;
        std::vector<Bytes> received;
        bool valid() const { return answered && record.size() > 19 && record[19] == ZD740_ANSWER_VALID; }
    };

    // The one client of a module of the program folder's Devices/ folder,
    // loaded on first use; check error() when it is not loaded. A module has
    // one notice sink, so every test of a process shares this client.
    static DriverModuleClient& of(const std::string& fileName);

    explicit DriverModuleClient(const std::string& fileName);
    ~DriverModuleClient();
    DriverModuleClient(const DriverModuleClient&) = delete;
    DriverModuleClient& operator=(const DriverModuleClient&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    const std::string& error() const { return error_; }

    std::int32_t version() const { return readVer_ ? readVer_() : -1; }
    bool open(const std::string& device, std::int32_t baud = 9600, std::uint8_t parity = 0);
    void close();
    std::int32_t typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex) const;
    // Hands over the request and waits for its answer notice.
    Exchange ask(const Request& request, std::chrono::milliseconds timeout = std::chrono::seconds(10));
    // Hands over all requests at once, then waits for their answers; the
    // traced bytes go with the answer that follows them.
    std::vector<Exchange> askAll(const std::vector<Request>& requests,
                                 std::chrono::milliseconds timeout = std::chrono::seconds(20));

private:
    struct Notice
    {
        std::int32_t what, kind;
    };
    static void onNotice(void* context, std::int32_t what, std::int32_t kind);
    bool waitForNotice(Notice& notice, std::chrono::steady_clock::time_point deadline);
    Bytes fetch(std::int32_t what);
    template <typename F> void resolve(F& function, const char* name);

    void* handle_ = nullptr;
    std::string error_;
    zd740_notice_sink sink_{};
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Notice> notices_;

    OnlineSetHandle_fn setHandle_ = nullptr;
    OnlineReadVer_fn readVer_ = nullptr;
    OnlineCommopen_fn commOpen_ = nullptr;
    OnlineCommClose_fn commClose_ = nullptr;
    Onlinedatatodriver_fn toDriver_ = nullptr;
    Onlinedatafromdriver_fn fromDriver_ = nullptr;
    onlineGetPartypecode_fn typeCode_ = nullptr;
};
