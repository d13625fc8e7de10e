// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TBrush.h"

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {

// Holds the fill and stroke settings that a canvas reads when it paints, and tells a listener when
// they change. Setters notify only for a value that differs, while Assign notifies once, after
// everything is copied.
TBrushBitmap::TBrushBitmap()
    : FBitmap(std::make_unique<TBitmap>())
{
}

TBrushBitmap::~TBrushBitmap() = default;

TBrush::TBrush(TBrushKind kind, TAlphaColor color)
    : FKind(kind)
    , FColor(color)
    , FBitmap(std::make_unique<TBrushBitmap>())
{
}

TBrush::~TBrush() = default;

void TBrush::SetKind(TBrushKind kind)
{
    if (kind == FKind)
        return;
    FKind = kind;
    Changed();
}

void TBrush::SetColor(TAlphaColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    Changed();
}

void TBrush::Assign(const TBrush& source)
{
    if (&source == this)
        return;
    FKind = source.FKind;
    FColor = source.FColor;
    FGradient = source.FGradient;
    // Shares the source's pixels instead of copying them; whichever bitmap is written first gets
    // its own copy, so the brushes stay independent.
    FBitmap->Bitmap().Assign(&source.FBitmap->Bitmap());
    FBitmap->WrapMode = source.FBitmap->WrapMode;
    Changed();
}

void TBrush::Changed()
{
    if (OnChanged)
        OnChanged();
}

TStrokeBrush::TStrokeBrush(TBrushKind kind, TAlphaColor color)
    : TBrush(kind, color)
{
}

void TStrokeBrush::SetThickness(float thickness)
{
    if (thickness == FThickness)
        return;
    FThickness = thickness;
    Changed();
}

} // namespace Lumento
