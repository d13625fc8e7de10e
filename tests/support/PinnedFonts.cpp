// SPDX-License-Identifier: MIT
#include "support/PinnedFonts.h"

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <memory>
#include <string>

namespace Lumento::Testing {
namespace {

constexpr const char* DejaVuFolder = "/usr/share/fonts/truetype/dejavu";

std::string ResolvedFamily()
{
    PangoFontMap* map = pango_cairo_font_map_get_default();
    std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
        pango_font_map_create_context(map), &g_object_unref);
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> wanted(
        pango_font_description_from_string("DejaVu Sans 12"), &pango_font_description_free);
    PangoFont* font = pango_font_map_load_font(map, context.get(), wanted.get());
    if (font == nullptr)
        return {};
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> got(
        pango_font_describe(font), &pango_font_description_free);
    g_object_unref(font);
    const char* family = pango_font_description_get_family(got.get());
    return family != nullptr ? family : "";
}

bool Pin()
{
    // Only the DejaVu folder; the system's font cache is read, ours written under XDG_CACHE_HOME.
    const std::string xml = std::string("<?xml version=\"1.0\"?><fontconfig><dir>") + DejaVuFolder
        + "</dir><cachedir>/var/cache/fontconfig</cachedir>"
          "<cachedir prefix=\"xdg\">fontconfig</cachedir></fontconfig>";
    FcConfig* config = FcConfigCreate();
    if (config == nullptr)
        return false;
    if (!FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue)
        || !FcConfigBuildFonts(config)) {
        FcConfigDestroy(config);
        return false;
    }
    FcConfigSetCurrent(config); // takes a reference
    FcConfigDestroy(config);
    // A new default font map picks up the configuration.
    pango_cairo_font_map_set_default(nullptr);
    return true;
}

} // namespace

void PinFonts()
{
    static const bool pinned = Pin();
    ASSERT_TRUE(pinned) << "Cannot restrict the fonts to " << DejaVuFolder << " (install fonts-dejavu-core)";
    static const std::string family = ResolvedFamily();
    ASSERT_EQ(family, "DejaVu Sans") << "Text would not be drawn with DejaVu Sans";
}

} // namespace Lumento::Testing

// Fontconfig keeps the patterns of the fonts Pango matched in caches that live until the
// process ends; the leak checker would report them. Every program that draws text in a
// test links this file through PinFonts.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
