// SPDX-License-Identifier: MIT
#pragma once
// Serves a GLib main context from a loop that is not GLib's own. Sources are dispatched
// only on the thread that serves; while that thread sleeps in its own loop, a helper
// thread waits on the context's descriptors and calls the wake function, so that the
// loop comes back and serves. Nothing polls on a timer.
#include <glib.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Lumento {

class TGlibContextPump {
public:
    // Acquires the context for the calling thread (the one that serves it).
    explicit TGlibContextPump(GMainContext* context);
    ~TGlibContextPump();
    TGlibContextPump(const TGlibContextPump&) = delete;
    TGlibContextPump& operator=(const TGlibContextPump&) = delete;

    // False when another thread owns the context: it serves it, not this pump.
    [[nodiscard]] bool Owned() const { return FOwned; }

    // Runs on the helper thread when the context has work while nobody serves it. With
    // none set, the context is served only by ServePending and ServeFor.
    void SetWake(std::function<void()> wake);
    // Dispatches whatever is ready, never waits, then leaves the helper watching.
    void ServePending();
    // Waits up to timeoutMs on this thread for work, dispatches it, then as ServePending.
    void ServeFor(int timeoutMs);

private:
    enum class TWatch { wIdle, wWatching, wDone };

    // Takes the descriptors back from the helper (interrupting its wait) and dispatches
    // what they report.
    void Collect();
    // Prepares and queries the context; true when something is ready at once.
    bool Prepare(int& timeoutMs);
    // True when something was dispatched.
    bool CheckAndDispatch();
    void Watch();
    void WatchLoop();

    GMainContext* FContext;
    bool FOwned = false;
    std::function<void()> FWake;
    std::vector<GPollFD> FFds;
    int FPriority = 0;
    int FTimeout = -1;
    int FInterrupt = -1; // an eventfd that ends the helper's wait
    std::mutex FMutex;
    std::condition_variable FChanged;
    TWatch FWatch = TWatch::wIdle;
    bool FQuit = false;
    std::thread FHelper;
};

} // namespace Lumento
