// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <memory>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"

namespace Lumento {

class TBitmap;

// A linear gradient between two colours. Positions are fractions of the filled
// shape's bounds; the default runs from the top edge (0, 0) to the bottom edge (0, 1).
struct LUMENTO_EXPORT TGradient {
    TAlphaColor Color = TAlphaColors::Black;
    TAlphaColor Color1 = TAlphaColors::White;
    TPointF StartPosition { 0, 0 };
    TPointF StopPosition { 0, 1 };
};

// The picture of a bkBitmap brush and how it covers the shape.
class LUMENTO_EXPORT TBrushBitmap : public TObject {
public:
    TBrushBitmap();
    ~TBrushBitmap() override;
    [[nodiscard]] TBitmap& Bitmap() { return *FBitmap; }
    [[nodiscard]] const TBitmap& Bitmap() const { return *FBitmap; }
    TWrapMode WrapMode = TWrapMode::wmTile;

private:
    std::unique_ptr<TBitmap> FBitmap;
};

// The fill of shapes. Owners that paint with it listen to OnChanged.
class LUMENTO_EXPORT TBrush : public TObject {
public:
    explicit TBrush(TBrushKind kind = TBrushKind::bkSolid, TAlphaColor color = TAlphaColors::White);
    ~TBrush() override;

    [[nodiscard]] TBrushKind Kind() const { return FKind; }
    void SetKind(TBrushKind kind);
    [[nodiscard]] TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor color);
    // Changes to the gradient take effect at the next paint; call Changed() to repaint now.
    [[nodiscard]] TGradient& Gradient() { return FGradient; }
    [[nodiscard]] const TGradient& Gradient() const { return FGradient; }
    [[nodiscard]] TBrushBitmap& Bitmap() { return *FBitmap; }
    [[nodiscard]] const TBrushBitmap& Bitmap() const { return *FBitmap; }
    void Assign(const TBrush& source);
    void Changed();

    std::function<void()> OnChanged;

private:
    TBrushKind FKind;
    TAlphaColor FColor;
    TGradient FGradient;
    std::unique_ptr<TBrushBitmap> FBitmap;
};

// The pen of outlines; the stroke is centred on the outline.
class LUMENTO_EXPORT TStrokeBrush : public TBrush {
public:
    explicit TStrokeBrush(TBrushKind kind = TBrushKind::bkSolid, TAlphaColor color = TAlphaColors::Black);
    [[nodiscard]] float Thickness() const { return FThickness; }
    void SetThickness(float thickness);

private:
    float FThickness = 1.0f;
};

} // namespace Lumento
