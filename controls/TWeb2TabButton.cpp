// SPDX-License-Identifier: MIT
#include "TWeb2TabButton.h"

#include "lumento/Lumento.Helpers.h"
#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {

namespace {

struct TTabShape {
    TSides Sides;
    TCorners Corners;
};

// Every side but the open one is bordered; the open side's two corners are square.
TTabShape TabShape(TSide openSide, TCorner openCorner1, TCorner openCorner2)
{
    return { AllSides - TSides { openSide }, AllCorners - TCorners { openCorner1, openCorner2 } };
}

} // namespace

TWeb2TabButton::TWeb2TabButton(TComponent* owner)
    : TWeb2Button(owner)
{
    FCorners = TCorners { TCorner::crTopLeft, TCorner::crTopRight };
    FSides = TSides { TSide::sdTop, TSide::sdLeft, TSide::sdRight };
    FFade = NewBitmap();
}

TWeb2TabButton::~TWeb2TabButton() = default;

void TWeb2TabButton::SetTabPosition(TSide value)
{
    FTabPosition = value;
    TTabShape shape { FSides, FCorners };
    switch (value) {
    case TSide::sdTop:
        shape = TabShape(TSide::sdBottom, TCorner::crBottomLeft, TCorner::crBottomRight);
        break;
    case TSide::sdLeft:
        shape = TabShape(TSide::sdRight, TCorner::crTopRight, TCorner::crBottomRight);
        break;
    case TSide::sdBottom:
        shape = TabShape(TSide::sdTop, TCorner::crTopLeft, TCorner::crTopRight);
        break;
    case TSide::sdRight:
        shape = TabShape(TSide::sdLeft, TCorner::crTopLeft, TCorner::crBottomLeft);
        break;
    }
    FSides = shape.Sides;
    FCorners = shape.Corners;
    RebuildFaces();
}

void TWeb2TabButton::PaintBackground()
{
    TWeb2Button::PaintBackground();
    PaintFade();
    ApplyAlphaMask(*FButtonBackground, *FFade);
}

void TWeb2TabButton::PaintFade()
{
    if (FFade->Width() == PixelWidth() && FFade->Height() == PixelHeight())
        return;
    // Only the fade's red channel counts: it scales the background's alpha. Both bands
    // are plain rectangles (radii 0), the first from the top to 0.9 of the height.
    auto fade = std::make_unique<TBitmap>(PixelWidth(), PixelHeight());
    {
        TCanvas& canvas = fade->Canvas();
        const TCanvasScene scene(canvas);
        const int h = canvas.Height();
        TRectF band { 0, 0, Width(), Height() };
        canvas.Fill().SetKind(TBrushKind::bkGradient);
        canvas.Fill().Gradient().Color = TAlphaColors::White;
        canvas.Fill().Gradient().Color1 = 0xFFD00000;
        band.Bottom = static_cast<float>(h * 0.9);
        canvas.FillRect(band, 0, 0, FCorners, 1, TCornerType::ctRound);
        canvas.Fill().Gradient().Color = 0xFFD00000;
        canvas.Fill().Gradient().Color1 = TAlphaColors::Black;
        band.Top = band.Bottom;
        band.Bottom = static_cast<float>(h);
        canvas.FillRect(band, 0, 0, FCorners, 1, TCornerType::ctRound);
    }
    FFade = std::move(fade);
}

} // namespace Lumento
