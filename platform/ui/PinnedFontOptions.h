// SPDX-License-Identifier: MIT
#pragma once
#include <cairo.h>

namespace Lumento {

// Text looks the same on every machine and every target: no hinting, metrics not
// rounded to the pixel grid, grey antialiasing. Every Pango context of the UI takes these.
[[nodiscard]] const cairo_font_options_t* PinnedFontOptions();

} // namespace Lumento
