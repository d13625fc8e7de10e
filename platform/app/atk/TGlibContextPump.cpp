// SPDX-License-Identifier: MIT
#include "TGlibContextPump.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace Lumento {

namespace {

// Sources that stay ready (an idle handler that keeps itself) must not hold the loop.
constexpr int MaxRoundsPerServe = 16;

void DrainEventFd(int fd)
{
    std::uint64_t count = 0;
    // One read takes the whole count and resets it to zero; the next fails because the descriptor
    // does not block, which ends the loop.
    while (read(fd, &count, sizeof count) > 0) { }
}

} // namespace

TGlibContextPump::TGlibContextPump(GMainContext* context)
    : FContext(g_main_context_ref(context))
    , FOwned(g_main_context_acquire(context) != 0)
{
}

TGlibContextPump::~TGlibContextPump()
{
    // The program may end on the helper thread (a display library exiting from the wake
    // call); it cannot wait for itself.
    if (FHelper.joinable() && FHelper.get_id() == std::this_thread::get_id())
        FHelper.detach();
    if (FHelper.joinable()) {
        {
            const std::lock_guard lock(FMutex);
            FQuit = true;
        }
        // The helper may be in poll or waiting on FChanged, so both are woken. The descriptor is
        // closed only after the join, since the helper polls it until then.
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(FInterrupt, &one, sizeof one);
        FChanged.notify_all();
        FHelper.join();
    }
    if (FInterrupt >= 0)
        close(FInterrupt);
    if (FOwned)
        g_main_context_release(FContext);
    g_main_context_unref(FContext);
}

void TGlibContextPump::SetWake(std::function<void()> wake)
{
    // Brings the helper back to idle before the function is replaced.
    Collect();
    {
        const std::lock_guard lock(FMutex);
        FWake = std::move(wake);
    }
    // The helper starts once; later calls only swap the function. It begins to watch at the next
    // ServePending.
    if (FWake && !FHelper.joinable() && FOwned) {
        FInterrupt = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
        if (FInterrupt >= 0)
            FHelper = std::thread([this] { WatchLoop(); });
    }
}

void TGlibContextPump::ServePending()
{
    if (!FOwned)
        return;
    Collect();
    // Each round follows GLib's required order of prepare, query, poll, check and dispatch. A
    // round that dispatches nothing ends the loop.
    for (int round = 0; round < MaxRoundsPerServe; ++round) {
        int timeout = 0;
        Prepare(timeout);
        g_poll(FFds.data(), static_cast<guint>(FFds.size()), 0);
        if (!CheckAndDispatch())
            break;
    }
    Watch();
}

void TGlibContextPump::ServeFor(int timeoutMs)
{
    if (!FOwned)
        return;
    Collect();
    int timeout = 0;
    Prepare(timeout);
    // A negative timeout from GLib means no limit. With timeoutMs 50, -1 and 200 both become 50,
    // while 10 stays 10.
    if (timeout < 0 || timeout > timeoutMs)
        timeout = timeoutMs;
    g_poll(FFds.data(), static_cast<guint>(FFds.size()), timeout);
    CheckAndDispatch();
    ServePending();
}

bool TGlibContextPump::Prepare(int& timeoutMs)
{
    const bool ready = g_main_context_prepare(FContext, &FPriority) != 0;
    if (FFds.empty())
        FFds.resize(8);
    for (;;) {
        const gint count = g_main_context_query(
            FContext, FPriority, &timeoutMs, FFds.data(), static_cast<gint>(FFds.size()));
        // GLib returns the count it needs even when the array is too small: with 8 slots and 11
        // descriptors, the array grows to 11 and the query runs again.
        if (static_cast<std::size_t>(count) <= FFds.size()) {
            FFds.resize(static_cast<std::size_t>(count));
            break;
        }
        FFds.resize(static_cast<std::size_t>(count));
    }
    FTimeout = timeoutMs;
    return ready;
}

bool TGlibContextPump::CheckAndDispatch()
{
    if (g_main_context_check(FContext, FPriority, FFds.data(), static_cast<gint>(FFds.size())) == 0)
        return false;
    g_main_context_dispatch(FContext);
    return true;
}

void TGlibContextPump::Collect()
{
    std::unique_lock lock(FMutex);
    // Idle means no prepared round is outstanding, so there is nothing to check.
    if (FWatch == TWatch::wIdle)
        return;
    if (FWatch == TWatch::wWatching) {
        const std::uint64_t one = 1;
        [[maybe_unused]] const ssize_t written = write(FInterrupt, &one, sizeof one);
        FChanged.wait(lock, [this] { return FWatch == TWatch::wDone; });
    }
    // Set to idle and unlocked before dispatching, because a handler may call back into this pump
    // and the mutex is not recursive.
    FWatch = TWatch::wIdle;
    lock.unlock();
    // A count left in the descriptor would end the helper's next poll at once.
    DrainEventFd(FInterrupt);
    CheckAndDispatch();
}

void TGlibContextPump::Watch()
{
    if (!FHelper.joinable())
        return;
    // The descriptors stay prepared from the last round; the helper waits on them.
    int timeout = 0;
    // In this branch FWake runs on the serving thread, not on the helper.
    if (Prepare(timeout) || timeout == 0) {
        // Still ready after the last round: come back on the next turn at once.
        FWatch = TWatch::wDone;
        if (FWake)
            FWake();
        return;
    }
    {
        // Changing the state under the lock also hands FFds and FTimeout to the helper.
        const std::lock_guard lock(FMutex);
        FWatch = TWatch::wWatching;
    }
    FChanged.notify_all();
}

void TGlibContextPump::WatchLoop()
{
    std::vector<pollfd> fds;
    for (;;) {
        int timeout = -1;
        {
            std::unique_lock lock(FMutex);
            FChanged.wait(lock, [this] { return FQuit || FWatch == TWatch::wWatching; });
            if (FQuit)
                return;
            // While watching, the serving thread leaves FFds alone.
            fds.clear();
            for (const GPollFD& fd : FFds)
                fds.push_back({ fd.fd, static_cast<short>(fd.events), 0 });
            // Added last, so that the entries before it keep the same indexes as FFds when the
            // results are copied back.
            fds.push_back({ FInterrupt, POLLIN, 0 });
            timeout = FTimeout;
        }
        int result = 0;
        do
            result = poll(fds.data(), fds.size(), timeout);
        while (result < 0 && errno == EINTR);
        // An interrupted wait needs no wake, as the serving thread is already in Collect. An
        // expired timeout does wake it, because a timer source may be due.
        const bool interrupted = (fds.back().revents & POLLIN) != 0;
        {
            const std::lock_guard lock(FMutex);
            if (FQuit)
                return;
            // Collect passes these results to GLib's check, so the serving thread need not poll
            // again.
            for (std::size_t i = 0; i < FFds.size(); ++i)
                FFds[i].revents = static_cast<gushort>(fds[i].revents);
            // FWake is called below with FMutex held, so it must not call a method that locks it.
            FWatch = TWatch::wDone;
            // Under the lock, so that SetWake cannot change it meanwhile.
            if (!interrupted && FWake)
                FWake();
        }
        FChanged.notify_all();
    }
}

} // namespace Lumento
