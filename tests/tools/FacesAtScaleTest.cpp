// SPDX-License-Identifier: MIT
// lumento-faces at a display scale: the caption on the faces is as sharp as Pango draws
// the same text at the same device size.
#include <gtest/gtest.h>

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/ui/TFont.h"
#include "support/BitmapProbe.h"
#include "support/PinnedFonts.h"
#include "tools/common/PaintFaces.h"

namespace Lumento {
namespace {

using Testing::PixelAt;

// How much of each pixel a dark caption covers, 0 to 1, read from the green channel of
// the picture against the same picture without the caption.
struct TCoverage {
    int Width = 0;
    int Height = 0;
    std::vector<double> Values;
};

// Sharpness of a coverage map: the energy of its gradient over its ink and its peak.
// Blurring the same text spreads the ink and lowers the measure; it does not depend on
// the contrast of the text against what is under it.
double Sharpness(const TCoverage& c)
{
    double energy = 0;
    double ink = 0;
    double peak = 0;
    const auto width = static_cast<std::size_t>(c.Width);
    const auto height = static_cast<std::size_t>(c.Height);
    for (std::size_t y = 0; y + 1 < height; ++y) {
        for (std::size_t x = 0; x + 1 < width; ++x) {
            const double v = c.Values[y * width + x];
            const double right = c.Values[y * width + x + 1];
            const double below = c.Values[(y + 1) * width + x];
            energy += (right - v) * (right - v) + (below - v) * (below - v);
            ink += v;
            peak = std::max(peak, v);
        }
    }
    return ink > 0 && peak > 0 ? energy / (ink * peak) : 0;
}

double Ink(const TCoverage& c)
{
    double ink = 0;
    for (const double v : c.Values)
        ink += v;
    return ink;
}

TCoverage CaptionCoverage(TBitmap& withCaption, TBitmap& without)
{
    TCoverage c { withCaption.Width(), withCaption.Height(), {} };
    for (int y = 0; y < c.Height; ++y) {
        for (int x = 0; x < c.Width; ++x) {
            const double under = GreenOf(PixelAt(without, x, y));
            const double over = GreenOf(PixelAt(withCaption, x, y));
            c.Values.push_back(under > 0 ? std::clamp(1 - over / under, 0.0, 1.0) : 0);
        }
    }
    return c;
}

// The caption drawn by Pango and Cairo alone, black on white, at the device size with
// the platform's font options (no hinting, grey antialiasing).
TCoverage PangoReference(const char* text, float scale, int width, int height)
{
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height), &cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_set_source_rgb(cr.get(), 1, 1, 1);
    cairo_paint(cr.get());
    std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), &cairo_font_options_destroy);
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(
        pango_cairo_create_layout(cr.get()), &g_object_unref);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout.get()), options.get());
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(font.get(), DefaultFontFamily);
    pango_font_description_set_absolute_size(font.get(), DefaultFontSize * scale * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), font.get());
    pango_layout_set_text(layout.get(), text, -1);
    cairo_set_source_rgb(cr.get(), 0, 0, 0);
    cairo_move_to(cr.get(), 2, 2);
    pango_cairo_show_layout(cr.get(), layout.get());
    cairo_surface_flush(surface.get());
    TCoverage c { width, height, {} };
    const unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            c.Values.push_back(1 - data[y * stride + x * 4 + 1] / 255.0); // green
    return c;
}

// The picture drawn `factor` times as large with a good filter.
std::unique_ptr<TBitmap> ScaledUp(const TBitmap& picture, float factor)
{
    auto scaled = std::make_unique<TBitmap>();
    scaled->SetUnitSize(picture.UnitWidth(), picture.UnitHeight(), factor);
    TCanvas& canvas = scaled->Canvas();
    const TCanvasScene scene(canvas);
    canvas.DrawBitmap(picture,
        TRectF { 0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height()) },
        TRectF { 0, 0, picture.UnitWidth(), picture.UnitHeight() }, 1, false);
    return scaled;
}

TEST(FacesAtScale, TheCaptionIsAsSharpAsPangoDrawsItAtTheDeviceSize)
{
    Testing::PinFonts();
    for (const float scale : { 1.25f, 1.5f, 2.0f }) {
        SCOPED_TRACE(scale);
        TFaceStyle style;
        const TFaceSet bare = PaintFaces(style, scale);
        style.Caption = "Mellow";
        const TFaceSet captioned = PaintFaces(style, scale);
        const TCoverage ours = CaptionCoverage(*captioned.Normal, *bare.Normal);
        const TCoverage reference = PangoReference("Mellow", scale, ours.Width, ours.Height);
        // The same text at the same size: about the same ink ...
        EXPECT_NEAR(Ink(ours) / Ink(reference), 1, 0.15);
        // ... and stems at least as sharp (a caption drawn at 1x and scaled up loses about
        // half of this measure).
        EXPECT_GE(Sharpness(ours), 0.9 * Sharpness(reference))
            << "ours " << Sharpness(ours) << ", Pango's " << Sharpness(reference);

        // The measure tells a caption painted at 1x and scaled up from a sharp one.
        TFaceStyle plain;
        const TFaceSet bareAt1x = PaintFaces(plain, 1);
        plain.Caption = "Mellow";
        const TFaceSet captionedAt1x = PaintFaces(plain, 1);
        const TCoverage blurred
            = CaptionCoverage(*ScaledUp(*captionedAt1x.Normal, scale), *ScaledUp(*bareAt1x.Normal, scale));
        EXPECT_LT(Sharpness(blurred), 0.9 * Sharpness(reference))
            << "scaled up " << Sharpness(blurred) << ", Pango's " << Sharpness(reference);
    }
}

} // namespace
} // namespace Lumento
