// SPDX-License-Identifier: MIT
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Work running on threads of its own, counted, so that code that must not overlap it
// can wait for its end. Waiting costs one atomic load while nothing runs.
class LUMENTO_EXPORT TWorkInFlight {
public:
    void Begin();
    void End();
    [[nodiscard]] bool AnyRunning() const { return FAnyRunning.load(std::memory_order_acquire); }
    // Returns once no work counted here runs.
    void AwaitNone();

private:
    std::mutex FLock;
    std::condition_variable FEnded;
    int FRunning = 0; // under FLock
    std::atomic<bool> FAnyRunning { false };
};

} // namespace Lumento
