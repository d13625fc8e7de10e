// SPDX-License-Identifier: MIT
#include "FirstFrame.h"

#include <X11/Xlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <stdexcept>
#include <string>

// Starts a program with its standard output on a pipe, reads the moment of its first frame from
// there and subtracts the moment taken just before the start. MeasureFirstFrame first makes sure
// that a display is held, then hands each result to the benchmark as manual time. A failed run
// arrives as an exception and becomes a skipped benchmark.
extern char** environ;

namespace Lumento::Bench {
namespace {

// CLOCK_MONOTONIC is shared by all processes, so this value can be compared with the one the child
// prints.
long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

struct TDisplayCloser {
    void operator()(Display* display) const { XCloseDisplay(display); }
};

// Opened once, closed by the static destructors at exit; nullptr without an X display.
Display* HeldDisplay()
{
    static const std::unique_ptr<Display, TDisplayCloser> held(XOpenDisplay(nullptr));
    return held.get();
}

} // namespace

TFirstFrame RunToFirstFrame(const char* program, const char* folder)
{
    int output[2];
    // Close-on-exec keeps both pipe ends out of the started program; the copy that dup2 makes on
    // its standard output stays open.
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, folder);
    char* argv[] = { const_cast<char*>(program), nullptr };
    pid_t child = 0;
    const long long start = MonotonicNanoseconds();
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // While this process held the write end, the read loop below would never see the end of the
    // output.
    close(output[1]);
    if (spawned != 0) {
        close(output[0]);
        throw std::runtime_error(std::string("cannot start ") + program);
    }
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(output[0]);
    int status = 0;
    rusage usage {};
    // wait4 reaps the child and reports the resource usage of that child alone.
    wait4(child, &status, 0, &usage);
    long long presented = 0;
    if (std::sscanf(text.c_str(), "presented %lld", &presented) != 1 || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " presented no frame");
    // Example: a start at 5000000000 and a frame at 5120000000 give 0.12 seconds.
    return { static_cast<double>(presented - start) / 1e9, usage.ru_maxrss };
}

void MeasureFirstFrame(benchmark::State& state, const char* program, const char* folder)
{
    if (HeldDisplay() == nullptr) {
        state.SkipWithError("needs an X display: run it under xvfb-run -a -s \"-screen 0 1024x768x24\"");
        return;
    }
    TFirstFrame run;
    for (auto _ : state) {
        try {
            run = RunToFirstFrame(program, folder);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(run.Seconds);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(run.PeakRssKiB) / 1024.0;
}

} // namespace Lumento::Bench
