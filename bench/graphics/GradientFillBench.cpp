// SPDX-License-Identifier: MIT
// A rounded gradient fill the size of a button face: through the canvas (which paints
// the gradient into a picture first) against Cairo's own gradient source, at scales 1
// and 2.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {
namespace {

constexpr float FaceWidth = 121;
constexpr float FaceHeight = 33;

float ScaleOf(const benchmark::State& state)
{
    return static_cast<float>(state.range(0)) / 100.0f;
}

void BM_CanvasGradientFill(benchmark::State& state)
{
    TBitmap face;
    face.SetUnitSize(FaceWidth, FaceHeight, ScaleOf(state));
    TCanvas& canvas = face.Canvas();
    for (auto _ : state) {
        const TCanvasScene scene(canvas);
        canvas.Fill().SetKind(TBrushKind::bkGradient);
        canvas.Fill().Gradient().Color = 0xFFB2FFFF;
        canvas.Fill().Gradient().Color1 = 0xFF7FE0F8;
        canvas.FillRect({ 0, 0, FaceWidth, FaceHeight }, 12, 12, AllCorners, 1);
    }
}
BENCHMARK(BM_CanvasGradientFill)->Arg(100)->Arg(200);

// The same shape filled straight from a gradient source.
void BM_CairoGradientSource(benchmark::State& state)
{
    TBitmap face;
    face.SetUnitSize(FaceWidth, FaceHeight, ScaleOf(state));
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 0, FaceHeight);
    cairo_pattern_add_color_stop_rgb(gradient, 0, 0xB2 / 255.0, 1, 1);
    cairo_pattern_add_color_stop_rgb(gradient, 1, 0x7F / 255.0, 0xE0 / 255.0, 0xF8 / 255.0);
    for (auto _ : state) {
        cairo_t* cr = cairo_create(face.Surface());
        cairo_set_source(cr, gradient);
        const double r = 12, k = 0.55228474983079339840 * r, w = FaceWidth, h = FaceHeight;
        cairo_move_to(cr, r, 0);
        cairo_line_to(cr, w - r, 0);
        cairo_curve_to(cr, w - r + k, 0, w, r - k, w, r);
        cairo_line_to(cr, w, h - r);
        cairo_curve_to(cr, w, h - r + k, w - r + k, h, w - r, h);
        cairo_line_to(cr, r, h);
        cairo_curve_to(cr, r - k, h, 0, h - r + k, 0, h - r);
        cairo_line_to(cr, 0, r);
        cairo_curve_to(cr, 0, r - k, r - k, 0, r, 0);
        cairo_fill(cr);
        cairo_destroy(cr);
        cairo_surface_flush(face.Surface());
    }
    cairo_pattern_destroy(gradient);
}
BENCHMARK(BM_CairoGradientSource)->Arg(100)->Arg(200);

} // namespace
} // namespace Lumento
