// SPDX-License-Identifier: MIT
// Gradient fills go through a picture of the reached pixels; the pixels must be the ones
// a gradient source gives, at every scale, offset and clip.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cmath>

#include "lumento/platform/graphics/TCanvas.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::AllPixels;

// Paints one vertical two-colour gradient twice, once through the canvas and once with Cairo's own
// source, and requires the two bitmaps to agree exactly. Each row sets a scale, an offset, an
// optional clip and a shape, and both paths apply them in the same order. Both bitmaps are first
// cleared to one colour through a canvas, because the translucent end of the gradient blends with
// what lies below. The scene on the reference's canvas ends with its block before ReferenceFill
// draws on the same surface.
struct TFillCase {
    const char* Why;
    float Scale;
    TPointF Offset;
    TRectF Clip; // empty: none
    TRectF Shape;
    float Radius;
};

// The colours are written alpha first. ReferenceFill spells out the same two as Cairo stops, so a
// change here needs the same change there.
void SetGradient(TBrush& brush)
{
    brush.SetKind(TBrushKind::bkGradient);
    brush.Gradient().Color = 0xFF7FE0F8;
    brush.Gradient().Color1 = 0x808631D3;
}

// The same fill with Cairo's own gradient source: no picture in between.
void ReferenceFill(TBitmap& target, const TFillCase& c)
{
    // No scale is applied here: the surface must already carry the one given to SetUnitSize, or
    // the rows with a scale other than 1 would differ.
    cairo_t* cr = cairo_create(target.Surface());
    // Translating first puts the clip in the shifted coordinates, as on the canvas: with offset
    // (3, 2) a clip starting at (5, 4) begins at (8, 6).
    cairo_translate(cr, c.Offset.X, c.Offset.Y);
    if (!c.Clip.IsEmpty()) {
        cairo_rectangle(cr, c.Clip.Left, c.Clip.Top, c.Clip.Width(), c.Clip.Height());
        cairo_clip(cr);
    }
    // Both ends have the same x, so the colour depends on y alone.
    cairo_pattern_t* gradient = cairo_pattern_create_linear(0, c.Shape.Top, 0, c.Shape.Bottom);
    // Cairo takes straight colours from 0 to 1 with alpha last, so 0xFF7FE0F8 becomes red 0x7F,
    // green 0xE0, blue 0xF8, alpha 1.
    cairo_pattern_add_color_stop_rgba(gradient, 0, 0x7F / 255.0, 0xE0 / 255.0, 0xF8 / 255.0, 1);
    cairo_pattern_add_color_stop_rgba(gradient, 1, 0x86 / 255.0, 0x31 / 255.0, 0xD3 / 255.0, 0x80 / 255.0);
    cairo_pattern_set_extend(gradient, CAIRO_EXTEND_PAD);
    cairo_set_source(cr, gradient);
    // The canvas's rounded outline, built the same way: only the source differs.
    const double r = c.Radius;
    const TRectF& s = c.Shape;
    if (r > 0) {
        // Each control point lies K * r along the tangent from the end of its arc, so that one
        // cubic curve comes close to a quarter circle. With radius 8 that is about 4.42 units.
        constexpr double K = 0.55228474983079339840;
        cairo_move_to(cr, s.Left + r, s.Top);
        cairo_line_to(cr, s.Right - r, s.Top);
        cairo_curve_to(cr, s.Right - r + K * r, s.Top, s.Right, s.Top + r - K * r, s.Right, s.Top + r);
        cairo_line_to(cr, s.Right, s.Bottom - r);
        cairo_curve_to(
            cr, s.Right, s.Bottom - r + K * r, s.Right - r + K * r, s.Bottom, s.Right - r, s.Bottom);
        cairo_line_to(cr, s.Left + r, s.Bottom);
        cairo_curve_to(cr, s.Left + r - K * r, s.Bottom, s.Left, s.Bottom - r + K * r, s.Left, s.Bottom - r);
        cairo_line_to(cr, s.Left, s.Top + r);
        cairo_curve_to(cr, s.Left, s.Top + r - K * r, s.Left + r - K * r, s.Top, s.Left + r, s.Top);
        cairo_close_path(cr);
    } else {
        cairo_rectangle(cr, s.Left, s.Top, s.Width(), s.Height());
    }
    cairo_fill(cr);
    cairo_pattern_destroy(gradient);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(target.Surface());
}

TEST(GradientFillTest, PixelsAreTheGradientSourcesOwn)
{
    const TFillCase cases[] = {
        { "whole bitmap", 1, { 0, 0 }, {}, { 0, 0, 40, 24 }, 0 },
        { "rounded, fractional edges", 1, { 0, 0 }, {}, { 2.5f, 1.25f, 37.75f, 22.5f }, 8 },
        { "translated and clipped", 1, { 3, 2 }, { 5, 4, 20, 15 }, { 0, 0, 30, 18 }, 6 },
        { "beyond the bitmap", 1, { -10, -6 }, {}, { 0, 0, 60, 40 }, 12 },
        { "scale 2", 2, { 0, 0 }, {}, { 1, 1, 39, 23 }, 8 },
        { "scale 1.25, translated", 1.25f, { 1.5f, 0.5f }, {}, { 0, 0, 33, 20 }, 7 },
        { "scale 1.5, clipped", 1.5f, { 0, 0 }, { 3.3f, 2.1f, 30.7f, 19.9f }, { 0, 0, 40, 24 }, 9 },
    };
    for (const TFillCase& c : cases) {
        SCOPED_TRACE(c.Why);
        TBitmap viaCanvas;
        viaCanvas.SetUnitSize(40, 24, c.Scale);
        {
            TCanvas& canvas = viaCanvas.Canvas();
            const TCanvasScene scene(canvas);
            canvas.Clear(0xFF202020);
            canvas.Translate(c.Offset.X, c.Offset.Y);
            if (!c.Clip.IsEmpty())
                canvas.IntersectClip(c.Clip);
            SetGradient(canvas.Fill());
            canvas.FillRect(c.Shape, c.Radius, c.Radius, AllCorners, 1);
        }
        TBitmap reference;
        reference.SetUnitSize(40, 24, c.Scale);
        {
            TCanvas& canvas = reference.Canvas();
            const TCanvasScene scene(canvas);
            canvas.Clear(0xFF202020);
        }
        ReferenceFill(reference, c);
        // There is no tolerance: a difference of one step in one channel fails the row.
        EXPECT_EQ(AllPixels(viaCanvas), AllPixels(reference));
    }
}

} // namespace
} // namespace Lumento
