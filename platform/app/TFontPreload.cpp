// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TFontPreload.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <memory>

#include "lumento/platform/ui/PinnedFontOptions.h"
#include "lumento/platform/ui/TFont.h"

namespace Lumento {
namespace {

// Lays out a line in the default face on the given font map, which loads the fonts and
// leaves them in the map's caches.
void LoadDefaultFace(PangoFontMap* map)
{
    FcInit();
    const std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
        pango_font_map_create_context(map), &g_object_unref);
    pango_cairo_context_set_font_options(context.get(), PinnedFontOptions());
    const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(
        pango_layout_new(context.get()), &g_object_unref);
    const std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(description.get(), DefaultFontFamily);
    pango_font_description_set_absolute_size(
        description.get(), static_cast<double>(DefaultFontSize) * PANGO_SCALE);
    pango_layout_set_font_description(layout.get(), description.get());
    pango_layout_set_text(layout.get(), "Lumento", -1);
    PangoRectangle logical {};
    pango_layout_get_extents(layout.get(), nullptr, &logical);
}

} // namespace

TFontPreload::TFontPreload()
{
    // The default font map is the calling thread's own; the preload works on that one.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    g_object_ref(map);
    FWork = std::jthread([map] {
        LoadDefaultFace(map);
        g_object_unref(map);
    });
}

TFontPreload::~TFontPreload() = default;

} // namespace Lumento
