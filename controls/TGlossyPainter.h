// SPDX-License-Identifier: MIT
#pragma once
// The glossy look as a plain function of a style, a size in units and a device scale:
// the shape mask, the light and background layers, and the normal, over and down faces,
// each painted into a bitmap the painter sizes. The painter keeps the shapes it has
// rasterised (the rounded outline, its border), so the calls made on one painter during
// a rebuild rasterise each shape once; copies share them.
#include <memory>

#include "lumento/TGlossyStyle.h"
#include "lumento/platform/graphics/AlphaConversion.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TShapeCoverage.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TCanvas;

// Where faces are painted: the control's size in units (not truncated; a fractional
// size shapes the mask) and the device scale, device pixels per unit.
struct LUMENTO_EXPORT TFaceGeometry {
    float Width = 0;
    float Height = 0;
    float Scale = 1;

    friend bool operator==(const TFaceGeometry&, const TFaceGeometry&) = default;
};

// What a set of painted faces depends on, and all it depends on: two equal keys give the
// same pixels.
struct LUMENTO_EXPORT TGlossyKey {
    TGlossyStyle Style;
    TFaceGeometry Geometry;

    friend bool operator==(const TGlossyKey&, const TGlossyKey&) = default;
};

enum class TGlossyFace { gfNormal, gfOver, gfDown };

// The three working bitmaps the faces are composed from, painted at one geometry.
struct LUMENTO_EXPORT TGlossyLayers {
    const TBitmap& Mask;
    const TBitmap& Light;
    const TBitmap& Background;
};

struct LUMENTO_EXPORT TGlossyFaces {
    std::unique_ptr<TBitmap> Normal;
    std::unique_ptr<TBitmap> Over;
    std::unique_ptr<TBitmap> Down;
};

class LUMENTO_EXPORT TGlossyPainter {
public:
    explicit TGlossyPainter(const TGlossyKey& key);
    TGlossyPainter(const TGlossyStyle& style, const TFaceGeometry& geometry);

    [[nodiscard]] const TGlossyKey& Key() const { return FKey; }

    // Each operation sizes its target to the geometry (the size in units times the
    // scale, truncated toward zero, in device pixels) and repaints all of it. A size a
    // bitmap cannot take raises EOutOfResources and leaves the target as it was.

    // Opaque; red inside the shape, black outside, partial red on the edge.
    void PaintMask(TBitmap& mask) const;
    // A translucent white cap over the upper part, off centre to the left.
    void PaintLightOverlay(TBitmap& light) const;
    // The vertical gradient inside the shape with its thin border, faded for a tab by the
    // given fade (painted by PaintFade at this geometry), or by one painted for this call
    // when none is given. Cleared first, so a repaint gives the same picture.
    void PaintBackground(TBitmap& background, const TBitmap* fade = nullptr) const;
    // The tab's fade, which scales the background's alpha by its red: 255 at the top edge,
    // 208 at 0.9 of the height, 0 at the bottom edge. It depends on the geometry alone.
    void PaintFade(TBitmap& fade) const;
    // Background and light, under the over or down face's veil and double border, cut to
    // the shape by the mask. The layers must have been painted at this geometry.
    void ComposeFace(TBitmap& face, TGlossyFace kind, const TGlossyLayers& layers) const;

    // The three faces at once, each as ComposeFace gives it; with mcCapped the mask's pass
    // also caps each colour byte at its new alpha (TBitmap::MaskAlphaAndCapColour), so the
    // faces come out as CapColourAtAlpha would leave them, and known to be so.
    void ComposeFaces(TBitmap& normal, TBitmap& over, TBitmap& down, const TGlossyLayers& layers,
        TMaskedColour colour = TMaskedColour::mcKept) const;

    // The three faces, from layers that live for this call only.
    [[nodiscard]] TGlossyFaces PaintFaces() const;

private:
    struct TShapes;

    void Fit(TBitmap& target) const;
    // A face's two parts: the background with the light over it; the over or down veil
    // with its double border.
    void LayFace(TBitmap& face, const TGlossyLayers& layers) const;
    void VeilFace(TBitmap& face, TGlossyFace kind) const;
    // The coverage of the style's filled (stroked, at the stroke's thickness) outline of
    // rect on the canvas, rasterised at the first call for that rect on this painter.
    [[nodiscard]] const TShapeCoverage& Filled(TCanvas& canvas, const TRectF& rect) const;
    [[nodiscard]] const TShapeCoverage& Stroked(TCanvas& canvas, const TRectF& rect) const;

    TGlossyKey FKey;
    std::shared_ptr<TShapes> FShapes;
};

} // namespace Lumento
