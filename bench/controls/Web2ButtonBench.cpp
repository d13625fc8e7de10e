// SPDX-License-Identifier: MIT
// Rebuilding the faces, and one state change as the screen sees it.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <cmath>
#include <cstdint>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/graphics/GraphicsSettings.h"
#include "lumento/platform/ui/TForm.h"

using namespace Lumento;

namespace {

// A button on a form at a display scale (in hundredths), rebuilt in full as a property
// write rebuilds it: the library's own class, so the rebuild takes the path a real one
// takes (its faces are its own: no other button holds faces of its look to share).
template<typename TButtonClass> void BM_RebuildFaces(benchmark::State& state)
{
    TForm form(nullptr);
    form.SetDisplayScale(static_cast<float>(state.range(2)) / 100);
    TButtonClass button(nullptr); // leaves the form before the form goes
    button.SetParent(&form);
    button.SetSize(static_cast<float>(state.range(0)), static_cast<float>(state.range(1)));
    for (auto _ : state)
        button.SetColor(button.Color()); // each writer rebuilds, also with the same value
    state.SetLabel(std::to_string(state.range(0)) + "x" + std::to_string(state.range(1)) + " @"
        + std::to_string(state.range(2)) + "%");
}
BENCHMARK(BM_RebuildFaces<TWeb2Button>)
    ->Args({ 121, 33, 100 })
    ->Args({ 121, 33, 200 })
    ->Args({ 242, 66, 100 })
    ->Args({ 484, 132, 100 })
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RebuildFaces<TWeb2TabButton>)
    ->Args({ 121, 33, 100 })
    ->Args({ 121, 33, 200 })
    ->Args({ 484, 132, 100 })
    ->Unit(benchmark::kMicrosecond);

// One rebuild by the painter (mask, both layers, three faces) at a size in units and a
// device scale, for the plain and the tab style. The device area grows with the square of
// the scale: at scale 2 a rebuild may cost up to four times as much as at scale 1.
void BM_PaintGlossyFaces(benchmark::State& state)
{
    const float width = static_cast<float>(state.range(0));
    const float height = static_cast<float>(state.range(1));
    const float scale = static_cast<float>(state.range(2)) / 100;
    const bool tab = state.range(3) != 0;
    const TGlossyStyle style = tab ? TabStyle(TGlossyStyle {}, TSide::sdTop) : TGlossyStyle {};
    const TGlossyPainter painter(style, TFaceGeometry { width, height, scale });
    for (auto _ : state)
        benchmark::DoNotOptimize(painter.PaintFaces());
    const double devicePixels = std::floor(width * scale) * std::floor(height * scale);
    state.counters["device_px"] = devicePixels;
    state.counters["ns_per_px"] = benchmark::Counter(
        devicePixels, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.SetLabel(std::string(tab ? "tab " : "button ") + std::to_string(state.range(0)) + "x"
        + std::to_string(state.range(1)) + " @" + std::to_string(state.range(2)) + "%");
}
BENCHMARK(BM_PaintGlossyFaces)
    ->ArgsProduct({ { 121 }, { 33 }, { 100, 200 }, { 0, 1 } })
    ->Args({ 242, 66, 100, 0 }) // the device area of 121 x 33 at scale 2
    ->Unit(benchmark::kMicrosecond);

// The floor to compare with: the same six bitmaps painted with Cairo directly (circular
// corners of radius 12, all sides), with the same per-pixel mask pass.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double r)
{
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
    cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
    cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
    cairo_arc(cr, x + r, y + r, r, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
}

void MaskAlpha(cairo_surface_t* target, cairo_surface_t* mask)
{
    cairo_surface_flush(target);
    auto* t = cairo_image_surface_get_data(target);
    const auto* m = cairo_image_surface_get_data(mask);
    const int count = cairo_image_surface_get_stride(target) / 4 * cairo_image_surface_get_height(target);
    for (int i = 0; i < count; ++i) {
        std::uint32_t& p = reinterpret_cast<std::uint32_t*>(t)[i];
        const std::uint32_t red = (reinterpret_cast<const std::uint32_t*>(m)[i] >> 16) & 0xFF;
        p = (p & 0xFFFFFF) | (((p >> 24) * red / 255) << 24);
    }
    cairo_surface_mark_dirty(target);
}

void BM_CairoSketchOfTheSixBitmaps(benchmark::State& state)
{
    const int w = static_cast<int>(state.range(0));
    const int h = static_cast<int>(state.range(1));
    cairo_surface_t* s[6];
    for (auto& surface : s)
        surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    cairo_surface_t *mask = s[0], *light = s[1], *background = s[2];
    for (auto _ : state) {
        cairo_t* cr = cairo_create(mask);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_paint(cr);
        cairo_set_source_rgb(cr, 1, 0, 0);
        RoundedRect(cr, 0, 0, w, h, 12);
        cairo_fill(cr);
        cairo_destroy(cr);
        cr = cairo_create(light);
        cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        cairo_save(cr);
        cairo_translate(cr, 0.275 * w, 0.05 * h);
        cairo_scale(cr, 0.825 * w, 0.55 * h);
        cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
        cairo_restore(cr);
        cairo_set_source_rgba(cr, 1, 1, 1, 80 / 255.0);
        cairo_fill(cr);
        cairo_destroy(cr);
        cr = cairo_create(background);
        cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, h);
        cairo_pattern_add_color_stop_rgb(gradient, 0, 178 / 255.0, 1, 1);
        cairo_pattern_add_color_stop_rgb(gradient, 1, 127 / 255.0, 224 / 255.0, 248 / 255.0);
        cairo_set_source(cr, gradient);
        RoundedRect(cr, 0, 0, w, h, 12);
        cairo_fill(cr);
        cairo_pattern_destroy(gradient);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.75);
        cairo_set_line_width(cr, 1);
        RoundedRect(cr, 0, 0, w, h, 12);
        cairo_stroke(cr);
        cairo_destroy(cr);
        for (int face = 3; face < 6; ++face) {
            cr = cairo_create(s[face]);
            cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
            cairo_paint(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
            cairo_set_source_surface(cr, background, 0, 0);
            cairo_paint(cr);
            cairo_set_source_surface(cr, light, 0, 0);
            cairo_paint(cr);
            if (face > 3) {
                cairo_set_source_rgba(cr, 1, 1, 1, 0.25);
                RoundedRect(cr, 0, 0, w, h, 12);
                cairo_fill(cr);
                cairo_set_line_width(cr, 1);
                cairo_set_source_rgb(cr, 25 / 255.0, 122 / 255.0, 146 / 255.0);
                RoundedRect(cr, 0, 0, w, h, 12);
                cairo_stroke(cr);
                cairo_set_source_rgb(cr, 1, 1, 1);
                RoundedRect(cr, 1, 1, w - 2, h - 2, 12);
                cairo_stroke(cr);
            }
            cairo_destroy(cr);
            MaskAlpha(s[face], mask);
        }
    }
    for (auto& surface : s)
        cairo_surface_destroy(surface);
    state.SetLabel(std::to_string(w) + "x" + std::to_string(h));
}
BENCHMARK(BM_CairoSketchOfTheSixBitmaps)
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
