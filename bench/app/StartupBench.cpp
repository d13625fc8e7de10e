// SPDX-License-Identifier: MIT
// Start-up of the demo against a floor program of ours: each repetition starts the
// program and measures from just before the start to the first frame the X server has
// from it (both on SDL's software path, whose present ends in a round trip). Also the
// heap bytes one shown button holds.
//
// The start-up benchmarks need an X display:  xvfb-run -a -s "-screen 0 1024x768x24" <program>
#include <benchmark/benchmark.h>

#include "FirstFrame.h"
#include "HeapInUse.h"
#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/ui/TForm.h"

using namespace Lumento;

namespace {

void BM_FirstFrame(benchmark::State& state, const char* program)
{
    Bench::MeasureFirstFrame(state, program, LUMENTO_DEMO_DIR);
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

// Heap held by one button once it is shown: its faces, layers, mask and its style. Buttons
// of one look share their faces; with distinct colours each holds its own.
template<class TButton>
void BM_BytesPerButton(benchmark::State& state, float width, float height, bool distinct = false)
{
    constexpr int Count = 40;
    double perButton = 0;
    for (auto _ : state) {
        TForm form(nullptr);
        form.SetClientWidth(800);
        form.SetClientHeight(600);
        form.PaintAll(); // the back buffer is the form's, not the buttons'
        const std::size_t before = Bench::HeapInUse();
        for (int i = 0; i < Count; ++i) {
            auto* button = new TButton(&form); // owned by the form
            button->SetParent(&form);
            button->SetBounds(static_cast<float>(i % 5) * 130, static_cast<float>(i / 5) * 40, width, height);
            button->SetText("Button");
            if (distinct)
                button->SetColor(0xFF000000u | static_cast<TAlphaColor>(0x10305 * (i + 1)));
        }
        form.PaintAll();
        perButton = static_cast<double>(Bench::HeapInUse() - before) / Count;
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
void BM_BytesPerDistinctWeb2Button(benchmark::State& state)
{
    BM_BytesPerButton<TWeb2Button>(state, 121, 33, true);
}
BENCHMARK(BM_BytesPerWeb2Button)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesPerDistinctWeb2Button)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BytesPerTabButton)->Iterations(3)->Unit(benchmark::kMillisecond);

} // namespace
