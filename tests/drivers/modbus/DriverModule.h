#pragma once

#include "zd740driver.h"

#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// A driver module loaded and driven the way Designer's run window does it:
// dlopen, the seven exports looked up by name, a notice sink whose notices
// are queued, and one fetch per notice of the kind it announced.
class DriverModule
{
public:
    using Bytes = std::vector<std::uint8_t>;
    using Request = std::array<std::uint8_t, ZD740_REQUEST_BYTES>;

    // What one request brought: the answer record and its kind, and the
    // bytes announced as sent and received on the way.
    struct Exchange
    {
        std::int32_t kind = -1;
        Bytes record; // 128 bytes as Designer reads them
        std::vector<Bytes> sent;
        std::vector<Bytes> received;
        bool valid() const { return record.size() > 19 && record[19] == ZD740_ANSWER_VALID; }
    };

    explicit DriverModule(const std::string& path);
    ~DriverModule();
    DriverModule(const DriverModule&) = delete;
    DriverModule& operator=(const DriverModule&) = delete;

    bool loaded() const { return handle_ != nullptr; }
    std::string error() const { return error_; }

    std::int32_t version() const;
    std::int32_t open(const std::string& device, std::int32_t baud = 9600, std::uint8_t parity = 0);
    void close();
    std::int32_t typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex) const;
    // Hands over the request and handles notices until its answer came, or
    // nothing when none came within timeout.
    std::optional<Exchange> exchange(const Request& request,
                                     std::chrono::milliseconds timeout = std::chrono::seconds(10));

private:
    static void notice(void* context, std::int32_t what, std::int32_t kind);
    Bytes fetch(std::int32_t what);

    void* handle_ = nullptr;
    std::string error_;
    zd740_notice_sink sink_{};
    OnlineSetHandle_fn setHandle_ = nullptr;
    OnlineReadVer_fn readVer_ = nullptr;
    OnlineCommopen_fn commOpen_ = nullptr;
    OnlineCommClose_fn commClose_ = nullptr;
    Onlinedatatodriver_fn toDriver_ = nullptr;
    Onlinedatafromdriver_fn fromDriver_ = nullptr;
    onlineGetPartypecode_fn typeCode_ = nullptr;

    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::pair<std::int32_t, std::int32_t>> notices_; // what, kind
};
