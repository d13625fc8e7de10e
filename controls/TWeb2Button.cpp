// SPDX-License-Identifier: MIT
#include "TWeb2Button.h"

#include <cmath>
#include <limits>

#include "lumento/Lumento.Helpers.h"
#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {

namespace {

int TruncatedSize(float units)
{
    if (!(units > 0))
        return 0;
    if (units >= static_cast<float>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(units);
}

} // namespace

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

int TWeb2Button::PixelWidth() const
{
    return TruncatedSize(Width());
}

int TWeb2Button::PixelHeight() const
{
    return TruncatedSize(Height());
}

void TWeb2Button::RebuildFaces()
{
    TWeb2BaseButton::RebuildFaces();
    if (ComponentState().Contains(TComponentStateFlag::csLoading) || FUpdateButtonCount > 0)
        return;
    // The layers first: the faces are composed from them.
    PaintMask();
    PaintLightOverlay();
    PaintBackground();
    ComposeNormalFace();
    ComposeOverFace();
    ComposeDownFace();
    ShowStateFace();
}

template<typename Body> void TWeb2Button::PaintOn(TBitmap& target, Body&& body)
{
    target.SetSize(PixelWidth(), PixelHeight());
    TCanvas& canvas = target.Canvas();
    const TCanvasScene scene(canvas);
    body(canvas, TRectF { 0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height()) });
}

// A radius of 0 or below on either axis (or not a number) makes the corners square.
void TWeb2Button::FillRoundRect(TCanvas& canvas, const TRectF& rect) const
{
    const bool round = FXRadius > 0 && FYRadius > 0;
    canvas.FillRect(rect, round ? FXRadius : 0, round ? FYRadius : 0, FCorners, 1, TCornerType::ctRound);
}

void TWeb2Button::StrokeRoundRect(TCanvas& canvas, const TRectF& rect) const
{
    const bool round = FXRadius > 0 && FYRadius > 0;
    canvas.DrawRectSides(
        rect, round ? FXRadius : 0, round ? FYRadius : 0, FCorners, 1, FSides, TCornerType::ctRound);
}

void TWeb2Button::PaintMask()
{
    PaintOn(*FButtonMask, [this](TCanvas& canvas, const TRectF&) {
        // The control's own size, not truncated: a fractional width puts the right-hand
        // arcs beyond the bitmap's edge.
        const TRectF shape { 0, 0, Width(), Height() };
        canvas.Clear(TAlphaColors::Black);
        canvas.Fill().SetKind(TBrushKind::bkSolid);
        canvas.Fill().SetColor(TAlphaColors::Red);
        FillRoundRect(canvas, shape);
    });
}

void TWeb2Button::PaintLightOverlay()
{
    PaintOn(*FButtonLightOverlay, [](TCanvas& canvas, const TRectF& r) {
        canvas.ClearRect(r, TAlphaColors::Null);
        const double w = canvas.Width();
        const double h = canvas.Height();
        // Off centre on purpose: the cap is lowest at 0.275 W and rises to the right.
        const TRectF ellipse { static_cast<float>(-w * 1.1 * 0.5), static_cast<float>(-h * 0.5),
            static_cast<float>(w * 1.1), static_cast<float>(h * 0.6) };
        canvas.Fill().SetKind(TBrushKind::bkSolid);
        canvas.Fill().SetColor(0x50FFFFFF);
        canvas.Stroke().SetKind(TBrushKind::bkNone);
        canvas.FillEllipse(ellipse, 1);
    });
}

void TWeb2Button::PaintBackground()
{
    // Not cleared: at an unchanged size the new paint blends over the previous one.
    PaintOn(*FButtonBackground, [this](TCanvas& canvas, const TRectF& r) {
        // The gradient is drawn into a picture of the whole rectangle first (with full
        // cover its pixels are the gradient's own) and the shape is filled from that: a
        // gradient source would be composited one row at a time on the slow general path.
        // The picture is let go afterwards, so that a button holds no more pixels.
        TBitmap& gradient = canvas.Fill().Bitmap().Bitmap();
        const struct TRelease {
            TBitmap& Picture;
            ~TRelease() { Picture.SetSize(0, 0); }
        } release { gradient };
        gradient.SetSize(canvas.Width(), canvas.Height()); // new, so fully transparent
        {
            TCanvas& gradientCanvas = gradient.Canvas();
            const TCanvasScene scene(gradientCanvas);
            gradientCanvas.Fill().SetKind(TBrushKind::bkGradient);
            gradientCanvas.Fill().Gradient().Color = LightenColor(FColor, 20);
            gradientCanvas.Fill().Gradient().Color1 = FColor;
            gradientCanvas.FillRect(r, 0, 0, {}, 1);
        }
        canvas.Fill().SetKind(TBrushKind::bkBitmap);
        canvas.Fill().Bitmap().WrapMode = TWrapMode::wmTileOriginal;
        FillRoundRect(canvas, r);
        canvas.Stroke().SetKind(TBrushKind::bkSolid);
        canvas.Stroke().SetColor(FDefault ? 0xC0FFFFFF : 0xC0000000);
        canvas.Stroke().SetThickness(FDefault ? 2.0f : 1.0f);
        StrokeRoundRect(canvas, r);
    });
}

void TWeb2Button::ComposeFace(TBitmap& face, const TVeil* veil)
{
    // Blended over a cleared face the background leaves exactly its own pixels, so a face
    // of its size starts as a copy of it.
    face.SetSize(PixelWidth(), PixelHeight());
    const bool copied
        = face.Width() == FButtonBackground->Width() && face.Height() == FButtonBackground->Height();
    if (copied)
        face.Assign(FButtonBackground.get());
    PaintOn(face, [this, veil, copied](TCanvas& canvas, const TRectF& r) {
        if (!copied) {
            canvas.Clear(TAlphaColors::Null);
            canvas.DrawBitmap(*FButtonBackground, r, r, 1, false);
        }
        canvas.DrawBitmap(*FButtonLightOverlay, r, r, 1, false);
        if (veil == nullptr)
            return;
        canvas.Fill().SetKind(TBrushKind::bkSolid);
        canvas.Fill().SetColor(veil->Color);
        FillRoundRect(canvas, r);
        canvas.Stroke().SetKind(TBrushKind::bkSolid);
        canvas.Stroke().SetColor(veil->OuterBorder);
        canvas.Stroke().SetThickness(1);
        StrokeRoundRect(canvas, r);
        canvas.Stroke().SetColor(veil->InnerBorder);
        StrokeRoundRect(canvas, TRectF { r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1 });
    });
    ApplyAlphaMask(face, *FButtonMask);
}

void TWeb2Button::ComposeNormalFace()
{
    ComposeFace(*FButton, nullptr);
}

void TWeb2Button::ComposeOverFace()
{
    const TVeil veil { 0x40FFFFFF, DarkenColor(FColor, 40), LightenColor(FColor, 60) };
    ComposeFace(*FButtonOver, &veil);
}

void TWeb2Button::ComposeDownFace()
{
    const TVeil veil { 0x20000000, DarkenColor(FColor, 40), DarkenColor(FColor, 20) };
    ComposeFace(*FButtonDown, &veil);
}

} // namespace Lumento
