// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/TWorkInFlight.h"

namespace Lumento {

// Counts running work under a lock and mirrors "more than none" in an atomic flag, so that
// AwaitNone can return without locking. Each Begin needs one End, or waiters stay blocked.
void TWorkInFlight::Begin()
{
    const std::scoped_lock lock(FLock);
    ++FRunning;
    FAnyRunning.store(true, std::memory_order_release);
}

void TWorkInFlight::End()
{
    {
        const std::scoped_lock lock(FLock);
        --FRunning;
        FAnyRunning.store(FRunning > 0, std::memory_order_release);
    }
    FEnded.notify_all();
}

void TWorkInFlight::AwaitNone()
{
    if (!AnyRunning())
        return;
    std::unique_lock lock(FLock);
    FEnded.wait(lock, [this] { return FRunning == 0; });
}

} // namespace Lumento
