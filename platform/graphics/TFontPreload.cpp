// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TFontPreload.h"

#include <pango/pangocairo.h>

#include <utility>

namespace Lumento {

TFontPreload::TFontPreload(TTextFormat format)
{
    // Pango keeps a default font map per thread: the worker takes the making thread's for
    // its own while it measures, so that it is that map which is loaded.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    g_object_ref(map);
    FWork = std::jthread([map, format = std::move(format)] {
        pango_cairo_font_map_set_default(PANGO_CAIRO_FONT_MAP(map));
        g_object_unref(map);
        (void)TTextLayout::Measure("Lumento", format);
        pango_cairo_font_map_set_default(nullptr);
    });
}

TFontPreload::~TFontPreload() = default;

} // namespace Lumento
