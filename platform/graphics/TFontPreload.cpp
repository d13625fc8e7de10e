// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TFontPreload.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stop_token>
#include <utility>

#include "lumento/platform/rtl/TWorkInFlight.h"

namespace Lumento {
namespace {

// The font map, the text stores and the prepared layouts serve one thread at a time:
// while a preload works, the others wait for it. Never destroyed: texts still go after
// main returns.
TWorkInFlight& Preloads()
{
    static auto* preloads = new TWorkInFlight;
    return *preloads;
}
thread_local bool GOnPreloadThread = false;

} // namespace

void TFontPreload::AwaitIdle()
{
    // The shared flag first: most calls find no preload, and a thread-local costs more to read.
    if (Preloads().AnyRunning() && !GOnPreloadThread)
        Preloads().AwaitNone();
}

TFontPreload::TFontPreload(std::function<std::vector<TFormattedText>()> texts)
{
    // Pango keeps a default font map per thread: the worker takes the making thread's for
    // its own while it works, so that it is that map which is loaded.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    g_object_ref(map);
    // Counted before the worker starts, so that text work right after this waits.
    Preloads().Begin();
    try {
        FWork = std::jthread([map, texts = std::move(texts)](const std::stop_token& stop) {
            GOnPreloadThread = true;
            pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
            g_object_unref(map);
            try {
                std::vector<TFormattedText> found = texts();
                if (found.size() > MaxTexts)
                    found.resize(MaxTexts);
                for (TFormattedText& text : found) {
                    if (stop.stop_requested())
                        break;
                    Prepare(text);
                }
            } catch (...) {
                // Only time is lost: the first paint does the work itself.
            }
            pango_cairo_font_map_set_default(nullptr);
            Preloads().End();
        });
    } catch (...) {
        g_object_unref(map); // no thread: the work was never counted off
        Preloads().End();
        throw;
    }
}

TFontPreload::~TFontPreload() = default;

void TFontPreload::Finish()
{
    if (FWork.joinable())
        FWork.join();
}

void TFontPreload::Prepare(TFormattedText& text)
{
    if (text.Format.Size <= 0)
        return; // never drawn
    // Auto-sizing measures the logical box, the dirty region the ink, painting draws the
    // glyphs: each reaches the font through a context of its own.
    const TPointF size = TTextLayout::Measure(text.Text, text.Format);
    auto layout = std::make_unique<TTextLayout>(std::move(text.Text), std::move(text.Format));
    (void)layout->MeasuredExtents(1);
    // Enough to hold a caption; of a longer text only the start is drawn.
    constexpr float MaxSide = 4096;
    const int width = static_cast<int>(std::ceil(std::min(size.X, MaxSide))) + 2;
    const int height = static_cast<int>(std::ceil(std::min(size.Y, MaxSide))) + 2;
    const std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height), &cairo_surface_destroy);
    const std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cr(cairo_create(surface.get()), &cairo_destroy);
    cairo_move_to(cr.get(), 0, 0);
    pango_cairo_show_layout(cr.get(), layout->For(cr.get()));
    // Laid out as on a form's picture at scale 1: the text that shows it takes it.
    TTextLayout::KeepPrepared(std::move(layout));
}

} // namespace Lumento
