// SPDX-License-Identifier: MIT
#pragma once
#include "TWeb2BaseButton.h"
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TCanvas;

// A TWeb2BaseButton that paints its own faces from one base Color, two corner radii, a
// set of rounded corners and a set of bordered sides: a vertical gradient with a thin
// border, a translucent white light cap, and a white (over) or dark (down) veil with a
// double border, each cut to the rounded shape by a mask. A radius of 0 or below (or
// not a number) draws square corners; one above half the size draws as half of it.
class LUMENTO_EXPORT TWeb2Button : public TWeb2BaseButton {
public:
    static constexpr TAlphaColor DefaultColor = 0xFF7FE0F8;
    static constexpr float DefaultRadius = 12.0f;

    explicit TWeb2Button(TComponent* owner);
    ~TWeb2Button() override;

    // Each writer stores the value and rebuilds the faces, also when it is unchanged.
    [[nodiscard]] TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value);
    [[nodiscard]] float XRadius() const { return FXRadius; }
    void SetXRadius(float value);
    [[nodiscard]] float YRadius() const { return FYRadius; }
    void SetYRadius(float value);

protected:
    // Paints mask, light, background, then the normal, over and down faces, then shows
    // the current one. Does nothing while loading or inside BeginFacesUpdate/EndFacesUpdate.
    // A size the bitmaps cannot take raises EOutOfResources.
    void RebuildFaces() override;

    virtual void ComposeNormalFace();
    virtual void PaintMask();
    virtual void ComposeDownFace();
    virtual void ComposeOverFace();
    virtual void PaintBackground();
    virtual void PaintLightOverlay();

    // The faces' pixel size: the control's size truncated toward zero (0 when negative
    // or not a number, saturating for sizes no bitmap can have).
    [[nodiscard]] int PixelWidth() const;
    [[nodiscard]] int PixelHeight() const;

    std::unique_ptr<TBitmap> FButtonBackground;
    std::unique_ptr<TBitmap> FButtonLightOverlay;
    std::unique_ptr<TBitmap> FButtonMask;
    TCorners FCorners = AllCorners;
    TSides FSides = AllSides;

private:
    struct TVeil {
        TAlphaColor Color;
        TAlphaColor OuterBorder;
        TAlphaColor InnerBorder;
    };
    // Sizes the bitmap to the control and opens a scene on it for the body.
    template<typename Body> void PaintOn(TBitmap& target, Body&& body);
    void FillRoundRect(TCanvas& canvas, const TRectF& rect) const;
    void StrokeRoundRect(TCanvas& canvas, const TRectF& rect) const;
    void ComposeFace(TBitmap& face, const TVeil* veil);

    TAlphaColor FColor = DefaultColor;
    float FXRadius = DefaultRadius;
    float FYRadius = DefaultRadius;
};

} // namespace Lumento
