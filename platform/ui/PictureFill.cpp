// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/PictureFill.h"

#include <cairo.h>

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {

// Paints rect with one cairo fill that uses the picture's surface as its source. The mode decides
// what shows beyond the picture's edges and whether it is scaled, and the pattern matrix places it
// at rect's corner.
void FillWithPicture(cairo_t* cr, const TBitmap& picture, TWrapMode mode, const TRectF& rect)
{
    if (cr == nullptr || picture.IsEmpty() || rect.IsEmpty())
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.Surface());
    cairo_matrix_t toPicture;
    cairo_matrix_init_identity(&toPicture);
    switch (mode) {
    case TWrapMode::wmTile:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        break;
    case TWrapMode::wmTileOriginal:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
        break;
    case TWrapMode::wmTileStretch:
        // Repeats the edge pixels outward, so that the borders of a stretched picture do not blend
        // into transparency.
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        // The matrix leads from the drawing to the picture, hence the inverse ratio: a picture 10
        // wide over a rect 200 wide scales by 0.05.
        cairo_matrix_scale(
            &toPicture, picture.Width() / double(rect.Width()), picture.Height() / double(rect.Height()));
        break;
    }
    // Cairo applies this shift before the scale set above, so rect's corner lands on the picture's
    // 0,0.
    cairo_matrix_translate(&toPicture, -rect.Left, -rect.Top);
    cairo_pattern_set_matrix(pattern, &toPicture);
    cairo_save(cr);
    // Drops any path the caller left, which the fill would otherwise include; cairo_save does not
    // cover the path.
    cairo_new_path(cr);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, rect.Left, rect.Top, rect.Width(), rect.Height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

} // namespace Lumento
