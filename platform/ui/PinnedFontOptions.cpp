// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/PinnedFontOptions.h"

#include <memory>

namespace Lumento {

// Builds one set of font options on the first call and returns the same pointer each time. The
// static object owns it until the program ends, so callers must not destroy it.
const cairo_font_options_t* PinnedFontOptions()
{
    static const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        [] {
            cairo_font_options_t* o = cairo_font_options_create();
            cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
            return o;
        }(),
        &cairo_font_options_destroy);
    return options.get();
}

} // namespace Lumento
