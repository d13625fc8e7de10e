// SPDX-License-Identifier: MIT
#include "TWeb2Button.h"

#include "lumento/Lumento.Helpers.h"

namespace Lumento {

TWeb2Button::TWeb2Button(TComponent* owner)
    : TWeb2BaseButton(owner)
{
    FButtonBackground = NewBitmap();
    FButtonLightOverlay = NewBitmap();
    FButtonMask = NewBitmap();
}

TWeb2Button::~TWeb2Button() = default;

void TWeb2Button::SetColor(TAlphaColor value)
{
    FColor = value;
    RebuildFaces();
}

void TWeb2Button::SetXRadius(float value)
{
    FXRadius = value;
    RebuildFaces();
}

void TWeb2Button::SetYRadius(float value)
{
    FYRadius = value;
    RebuildFaces();
}

TGlossyStyle TWeb2Button::GlossyStyle() const
{
    TGlossyStyle style;
    style.Color = FColor;
    style.XRadius = FXRadius;
    style.YRadius = FYRadius;
    style.Corners = FCorners;
    style.Sides = FSides;
    style.DefaultBorder = FDefault;
    return style;
}

TFaceGeometry TWeb2Button::FaceGeometry() const
{
    return { Width(), Height(), DisplayScale() };
}

void TWeb2Button::RebuildFaces()
{
    TWeb2BaseButton::RebuildFaces();
    if (ComponentState().Contains(TComponentStateFlag::csLoading) || FUpdateButtonCount > 0)
        return;
    // The layers first: the faces are composed from them. Until all are painted the
    // faces match no key.
    FPaintedKey.reset();
    PaintMask();
    PaintLightOverlay();
    PaintBackground();
    ComposeNormalFace();
    ComposeOverFace();
    ComposeDownFace();
    FPaintedKey = Key();
    ShowStateFace();
}

void TWeb2Button::DisplayScaleChanged()
{
    TWeb2BaseButton::DisplayScaleChanged();
    if (FPaintedKey != Key())
        RebuildFaces();
}

void TWeb2Button::PaintMask()
{
    Painter().PaintMask(*FButtonMask);
}

void TWeb2Button::PaintLightOverlay()
{
    Painter().PaintLightOverlay(*FButtonLightOverlay);
}

void TWeb2Button::PaintBackground()
{
    Painter().PaintBackground(*FButtonBackground);
}

void TWeb2Button::ComposeNormalFace()
{
    Painter().ComposeFace(*FButton, TGlossyFace::gfNormal, Layers());
}

void TWeb2Button::ComposeOverFace()
{
    Painter().ComposeFace(*FButtonOver, TGlossyFace::gfOver, Layers());
}

void TWeb2Button::ComposeDownFace()
{
    Painter().ComposeFace(*FButtonDown, TGlossyFace::gfDown, Layers());
}

} // namespace Lumento
