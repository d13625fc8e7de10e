#include "platform/ui/TRectangle.h"

#include <cairo.h>

#include "platform/graphics/TBitmap.h"
#include "platform/graphics/TCanvas.h"

namespace Lumento {
namespace {

// A square bkBitmap fill straight from the brush's picture, without copying it onto
// the canvas's brush first: the picture repeated at its own size from the top-left
// corner (wmTile), shown once (wmTileOriginal) or stretched (wmTileStretch).
void FillWithPicture(cairo_t* cr, const TBrushBitmap& brush, const TRectF& rect)
{
    const TBitmap& picture = brush.Bitmap();
    if (cr == nullptr || picture.IsEmpty() || rect.IsEmpty())
        return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(picture.Surface());
    cairo_matrix_t toPicture;
    cairo_matrix_init_identity(&toPicture);
    switch (brush.WrapMode) {
    case TWrapMode::wmTile:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
        break;
    case TWrapMode::wmTileOriginal:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_NONE);
        break;
    case TWrapMode::wmTileStretch:
        cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
        cairo_matrix_scale(
            &toPicture, picture.Width() / double(rect.Width()), picture.Height() / double(rect.Height()));
        break;
    }
    cairo_matrix_translate(&toPicture, -rect.Left, -rect.Top);
    cairo_pattern_set_matrix(pattern, &toPicture);
    cairo_save(cr);
    cairo_new_path(cr);
    cairo_set_source(cr, pattern);
    cairo_rectangle(cr, rect.Left, rect.Top, rect.Width(), rect.Height());
    cairo_fill(cr);
    cairo_restore(cr);
    cairo_pattern_destroy(pattern);
}

// Hands the brush to the canvas; the picture is copied only for a bitmap brush.
void UseBrush(TBrush& target, const TBrush& source)
{
    if (source.Kind() == TBrushKind::bkBitmap) {
        target.Assign(source);
        return;
    }
    target.SetKind(source.Kind());
    target.SetColor(source.Color());
    target.Gradient() = source.Gradient();
}

} // namespace
TRectangle::TRectangle(TComponent* owner)
    : TControl(owner)
{
    FFill.OnChanged = [this] { InvalidateArea(); };
    FStroke.OnChanged = [this] { InvalidateArea(); };
    FFill.Bitmap().Bitmap().OnChange = [this] {
        if (FFill.Kind() == TBrushKind::bkBitmap)
            InvalidateArea();
    };
}

TRectangle::~TRectangle() = default;

void TRectangle::SetXRadius(float radius)
{
    if (radius == FXRadius)
        return;
    FXRadius = radius;
    InvalidateArea();
}

void TRectangle::SetYRadius(float radius)
{
    if (radius == FYRadius)
        return;
    FYRadius = radius;
    InvalidateArea();
}

void TRectangle::Paint(TCanvas& canvas)
{
    const TRectF area = LocalRect();
    // A bkBitmap fill repeats the picture from the rectangle's top-left corner (wmTile).
    if (FFill.Kind() == TBrushKind::bkBitmap && (FXRadius <= 0 || FYRadius <= 0)) {
        FillWithPicture(canvas.Context(), FFill.Bitmap(), area);
    } else if (FFill.Kind() != TBrushKind::bkNone) {
        UseBrush(canvas.Fill(), FFill);
        canvas.FillRect(area, FXRadius, FYRadius, AllCorners, 1);
    }
    const float thickness = FStroke.Thickness();
    if (FStroke.Kind() != TBrushKind::bkNone && thickness > 0) {
        // The stroke is centred on the outline: inset by half its width to stay inside.
        const float half = thickness / 2;
        UseBrush(canvas.Stroke(), FStroke);
        canvas.Stroke().SetThickness(thickness);
        canvas.DrawRectSides({ area.Left + half, area.Top + half, area.Right - half, area.Bottom - half },
            FXRadius, FYRadius, AllCorners, 1, AllSides);
    }
}

} // namespace Lumento
