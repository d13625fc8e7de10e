// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TRectangle.h"

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {
namespace {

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
        canvas.FillWithPicture(FFill.Bitmap().Bitmap(), FFill.Bitmap().WrapMode, area);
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
