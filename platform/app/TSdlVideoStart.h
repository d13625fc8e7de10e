// SPDX-License-Identifier: MIT
#pragma once
// SDL's video started on a thread of its own, so that the forms can be built while SDL
// connects to the display (most of that time SDL waits: for the display, for the
// message bus's helper program, for its input method).
#include <exception>
#include <memory>
#include <thread>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TSdlVideo;

class LUMENTO_EXPORT TSdlVideoStart {
public:
    // Starts SDL's video aside when it is known beforehand to find a display: an X
    // display answers and neither a video driver by name nor Wayland is asked for.
    // Otherwise Take starts it on the calling thread, raising EDisplayError as
    // TSdlVideo does.
    TSdlVideoStart();
    // Waits for a start still running.
    ~TSdlVideoStart();
    TSdlVideoStart(const TSdlVideoStart&) = delete;
    TSdlVideoStart& operator=(const TSdlVideoStart&) = delete;

    // Whether SDL is being started on a thread of its own (Take then waits for it).
    [[nodiscard]] bool StartedAside() const;
    // Waits for the start, or starts it, and hands over the video once; raises what
    // starting it raised. Called on the thread that made the object, as the destructor is.
    [[nodiscard]] std::unique_ptr<TSdlVideo> Take();

    // Returns once no start is running on another thread. Code that calls SDL outside
    // the application's own sequence (a message box) calls it first.
    static void AwaitStarts();

private:
    struct TAside;

    void Join();

    std::unique_ptr<TSdlVideo> FVideo;
    std::exception_ptr FError;
    std::unique_ptr<TAside> FAside; // while a start runs aside
    std::thread FStarter;
    bool FTaken = false;
};

} // namespace Lumento
