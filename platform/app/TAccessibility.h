// SPDX-License-Identifier: MIT
#pragma once
// The program's link to the desktop's accessibility bus (AT-SPI), through ATK and its
// bridge. It starts only when the bus is already running; with none, nothing is loaded,
// started or printed. Everything runs on the user-interface thread: the bus is served
// from the program's own loop (ServePending each turn), and a helper thread only wakes
// that loop when bus traffic arrives while it sleeps.
#include "lumento/platform/rtl/Export.h"
#include <functional>

namespace Lumento {

class LUMENTO_EXPORT TAccessibility {
public:
    // Connects once, when a bus runs; every later call gives the first answer. NO_AT_BRIDGE=1
    // in the environment keeps it off.
    static bool Start();
    [[nodiscard]] static bool Active();
    // Whether an accessibility bus runs now, asked without starting one.
    [[nodiscard]] static bool BusRuns();

    // Runs on another thread when bus traffic waits while the loop sleeps: it should
    // make the loop come round and call ServePending.
    static void SetWake(std::function<void()> wake);
    // The wake for an SDL event loop: bus traffic that arrives while the loop waits comes
    // in as an SDL event of its own type, which the loop hands on like any other.
    static void WakeWithSdlEvents();
    // Handles the bus traffic waiting now; never waits.
    static void ServePending();
    // Waits up to timeoutMs for bus traffic and handles it (for loops that have nothing
    // else to wait on, such as tests).
    static void ServeFor(int timeoutMs);
};

} // namespace Lumento
