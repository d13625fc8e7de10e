// SPDX-License-Identifier: MIT
// Start-up of the demo against a floor program of ours, side by side: each repetition
// spawns the program and measures from just before the spawn to the first frame it
// presents (both on SDL's software path). Also the peak RSS of each program and the heap
// bytes one button holds.
//
// The start-up benchmarks need a display:  xvfb-run -a -s "-screen 0 1024x768x24" <this program>
// The accessibility benchmarks need an accessibility bus as well:
//   tests/support/with-accessibility-bus.sh xvfb-run -a <this program>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TText.h"

extern char** environ;

using namespace Lumento;

namespace {

struct TFirstFrame {
    double Seconds = 0; // from before the spawn to the first present
    long PeakRssKiB = 0;
};

long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// Runs the program in the demo's folder (where its picture is) until it exits.
TFirstFrame RunToFirstFrame(const char* program)
{
    int output[2];
    if (pipe2(output, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_addchdir_np(&actions, LUMENTO_DEMO_DIR);
    char* argv[] = { const_cast<char*>(program), nullptr };
    pid_t child = 0;
    const long long start = MonotonicNanoseconds();
    const int spawned = posix_spawn(&child, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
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
    wait4(child, &status, 0, &usage);
    long long presented = 0;
    if (std::sscanf(text.c_str(), "presented %lld", &presented) != 1 || !WIFEXITED(status)
        || WEXITSTATUS(status) != 0)
        throw std::runtime_error(std::string(program) + " presented no frame");
    return { static_cast<double>(presented - start) / 1e9, usage.ru_maxrss };
}

bool HaveDisplay()
{
    const char* x = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x != nullptr && *x != '\0') || (wayland != nullptr && *wayland != '\0');
}

void BM_FirstFrame(benchmark::State& state, const char* program)
{
    if (!HaveDisplay()) {
        state.SkipWithError("needs a display: run it under xvfb-run -a -s \"-screen 0 1024x768x24\"");
        return;
    }
    TFirstFrame run;
    for (auto _ : state) {
        try {
            run = RunToFirstFrame(program);
        } catch (const std::exception& e) {
            state.SkipWithError(e.what());
            return;
        }
        state.SetIterationTime(run.Seconds);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(run.PeakRssKiB) / 1024.0;
}
BENCHMARK_CAPTURE(BM_FirstFrame, floor, LUMENTO_FLOOR_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);
BENCHMARK_CAPTURE(BM_FirstFrame, demo, LUMENTO_DEMO_START_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);

// The demo's start-up with its accessibility bridge on and off (NO_AT_BRIDGE=1), on the
// same running bus: the difference of the medians is the bridge's cost before the first
// frame.
void BM_FirstFrameAccessibility(benchmark::State& state, bool bridge)
{
    if (!HaveDisplay() || !TAccessibility::BusRuns()) {
        state.SkipWithError("needs a display and an accessibility bus: see the top of this file");
        return;
    }
    TFirstFrame run;
    for (auto _ : state) {
        if (!bridge)
            setenv("NO_AT_BRIDGE", "1", 1);
        try {
            run = RunToFirstFrame(LUMENTO_DEMO_START_PROGRAM);
        } catch (const std::exception& e) {
            unsetenv("NO_AT_BRIDGE");
            state.SkipWithError(e.what());
            return;
        }
        unsetenv("NO_AT_BRIDGE");
        state.SetIterationTime(run.Seconds);
    }
}
BENCHMARK_CAPTURE(BM_FirstFrameAccessibility, bridge_on, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);
BENCHMARK_CAPTURE(BM_FirstFrameAccessibility, bridge_off, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);

// The bridge's own start, timed inside a fresh process each repetition (the bridge starts
// once per process): from before TAccessibility::Start to a form of 18 buttons and two
// labels published, like the demo's. With NO_AT_BRIDGE=1 it is the cost of finding that
// the bridge is off.
void BM_AccessibilityStart(benchmark::State& state, bool bridge)
{
    if (!TAccessibility::BusRuns()) {
        state.SkipWithError("needs an accessibility bus: see the top of this file");
        return;
    }
    for (auto _ : state) {
        int result[2];
        if (pipe2(result, O_CLOEXEC) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        const pid_t child = fork();
        if (child == 0) {
            if (!bridge)
                setenv("NO_AT_BRIDGE", "1", 1);
            TForm form(nullptr);
            form.SetCaption("Lumento Web2Button Demo");
            for (int i = 0; i < 20; ++i) {
                TControl* control
                    = i < 2 ? static_cast<TControl*>(new TText(&form)) : new TWeb2TabButton(&form);
                control->SetParent(&form);
                control->SetBounds(static_cast<float>(i % 4) * 130, static_cast<float>(i / 4) * 40, 125, 30);
            }
            TOffscreenWindow window(form);
            window.Show();
            const long long start = MonotonicNanoseconds();
            const bool published = TAccessibility::Start() && window.PublishAccessible();
            const long long elapsed = MonotonicNanoseconds() - start;
            const bool written
                = published == bridge && write(result[1], &elapsed, sizeof elapsed) == sizeof elapsed;
            _exit(written ? 0 : 1);
        }
        close(result[1]);
        long long elapsed = 0;
        const bool read_ok = read(result[0], &elapsed, sizeof elapsed) == sizeof elapsed;
        close(result[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!read_ok || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(
                bridge ? "the bridge did not start" : "the bridge started although switched off");
            return;
        }
        state.SetIterationTime(static_cast<double>(elapsed) / 1e9);
    }
}
BENCHMARK_CAPTURE(BM_AccessibilityStart, bridge_on, true)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);
BENCHMARK_CAPTURE(BM_AccessibilityStart, bridge_off, false)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(21);

std::size_t HeapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// Heap held by one button once it is shown: its faces, layers, mask and its style.
template<class TButton> void BM_BytesPerButton(benchmark::State& state, float width, float height)
{
    constexpr int Count = 40;
    double perButton = 0;
    for (auto _ : state) {
        TForm form(nullptr);
        form.SetClientWidth(800);
        form.SetClientHeight(600);
        form.PaintAll(); // the back buffer is the form's, not the buttons'
        const std::size_t before = HeapInUse();
        for (int i = 0; i < Count; ++i) {
            auto* button = new TButton(&form); // owned by the form
            button->SetParent(&form);
            button->SetBounds(static_cast<float>(i % 5) * 130, static_cast<float>(i / 5) * 40, width, height);
            button->SetText("Button");
        }
        form.PaintAll();
        perButton = static_cast<double>(HeapInUse() - before) / Count;
    }
    state.counters["bytes_per_button"] = perButton;
}
void BM_BytesPerWeb2Button(benchmark::State& state)
{
    BM_BytesPerButton<TWeb2Button>(state, 121, 33);
}
void BM_BytesPerTabButton(benchmark::State& state)
{
    BM_BytesPerButton<TWeb2TabButton>(state, 125, 30);
}
BENCHMARK(BM_BytesPerWeb2Button)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesPerTabButton)->Iterations(3)->Unit(benchmark::kMillisecond);

// Prints the ratio of the two start-up medians after the usual table.
class TRatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs)
            if (run.aggregate_name == "median")
                FMedians[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        const auto floor = FMedians.find("BM_FirstFrame/floor/iterations:1/repeats:21/manual_time");
        const auto demo = FMedians.find("BM_FirstFrame/demo/iterations:1/repeats:21/manual_time");
        if (floor != FMedians.end() && demo != FMedians.end() && floor->second > 0)
            std::printf("first frame, medians: demo %.1f ms, floor %.1f ms, ratio %.2f\n", demo->second,
                floor->second, demo->second / floor->second);
        const auto on
            = FMedians.find("BM_FirstFrameAccessibility/bridge_on/iterations:1/repeats:21/manual_time");
        const auto off
            = FMedians.find("BM_FirstFrameAccessibility/bridge_off/iterations:1/repeats:21/manual_time");
        if (on != FMedians.end() && off != FMedians.end())
            std::printf("first frame with an accessibility bus, medians: bridge on %.1f ms, off %.1f ms, "
                        "cost %.1f ms\n",
                on->second, off->second, on->second - off->second);
    }

private:
    std::map<std::string, double> FMedians;
};

} // namespace

int main(int argc, char** argv)
{
    // Repetitions of the two programs alternate, so that both meet the same machine load.
    std::vector<char*> arguments(argv, argv + argc);
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    arguments.insert(arguments.begin() + 1, interleave.data());
    int count = static_cast<int>(arguments.size());
    benchmark::Initialize(&count, arguments.data());
    TRatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
