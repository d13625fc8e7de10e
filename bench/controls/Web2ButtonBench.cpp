// Rebuilding the faces, and one state change as the screen sees it.
#include <benchmark/benchmark.h>

#include "Lumento.Web2Button.h"
#include "platform/graphics/GraphicsSettings.h"
#include "platform/ui/TForm.h"

using namespace Lumento;

namespace {

template<typename TButtonClass> class TRebuildable : public TButtonClass {
public:
    using TButtonClass::RebuildFaces;
    using TButtonClass::TButtonClass;
};

template<typename TButtonClass> void BM_RebuildFaces(benchmark::State& state)
{
    TRebuildable<TButtonClass> button(nullptr);
    button.SetSize(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    for (auto _ : state)
        button.RebuildFaces();
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)));
}
BENCHMARK(BM_RebuildFaces<TWeb2Button>)->Args({ 121, 33 })->Args({ 484, 132 })->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildFaces<TWeb2TabButton>)
    ->Args({ 121, 33 })
    ->Args({ 484, 132 })
    ->Unit(benchmark::kMicrosecond);

// The pointer enters or leaves a 121 x 33 button with a caption: the face is copied to
// the style's image and the button's rectangle is repainted into the back buffer.
void BM_StateChange(benchmark::State& state)
{
    const bool savedSwitch = GlobalCopyBitmapsThroughPng;
    GlobalCopyBitmapsThroughPng = state.range(0) != 0;
    TForm form(nullptr);
    form.SetClientWidth(597);
    form.SetClientHeight(438);
    auto* button = new TWeb2Button(&form);
    button->SetParent(&form);
    button->SetBounds(40, 80, 121, 33);
    button->SetText("Apple");
    form.PaintAll();
    bool inside = false;
    for (auto _ : state) {
        inside = !inside;
        form.DispatchMouseMove(inside ? 100.0f : 300.0f, inside ? 96.0f : 300.0f, {});
        benchmark::DoNotOptimize(form.PaintDirty());
    }
    GlobalCopyBitmapsThroughPng = savedSwitch;
    state.SetLabel(state.range(0) != 0 ? "through PNG" : "assigned");
}
BENCHMARK(BM_StateChange)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace
