// A driver module for the run controller's tests: it keeps every request it
// is handed and answers only when the test tells it to, so a test decides
// what comes back, when, and in which order.
#include "zd740driver.h"

#include <array>
#include <cstring>
#include <deque>
#include <mutex>
#include <vector>

#define SCRIPTED_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

using Bytes = std::vector<std::uint8_t>;

struct State
{
    std::mutex mutex;
    zd740_notice_sink sink{};
    std::vector<std::array<std::uint8_t, ZD740_REQUEST_BYTES>> requests;
    std::deque<Bytes> waiting[3];
    int opened = 0;
    int closed = 0;
    int openResult = 1;
};

State& state()
{
    static State s;
    return s;
}

} // namespace

SCRIPTED_EXPORT int32_t OnlineSetHandle(intptr_t sink)
{
    std::lock_guard lock(state().mutex);
    state().sink = *reinterpret_cast<const zd740_notice_sink*>(sink);
    return 7;
}

SCRIPTED_EXPORT int32_t OnlineReadVer(void)
{
    return 3;
}

SCRIPTED_EXPORT int32_t OnlineCommopen(uint8_t, int32_t, uint8_t, uint8_t, uint8_t, uint8_t, const char*)
{
    std::lock_guard lock(state().mutex);
    ++state().opened;
    return state().openResult;
}

SCRIPTED_EXPORT int32_t OnlineCommClose(void)
{
    std::lock_guard lock(state().mutex);
    ++state().closed;
    return 1;
}

SCRIPTED_EXPORT int32_t Onlinedatatodriver(int32_t length, const uint8_t* request)
{
    std::array<std::uint8_t, ZD740_REQUEST_BYTES> r{};
    std::memcpy(r.data(), request, std::size_t(std::min<int32_t>(length, ZD740_REQUEST_BYTES)));
    std::lock_guard lock(state().mutex);
    state().requests.push_back(r);
    return 1;
}

SCRIPTED_EXPORT int32_t Onlinedatafromdriver(int32_t kind, int32_t* length, uint8_t* buffer)
{
    std::lock_guard lock(state().mutex);
    auto& queue = state().waiting[kind - 1];
    if (queue.empty())
        return 0;
    std::memset(buffer, 0, 128);
    std::memcpy(buffer, queue.front().data(), queue.front().size());
    *length = int32_t(queue.front().size());
    queue.pop_front();
    return 1;
}

// Type codes the test can recognise: kind * 16 (the alarm list 0xE0) + word
// flag * 8 + type index.
SCRIPTED_EXPORT int32_t onlineGetPartypecode(int32_t kind, int32_t wordFlag, int32_t typeIndex)
{
    return (kind == 32 ? 0xE0 : kind * 16) + wordFlag * 8 + typeIndex;
}

// ---- the test's side ----

SCRIPTED_EXPORT void Scripted_Reset(int32_t openResult)
{
    std::lock_guard lock(state().mutex);
    state().requests.clear();
    for (auto& q : state().waiting)
        q.clear();
    state().opened = state().closed = 0;
    state().openResult = openResult;
}

SCRIPTED_EXPORT int32_t Scripted_RequestCount(void)
{
    std::lock_guard lock(state().mutex);
    return int32_t(state().requests.size());
}

SCRIPTED_EXPORT void Scripted_Request(int32_t index, uint8_t* out)
{
    std::lock_guard lock(state().mutex);
    std::memcpy(out, state().requests.at(std::size_t(index)).data(), ZD740_REQUEST_BYTES);
}

SCRIPTED_EXPORT int32_t Scripted_Opened(void)
{
    return state().opened;
}
SCRIPTED_EXPORT int32_t Scripted_Closed(void)
{
    return state().closed;
}

// Queues bytes of a notice kind and sends the notice (from the caller's thread).
SCRIPTED_EXPORT void Scripted_Announce(int32_t what, int32_t kind, const uint8_t* bytes, int32_t length)
{
    zd740_notice_sink sink;
    {
        std::lock_guard lock(state().mutex);
        state().waiting[what - 1].emplace_back(bytes, bytes + length);
        sink = state().sink;
    }
    if (sink.notice)
        sink.notice(sink.context, what, kind);
}
