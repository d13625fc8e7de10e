// SPDX-License-Identifier: MIT
#include "lumento/TGlossyPainter.h"

#include <deque>

#include "lumento/Lumento.Helpers.h"
#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {

namespace {

// The whole canvas, in units.
TRectF CanvasRect(const TCanvas& canvas)
{
    // Canvas units follow the bitmap's truncated pixel size, so this rect can be slightly smaller
    // than the geometry's own when the size is fractional.
    return { 0, 0, canvas.Width(), canvas.Height() };
}

// The whole bitmap, in its pixels.
TRectF PixelRect(const TBitmap& bitmap)
{
    return { 0, 0, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height()) };
}

// Square corners unless both radii are above 0.
struct TRadii {
    float X;
    float Y;
};
TRadii RadiiOf(const TGlossyStyle& style)
{
    // One radius alone rounds nothing: 12 across and 0 down gives 0 and 0, so both axes agree on
    // square corners.
    const bool round = style.XRadius > 0 && style.YRadius > 0;
    return { round ? style.XRadius : 0, round ? style.YRadius : 0 };
}

// What the over or down face lays on the normal one: a fill over the whole shape, then two
// one-unit borders, the inner one a unit further in.
struct TVeil {
    TAlphaColor Color;
    TAlphaColor OuterBorder;
    TAlphaColor InnerBorder;
};

TVeil VeilOf(TGlossyFace kind, TAlphaColor color)
{
    // The alpha byte comes first: 0x40 is 64 of 255, a quarter white, and 0x20 is 32 of 255, an
    // eighth black. Any kind but gfOver gets the down colours, so callers must keep gfNormal away.
    if (kind == TGlossyFace::gfOver)
        return { 0x40FFFFFF, DarkenColor(color, 40), LightenColor(color, 60) };
    return { 0x20000000, DarkenColor(color, 40), DarkenColor(color, 20) };
}

} // namespace

// The shapes rasterised so far. An entry records only what varies between calls; radii, corners,
// sides and scale come from FKey, which painters sharing this list have in common.
struct TGlossyPainter::TShapes {
    struct TShape {
        bool Stroked;
        TRectF Rect;
        // Stays 0 for a filled shape, where the search does not look at it.
        float Thickness;
        TShapeCoverage Coverage;
    };
    std::deque<TShape> List; // a deque: references to its items stay valid as it grows
};

TGlossyPainter::TGlossyPainter(const TGlossyKey& key)
    : FKey(key)
    , FShapes(std::make_shared<TShapes>())
{
}

TGlossyPainter::TGlossyPainter(const TGlossyStyle& style, const TFaceGeometry& geometry)
    : TGlossyPainter(TGlossyKey { style, geometry })
{
}

// Looks the rect up by exact equality and rasterises it only on a miss. The background and both
// veils ask for the same canvas rect, so they share one entry.
const TShapeCoverage& TGlossyPainter::Filled(TCanvas& canvas, const TRectF& rect) const
{
    for (const auto& shape : FShapes->List)
        if (!shape.Stroked && shape.Rect == rect)
            return shape.Coverage;
    const TRadii radii = RadiiOf(FKey.Style);
    FShapes->List.push_back(
        { false, rect, 0.0f, canvas.RectCoverage(rect, radii.X, radii.Y, FKey.Style.Corners) });
    return FShapes->List.back().Coverage;
}

// The thickness is read from the canvas, so the caller must set it on the stroke before calling.
// It is part of the match: a default button's background border at 2 and its veil border at 1 on
// the same rect are two entries.
const TShapeCoverage& TGlossyPainter::Stroked(TCanvas& canvas, const TRectF& rect) const
{
    const float thickness = canvas.Stroke().Thickness();
    for (const auto& shape : FShapes->List)
        if (shape.Stroked && shape.Rect == rect && shape.Thickness == thickness)
            return shape.Coverage;
    const TRadii radii = RadiiOf(FKey.Style);
    FShapes->List.push_back({ true, rect, thickness,
        canvas.RectSidesCoverage(rect, radii.X, radii.Y, FKey.Style.Corners, FKey.Style.Sides) });
    return FShapes->List.back().Coverage;
}

void TGlossyPainter::Fit(TBitmap& target) const
{
    // For example, 80.5 by 30 units at scale 1.5 becomes 120 by 45 pixels, 120.75 being cut to
    // 120.
    const TFaceGeometry& g = FKey.Geometry;
    target.SetUnitSize(g.Width, g.Height, g.Scale);
}

void TGlossyPainter::PaintMask(TBitmap& mask) const
{
    Fit(mask);
    TCanvas& canvas = mask.Canvas();
    const TCanvasScene scene(canvas);
    // The control's own size, not truncated: a fractional width puts the right-hand arcs
    // beyond the bitmap's edge.
    const TRectF shape { 0, 0, FKey.Geometry.Width, FKey.Geometry.Height };
    // Red painted over opaque black turns coverage into the red byte, which the mask pass reads: a
    // half-covered edge pixel ends up near 128.
    canvas.Clear(TAlphaColors::Black);
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(TAlphaColors::Red);
    canvas.PaintThrough(Filled(canvas, shape), canvas.Fill());
}

void TGlossyPainter::PaintLightOverlay(TBitmap& light) const
{
    Fit(light);
    TCanvas& canvas = light.Canvas();
    const TCanvasScene scene(canvas);
    canvas.ClearRect(CanvasRect(canvas), TAlphaColors::Null);
    // The rect is left, top, right, bottom. At 100 by 40 it is -55, -20, 110, 24: the centre lies
    // at x 27.5 and the cap reaches down to y 24, but only to about 12.5 at the right edge. It is
    // not cut to the shape here; the mask does that when a face is composed.
    const double w = canvas.Width();
    const double h = canvas.Height();
    // Off centre on purpose: the cap is lowest at 0.275 W and rises to the right.
    const TRectF ellipse { static_cast<float>(-w * 1.1 * 0.5), static_cast<float>(-h * 0.5),
        static_cast<float>(w * 1.1), static_cast<float>(h * 0.6) };
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(0x50FFFFFF);
    canvas.Stroke().SetKind(TBrushKind::bkNone);
    canvas.FillEllipse(ellipse, 1);
}

void TGlossyPainter::PaintBackground(TBitmap& background, const TBitmap* fade) const
{
    Fit(background);
    {
        // The enclosing block ends this scene before the fade is applied to the same bitmap.
        TCanvas& canvas = background.Canvas();
        const TCanvasScene scene(canvas);
        const TRectF r = CanvasRect(canvas);
        canvas.Clear(TAlphaColors::Null);
        canvas.Fill().SetKind(TBrushKind::bkGradient);
        canvas.Fill().Gradient().Color = LightenColor(FKey.Style.Color, 20);
        canvas.Fill().Gradient().Color1 = FKey.Style.Color;
        canvas.PaintThrough(Filled(canvas, r), canvas.Fill());
        // The border goes on after the fill, so it lies over the gradient, and before the fade, so
        // a tab's border fades along with it.
        canvas.Stroke().SetKind(TBrushKind::bkSolid);
        canvas.Stroke().SetColor(FKey.Style.DefaultBorder ? 0xC0FFFFFF : 0xC0000000);
        canvas.Stroke().SetThickness(FKey.Style.DefaultBorder ? 2.0f : 1.0f);
        canvas.PaintThrough(Stroked(canvas, r), canvas.Stroke());
    }
    if (!FKey.Style.TabFade)
        return;
    if (fade != nullptr) {
        ApplyAlphaMask(background, *fade);
        return;
    }
    TBitmap ownFade;
    PaintFade(ownFade);
    ApplyAlphaMask(background, ownFade);
}

// Both bands are plain rectangles (radii 0), so the corners do not shape the fade.
void TGlossyPainter::PaintFade(TBitmap& fade) const
{
    Fit(fade);
    {
        TCanvas& canvas = fade.Canvas();
        const TCanvasScene scene(canvas);
        const float h = canvas.Height();
        TRectF band { 0, 0, FKey.Geometry.Width, FKey.Geometry.Height };
        canvas.Fill().SetKind(TBrushKind::bkGradient);
        canvas.Fill().Gradient().Color = TAlphaColors::White;
        canvas.Fill().Gradient().Color1 = 0xFFD00000;
        // With a height of 40 the bands run from 0 to 36 and from 36 to 40. Both have 0xD0 (208)
        // in red where they meet, so the fade has no step there.
        band.Bottom = static_cast<float>(h * 0.9);
        canvas.FillRect(band, 0, 0, FKey.Style.Corners, 1, TCornerType::ctRound);
        canvas.Fill().Gradient().Color = 0xFFD00000;
        canvas.Fill().Gradient().Color1 = TAlphaColors::Black;
        band.Top = band.Bottom;
        band.Bottom = static_cast<float>(h);
        canvas.FillRect(band, 0, 0, FKey.Style.Corners, 1, TCornerType::ctRound);
    }
}

void TGlossyPainter::ComposeFace(TBitmap& face, TGlossyFace kind, const TGlossyLayers& layers) const
{
    LayFace(face, layers);
    // The veil must come before the mask, which then trims the veil and its borders along with the
    // layers.
    if (kind != TGlossyFace::gfNormal)
        VeilFace(face, kind);
    ApplyAlphaMask(face, layers.Mask);
}

void TGlossyPainter::ComposeFaces(
    TBitmap& normal, TBitmap& over, TBitmap& down, const TGlossyLayers& layers, TMaskedColour colour) const
{
    // What ComposeFace does three times, with the background and light laid once.
    LayFace(normal, layers);
    // The copies are taken before any veil or mask, so each face is masked once. Masked twice, an
    // edge pixel at half coverage would fall to a quarter.
    over.AssignCopy(normal);
    down.AssignCopy(normal);
    VeilFace(over, TGlossyFace::gfOver);
    VeilFace(down, TGlossyFace::gfDown);
    for (TBitmap* face : { &normal, &over, &down }) {
        if (colour == TMaskedColour::mcCapped)
            face->MaskAlphaAndCapColour(layers.Mask);
        else
            ApplyAlphaMask(*face, layers.Mask);
    }
}

void TGlossyPainter::LayFace(TBitmap& face, const TGlossyLayers& layers) const
{
    // Blended over a cleared face the background leaves exactly its own pixels, so a face
    // of its size starts as a copy of it; with the light of its size too, the copy and
    // the light's blend are one pass.
    Fit(face);
    // Compares device pixels, since a plain copy can stand in for drawing only when no stretching
    // is needed.
    const auto fits = [&face](const TBitmap& layer) {
        return face.Width() == layer.Width() && face.Height() == layer.Height();
    };
    if (fits(layers.Background) && fits(layers.Light) && &layers.Light != &face && !layers.Light.IsEmpty()) {
        face.AssignBlended(layers.Background, layers.Light);
        return;
    }
    const bool copied = fits(layers.Background);
    if (copied)
        face.AssignCopy(layers.Background);
    TCanvas& canvas = face.Canvas();
    const TCanvasScene scene(canvas);
    const TRectF r = CanvasRect(canvas);
    // A background of another pixel size is stretched over the face, which is cleared first so
    // that nothing it held shows through.
    if (!copied) {
        canvas.Clear(TAlphaColors::Null);
        canvas.DrawBitmap(layers.Background, PixelRect(layers.Background), r, 1, false);
    }
    canvas.DrawBitmap(layers.Light, PixelRect(layers.Light), r, 1, false);
}

void TGlossyPainter::VeilFace(TBitmap& face, TGlossyFace kind) const
{
    TCanvas& canvas = face.Canvas();
    const TCanvasScene scene(canvas);
    const TRectF r = CanvasRect(canvas);
    const TVeil veil = VeilOf(kind, FKey.Style.Color);
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(veil.Color);
    canvas.PaintThrough(Filled(canvas, r), canvas.Fill());
    canvas.Stroke().SetKind(TBrushKind::bkSolid);
    canvas.Stroke().SetColor(veil.OuterBorder);
    // This thickness serves both borders, and Stroked reads it for each.
    canvas.Stroke().SetThickness(1);
    canvas.PaintThrough(Stroked(canvas, r), canvas.Stroke());
    canvas.Stroke().SetColor(veil.InnerBorder);
    // On a 100 by 40 canvas this is 1, 1, 99, 39. The corner radii stay those of the outer border.
    const TRectF inner { r.Left + 1, r.Top + 1, r.Right - 1, r.Bottom - 1 };
    canvas.PaintThrough(Stroked(canvas, inner), canvas.Stroke());
}

TGlossyFaces TGlossyPainter::PaintFaces() const
{
    TBitmap mask;
    TBitmap light;
    TBitmap background;
    PaintMask(mask);
    PaintLightOverlay(light);
    PaintBackground(background);
    TGlossyFaces faces;
    faces.Normal = std::make_unique<TBitmap>();
    faces.Over = std::make_unique<TBitmap>();
    faces.Down = std::make_unique<TBitmap>();
    // The layers are bound by position, in the order mask, light, background, and refer to the
    // local bitmaps, which outlive the call.
    ComposeFaces(*faces.Normal, *faces.Over, *faces.Down, { mask, light, background });
    return faces;
}

} // namespace Lumento
