/*
 * Loads a driver module by file name and talks to it through its exported C functions. The
 * constructor opens the library, resolves each export used here, and registers sink_. The sink's
 * onNotice callback queues each notice under mutex_ and wakes arrived_. askAll hands the requests
 * to the module, then takes queued notices in arrival order and fetches the bytes each one
 * announces, until every request is answered or the deadline passes. close shuts the line and
 * drains leftover notices, and of() keeps one client per file name for the whole process.
 */
#include "DriverModuleClient.h"

#include <dlfcn.h>
#include <map>
#include <memory>

DriverModuleClient& DriverModuleClient::of(const std::string& fileName)
{
    // Never destroyed: at exit the module's own statics may already be gone,
    // and its core closes the line itself.
    static auto* clients = new std::map<std::string, std::unique_ptr<DriverModuleClient>>;
    // operator[] makes an empty slot on first use. A client that failed to load is kept as well,
    // so later calls see the same error().
    auto& client = (*clients)[fileName];
    if (!client)
        client = std::make_unique<DriverModuleClient>(fileName);
    return *client;
}

DriverModuleClient::DriverModuleClient(const std::string& fileName)
{
    const std::string path = std::string(ZD740_BIN_DIR) + "/Devices/" + fileName;
    // RTLD_NOW binds every symbol at load time, so a module with unresolved symbols fails here
    // rather than on a later call.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = dlerror();
        return;
    }
    resolve(setHandle_, "OnlineSetHandle");
    resolve(readVer_, "OnlineReadVer");
    resolve(commOpen_, "OnlineCommopen");
    resolve(commClose_, "OnlineCommClose");
    resolve(toDriver_, "Onlinedatatodriver");
    resolve(fromDriver_, "Onlinedatafromdriver");
    resolve(typeCode_, "onlineGetPartypecode");
    // context must be set before the sink is handed over, because onNotice finds the client only
    // through it.
    sink_.context = this;
    sink_.notice = &DriverModuleClient::onNotice;
    if (setHandle_)
        setHandle_(reinterpret_cast<intptr_t>(&sink_));
}

DriverModuleClient::~DriverModuleClient()
{
    // The library is not unloaded: its worker thread and queues live in it,
    // and a later test may load it again.
    close();
    if (setHandle_)
        setHandle_(0);
}

template <typename F> void DriverModuleClient::resolve(F& function, const char* name)
{
    function = reinterpret_cast<F>(dlsym(handle_, name));
    if (!function)
        error_ += std::string(error_.empty() ? "" : "; ") + "missing export " + name;
}

void DriverModuleClient::onNotice(void* context, std::int32_t what, std::int32_t kind)
{
    auto* self = static_cast<DriverModuleClient*>(context);
    {
        std::lock_guard lock(self->mutex_);
        self->notices_.push_back({what, kind});
    }
    // Notified after the lock is released, so a woken waiter does not block on the lock at once.
    self->arrived_.notify_all();
}

bool DriverModuleClient::open(const std::string& device, std::int32_t baud, std::uint8_t parity)
{
    // Succeeds only when the module's open call returns 1.
    return commOpen_ && commOpen_(1, baud, 8, 1, parity, 0, device.c_str()) == 1;
}

void DriverModuleClient::close()
{
    if (commClose_)
        commClose_();
    // Whatever the module announced and nobody fetched goes with the run.
    std::lock_guard lock(mutex_);
    while (!notices_.empty()) {
        const Notice n = notices_.front();
        notices_.pop_front();
        if (fromDriver_) {
            std::uint8_t buffer[ZD740_FETCH_BUFFER_BYTES];
            std::int32_t length = 0;
            // The bytes are fetched into a scratch buffer and dropped, so they cannot be taken for
            // traces of a later request.
            fromDriver_(n.what, &length, buffer);
        }
    }
}

std::int32_t DriverModuleClient::typeCode(std::int32_t kind, std::int32_t wordFlag,
                                          std::int32_t typeIndex) const
{
    // Only the low byte of the module's code is kept: 0x1A3 gives 0xA3.
    return typeCode_ ? (typeCode_(kind, wordFlag, typeIndex) & 0xFF) : 0;
}

bool DriverModuleClient::waitForNotice(Notice& notice, std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(mutex_);
    // The predicate form returns at once when a notice is already queued, and it ignores spurious
    // wake-ups. It is false only when the deadline passes with the queue still empty.
    if (!arrived_.wait_until(lock, deadline, [this] { return !notices_.empty(); }))
        return false;
    notice = notices_.front();
    notices_.pop_front();
    return true;
}

DriverModuleClient::Bytes DriverModuleClient::fetch(std::int32_t what)
{
    std::uint8_t buffer[ZD740_FETCH_BUFFER_BYTES] = {};
    std::int32_t length = 0;
    // length is whatever the module sets. A return other than 1 gives no bytes.
    if (!fromDriver_ || fromDriver_(what, &length, buffer) != 1)
        return {};
    return Bytes(buffer, buffer + length);
}

DriverModuleClient::Exchange DriverModuleClient::ask(const Request& request,
                                                     std::chrono::milliseconds timeout)
{
    auto exchanges = askAll({request}, timeout);
    return exchanges.empty() ? Exchange{} : exchanges.front();
}

std::vector<DriverModuleClient::Exchange> DriverModuleClient::askAll(const std::vector<Request>& requests,
                                                                     std::chrono::milliseconds timeout)
{
    std::vector<Exchange> exchanges(requests.size());
    if (!toDriver_)
        return exchanges;
    // Every request is handed over before the first wait, so the module may hold several requests
    // at once.
    for (const Request& request : requests)
        toDriver_(ZD740_REQUEST_BYTES, request.data());
    // One deadline covers the whole batch. Exchanges that are not answered by then stay answered =
    // false.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    std::size_t current = 0;
    Notice notice{};
    while (current < exchanges.size() && waitForNotice(notice, deadline)) {
        Exchange& exchange = exchanges[current];
        // Bytes are fetched for every notice. A notice of any kind not matched below is then
        // dropped.
        const Bytes bytes = fetch(notice.what);
        // Traces attach to the first exchange not yet answered. An answer closes that exchange,
        // and the following notices go to the next request.
        if (notice.what == ZD740_NOTICE_SENT) {
            exchange.sent.push_back(bytes);
        } else if (notice.what == ZD740_NOTICE_RECEIVED) {
            exchange.received.push_back(bytes);
        } else if (notice.what == ZD740_NOTICE_ANSWER) {
            exchange.answered = true;
            exchange.kind = notice.kind;
            exchange.record = bytes;
            ++current;
        }
    }
    return exchanges;
}
