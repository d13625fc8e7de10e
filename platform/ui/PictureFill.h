// SPDX-License-Identifier: MIT
#pragma once
// Filling an area with a picture straight from its surface, without copying it onto a
// canvas brush first.
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

using cairo_t = struct _cairo; // NOLINT(bugprone-reserved-identifier): cairo's own name

namespace Lumento {

class TBitmap;

// Fills rect with the picture from rect's top-left corner: repeated at its own size
// (wmTile), shown once (wmTileOriginal) or stretched over rect (wmTileStretch). An empty
// picture or rect, or no context, draws nothing.
LUMENTO_EXPORT void FillWithPicture(cairo_t* cr, const TBitmap& picture, TWrapMode mode, const TRectF& rect);

} // namespace Lumento
