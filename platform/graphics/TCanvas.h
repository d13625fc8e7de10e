// SPDX-License-Identifier: MIT
#pragma once
// Drawing on a bitmap, in units: BitmapScale() device pixels to the unit. Shapes are
// antialiased; fills and strokes blend over what is there (source over), Clear and
// ClearRect replace without blending. Everything above the graphics layer draws through
// a canvas: only this layer talks to Cairo and Pango.
//
// A gradient fill is drawn from a picture: the gradient is painted into a picture of
// the device pixels the shape can reach (with full cover each pixel is the gradient's
// own), and the shape is filled from that picture. Cairo composites a gradient source
// one row at a time on its slow general path; a picture source takes the fast one, and
// the pixels are the same.
#include <array>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <memory>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/graphics/TBrush.h"
#include "lumento/platform/graphics/TShapeCoverage.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"

using cairo_t = struct _cairo; // NOLINT(bugprone-reserved-identifier): cairo's own name

namespace Lumento {

class TBitmap;
class TTextLayout;

class LUMENTO_EXPORT TCanvas : public TObject {
public:
    explicit TCanvas(TBitmap& bitmap);
    ~TCanvas() override;

    // The bitmap's size in units; coordinates on the canvas are units.
    [[nodiscard]] float Width() const;
    [[nodiscard]] float Height() const;
    // Device pixels per unit: the bitmap's scale.
    [[nodiscard]] float Scale() const;

    [[nodiscard]] TBrush& Fill() { return FFill; }
    [[nodiscard]] TStrokeBrush& Stroke() { return FStroke; }

    // A zero-width or zero-height canvas opens no scene (false) and painting on it has
    // no effect. Scenes nest; the outermost EndScene finishes the picture. Prefer TCanvasScene.
    bool BeginScene();
    void EndScene();
    [[nodiscard]] bool IsPainting() const { return FSceneDepth > 0; }

    void Clear(TAlphaColor color);
    // As Clear, where the caller will cover spared (units) with opaque pixels: the whole
    // device pixels inside it may be left as they are.
    void ClearSparing(TAlphaColor color, const TRectF& spared);
    void ClearRect(const TRectF& rect, TAlphaColor color);

    // Fills the rectangle with Fill. Each corner in corners is an elliptical quarter arc
    // with the two radii; a radius above half the width (height) acts as half; the other
    // corners are square; both radii 0 or no corners give the plain rectangle.
    void FillRect(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
        TCornerType cornerType = TCornerType::ctRound);
    // Strokes the same outline with Stroke: every arc of a corner in corners; each side in
    // sides over its straight length, including its run into a square corner.
    void DrawRectSides(const TRectF& rect, float xRadius, float yRadius, TCorners corners, float opacity,
        TSides sides, TCornerType cornerType = TCornerType::ctRound);
    // The coverage of what FillRect, or DrawRectSides with Stroke's thickness, paints here
    // in the current coordinates; empty outside a scene. Painting Fill (Stroke) through it
    // with PaintThrough gives FillRect's (DrawRectSides') pixels at opacity 1.
    [[nodiscard]] TShapeCoverage RectCoverage(
        const TRectF& rect, float xRadius, float yRadius, TCorners corners) const;
    [[nodiscard]] TShapeCoverage RectSidesCoverage(
        const TRectF& rect, float xRadius, float yRadius, TCorners corners, TSides sides) const;
    // Blends the brush over the pixels the coverage covers. Raises EInvalidOperation for
    // a coverage made on a bitmap of another pixel size or scale, or under another transform.
    void PaintThrough(const TShapeCoverage& coverage, const TBrush& brush);
    // Fills the ellipse inscribed in rect, clipped to the bitmap.
    void FillEllipse(const TRectF& rect, float opacity);
    // Blends srcRect of the source, in the source's pixels, over dstRect, in units: pixel
    // for pixel when dstRect holds as many device pixels as srcRect holds pixels.
    void DrawBitmap(const TBitmap& source, const TRectF& srcRect, const TRectF& dstRect, float opacity,
        bool highSpeed = false);

    // Fills rect with the picture from rect's top-left corner, at the picture's unit size:
    // repeated (wmTile), shown once (wmTileOriginal) or stretched over rect
    // (wmTileStretch). An empty picture or rect draws nothing.
    void FillWithPicture(const TBitmap& picture, TWrapMode mode, const TRectF& rect);
    // Draws the layout with its origin at (x, y), in one colour.
    void FillText(TTextLayout& layout, float x, float y, TAlphaColor color);

    // --- state, for painting a tree of controls; inside a scene. Prefer the guards below.
    // Moves the origin by (x, y) units.
    void Translate(float x, float y);
    // Painting is limited to rect as well as to what limited it before.
    void IntersectClip(const TRectF& rect);
    // The bounds of what may be painted, in the current coordinates.
    [[nodiscard]] TRectF ClipBounds() const;
    // Whether the current coordinates are the device pixels divided by the scale, the
    // origin on a whole pixel: a picture drawn there pixel for pixel lands on the grid.
    [[nodiscard]] bool IsPixelAligned() const;
    // Shapes antialiased for speed rather than quality.
    void SetHighSpeedShapes(bool highSpeed);
    // SaveState keeps the origin, clip and shape quality for RestoreState.
    void SaveState();
    void RestoreState();
    // Painting between BeginLayer and EndLayer goes into a layer that EndLayer blends
    // over what was there with the opacity (a layer at opacity 1 or more is the canvas
    // itself); with blend false the layer is dropped.
    void BeginLayer(float opacity);
    void EndLayer(float opacity, bool blend);

    // For the graphics layer's own code; valid inside a scene. A caller that clips through
    // it does so before it paints through the canvas again, or takes it again: the canvas
    // reads its clip anew after each call, and the next RestoreState undoes what the
    // caller changed.
    [[nodiscard]] cairo_t* Context() const
    {
        KeepSavedState();
        ClipMayChange();
        FDirectPath = -1;
        return FContext;
    }

    // The clip in whole device pixels, for the direct pixel paths: Whole is false when it
    // is not a few such rectangles. Read again only when the clip may have changed.
    struct TPixelClip {
        std::uint64_t Generation = 0;
        bool Whole = false;
        std::array<TRect, 4> Boxes {};
        int Count = 0;
    };
    [[nodiscard]] const TPixelClip& PixelClip();

private:
    // Raises EOutOfResources when cairo reports an error.
    void CheckStatus() const;
    // Paints with the brush over a shape with these bounds: draw() adds the path and fills
    // or strokes it, inside saved state and, for opacity below 1, a group.
    template<typename TDraw>
    [[nodiscard]] TShapeCoverage Coverage(const TRectF& rect, unsigned char inner, TDraw draw) const;
    template<typename TDraw>
    void PaintShape(const TBrush& brush, const TRectF& bounds, float opacity, TDraw draw);
    // SaveState leaves Cairo's own state alone until something is about to change more than
    // the origin (a clip Cairo must have at once, the shape quality, a layer, the context
    // handed out): then the innermost saved state is saved in Cairo too.
    void KeepSavedState() const;
    // The innermost saved state keeps the pixel clip it began with, for RestoreState.
    void KeepPixelClip() const;
    // Gives Cairo the clips held back (see IntersectClip), each undone by the restore of
    // the state it was made in; before Cairo paints, reads its clip or is handed out.
    void SyncCairo() const;
    // Whether the direct pixel paths may write the target as the state is now: asked of
    // Cairo again after anything that may change the target or transform otherwise than
    // by moving the origin.
    [[nodiscard]] bool DirectPath() const;
    // The clip after intersecting the known pixel clip with rect, when both are whole
    // device pixels as Cairo stores them; false when Cairo must be asked.
    [[nodiscard]] bool IntersectPixelClip(const TRectF& rect);

    TBitmap& FBitmap;
    TBrush FFill;
    TStrokeBrush FStroke;
    void ClipMayChange() const { FClipGeneration = ++FClipCounter; }

    cairo_t* FContext = nullptr;
    int FSceneDepth = 0;
    // Each clip the context may have gets a number of its own; SaveState keeps it for
    // RestoreState, which brings that clip back.
    mutable std::uint64_t FClipGeneration = 1;
    mutable std::uint64_t FClipCounter = 1;
    TPixelClip FPixelClip;
    struct TSavedState {
        std::array<double, 6> Transform {}; // a cairo_matrix_t
        std::uint64_t ClipGeneration = 0;
        bool InCairo = false; // saved in Cairo as well
        bool PixelClipKept = false;
        TPixelClip PixelClip;
    };
    mutable std::vector<TSavedState> FSavedStates;
    // Whole-pixel clips Cairo has not been given yet, in the order they were made, with the
    // origin they were made at and the number of saved states around them.
    struct TPendingClip {
        TRectF Rect;
        double X0 = 0, Y0 = 0;
        std::size_t Depth = 0;
    };
    mutable std::vector<TPendingClip> FPendingClips;
    mutable signed char FDirectPath = -1; // unknown, no, yes
};

// Opens a scene for its lifetime; ends it also when the painting raises.
class LUMENTO_EXPORT TCanvasScene {
public:
    explicit TCanvasScene(TCanvas& canvas)
        : FCanvas(canvas)
        , FOpen(canvas.BeginScene())
    {
    }
    ~TCanvasScene()
    {
        if (FOpen)
            FCanvas.EndScene();
    }
    TCanvasScene(const TCanvasScene&) = delete;
    TCanvasScene& operator=(const TCanvasScene&) = delete;
    [[nodiscard]] explicit operator bool() const { return FOpen; }

private:
    TCanvas& FCanvas;
    bool FOpen;
};

// Saves the canvas state for its lifetime; restores it also when the painting raises.
class LUMENTO_EXPORT TCanvasSaveState {
public:
    explicit TCanvasSaveState(TCanvas& canvas)
        : FCanvas(canvas)
    {
        FCanvas.SaveState();
    }
    ~TCanvasSaveState() { FCanvas.RestoreState(); }
    TCanvasSaveState(const TCanvasSaveState&) = delete;
    TCanvasSaveState& operator=(const TCanvasSaveState&) = delete;

private:
    TCanvas& FCanvas;
};

// Paints its lifetime into a layer blended with an opacity at the end; a layer left by
// an exception is dropped.
class LUMENTO_EXPORT TCanvasLayer {
public:
    TCanvasLayer(TCanvas& canvas, float opacity)
        : FCanvas(canvas)
        , FOpacity(opacity)
    {
        FCanvas.BeginLayer(FOpacity);
    }
    ~TCanvasLayer() { FCanvas.EndLayer(FOpacity, std::uncaught_exceptions() == FExceptions); }
    TCanvasLayer(const TCanvasLayer&) = delete;
    TCanvasLayer& operator=(const TCanvasLayer&) = delete;

private:
    TCanvas& FCanvas;
    float FOpacity;
    int FExceptions = std::uncaught_exceptions();
};

} // namespace Lumento
