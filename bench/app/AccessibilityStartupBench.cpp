// SPDX-License-Identifier: MIT
// What the accessibility bridge adds to start-up, on a running accessibility bus: the demo
// to its first frame with the bridge on and off (NO_AT_BRIDGE=1), and the bridge's own
// start inside a fresh process, up to a form like the demo's published.
// Needs a display and a bus:  tests/support/with-accessibility-bus.sh xvfb-run -a <this program>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>

#include "FirstFrame.h"
#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TText.h"

using namespace Lumento;

namespace {

long long MonotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec;
}

// The difference of the two medians is the bridge's cost before the first frame.
void BM_FirstFrameAccessibility(benchmark::State& state, bool bridge)
{
    if (!TAccessibility::BusRuns()) {
        state.SkipWithError("needs an accessibility bus: see the top of this file");
        return;
    }
    if (bridge)
        unsetenv("NO_AT_BRIDGE");
    else
        setenv("NO_AT_BRIDGE", "1", 1);
    Bench::MeasureFirstFrame(state, LUMENTO_DEMO_START_PROGRAM, LUMENTO_DEMO_DIR);
    unsetenv("NO_AT_BRIDGE");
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

// The bridge starts once per process, so each repetition forks: from before
// TAccessibility::Start to a form of 18 buttons and two labels published. With
// NO_AT_BRIDGE=1 it is the cost of finding that the bridge is off.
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
                TControl* control // owned by the form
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
        const bool readOk = read(result[0], &elapsed, sizeof elapsed) == sizeof elapsed;
        close(result[0]);
        int status = 0;
        waitpid(child, &status, 0);
        if (!readOk || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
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

} // namespace
