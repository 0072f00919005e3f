/*
 * Loads a driver module with dlopen, resolves its seven exports and registers sink_, whose
 * notice() callback queues each (what, kind) pair and wakes waiters. exchange() hands a request to
 * the module and then takes notices in order. It fetches the bytes each notice announces, until
 * the answer notice comes or the deadline passes. The module holds the address of sink_ and of
 * this, so the object is not copied, and the port is closed before the library is unloaded.
 */
#include "DriverModule.h"

#include <dlfcn.h>

namespace {

template <typename F> F lookUp(void* handle, const char* name)
{
    return reinterpret_cast<F>(dlsym(handle, name));
}

} // namespace

DriverModule::DriverModule(const std::string& path)
{
    // RTLD_NOW makes an unresolved symbol fail here rather than on its first call; RTLD_LOCAL
    // keeps each module's same-named exports apart when several are loaded.
    handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        error_ = dlerror();
        return;
    }
    setHandle_ = lookUp<OnlineSetHandle_fn>(handle_, "OnlineSetHandle");
    readVer_ = lookUp<OnlineReadVer_fn>(handle_, "OnlineReadVer");
    commOpen_ = lookUp<OnlineCommopen_fn>(handle_, "OnlineCommopen");
    commClose_ = lookUp<OnlineCommClose_fn>(handle_, "OnlineCommClose");
    toDriver_ = lookUp<Onlinedatatodriver_fn>(handle_, "Onlinedatatodriver");
    fromDriver_ = lookUp<Onlinedatafromdriver_fn>(handle_, "Onlinedatafromdriver");
    typeCode_ = lookUp<onlineGetPartypecode_fn>(handle_, "onlineGetPartypecode");
    // With any export missing, the library is closed and handle_ is cleared, so loaded() is false
    // and the destructor does nothing.
    if (!setHandle_ || !readVer_ || !commOpen_ || !commClose_ || !toDriver_ || !fromDriver_ || !typeCode_) {
        error_ = path + ": an export is missing";
        dlclose(handle_);
        handle_ = nullptr;
        return;
    }
    sink_.context = this;
    sink_.notice = &DriverModule::notice;
    setHandle_(reinterpret_cast<intptr_t>(&sink_));
}

DriverModule::~DriverModule()
{
    if (!handle_)
        return;
    // As the run window's unload: close the port, then free the library.
    commClose_();
    dlclose(handle_);
}

void DriverModule::notice(void* context, std::int32_t what, std::int32_t kind)
{
    auto* self = static_cast<DriverModule*>(context);
    {
        // notices_ is shared with exchange(), which may be waiting on another thread; the notify
        // comes after the lock is released.
        std::lock_guard lock(self->mutex_);
        self->notices_.emplace_back(what, kind);
    }
    self->arrived_.notify_all();
}

std::int32_t DriverModule::version() const
{
    return readVer_();
}

std::int32_t DriverModule::open(const std::string& device, std::int32_t baud, std::uint8_t parity)
{
    return commOpen_(1, baud, 8, 1, parity, 0, device.c_str());
}

void DriverModule::close()
{
    commClose_();
}

std::int32_t DriverModule::typeCode(std::int32_t kind, std::int32_t wordFlag, std::int32_t typeIndex) const
{
    return typeCode_(kind, wordFlag, typeIndex);
}

DriverModule::Bytes DriverModule::fetch(std::int32_t what)
{
    Bytes buffer(ZD740_FETCH_BUFFER_BYTES);
    std::int32_t length = 0;
    // Anything but 1 from the module gives no bytes, which leaves Exchange::valid() false for an
    // answer.
    if (fromDriver_(what, &length, buffer.data()) != 1)
        return {};
    // An answer record is read whole (128 bytes); trace bytes by their length.
    buffer.resize(what == ZD740_NOTICE_ANSWER ? 128 : std::size_t(length));
    return buffer;
}

std::optional<DriverModule::Exchange> DriverModule::exchange(const Request& request,
                                                             std::chrono::milliseconds timeout)
{
    toDriver_(ZD740_REQUEST_BYTES, request.data());
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    Exchange exchange;
    for (;;) {
        std::pair<std::int32_t, std::int32_t> next;
        {
            std::unique_lock lock(mutex_);
            // The deadline covers the whole exchange, not each notice, and notices of any other
            // kind are taken and dropped.
            if (!arrived_.wait_until(lock, deadline, [this] { return !notices_.empty(); }))
                return std::nullopt;
            next = notices_.front();
            notices_.pop_front();
        }
        const auto [what, kind] = next;
        if (what == ZD740_NOTICE_SENT)
            exchange.sent.push_back(fetch(what));
        else if (what == ZD740_NOTICE_RECEIVED)
            exchange.received.push_back(fetch(what));
        else if (what == ZD740_NOTICE_ANSWER) {
            exchange.record = fetch(what);
            // A late answer to an earlier request (another tag) is not this one's.
            if (request[17] != 0 && exchange.record[17] != request[17]) {
                exchange = Exchange{};
                continue;
            }
            exchange.kind = kind;
            return exchange;
        }
    }
}
