// SPDX-License-Identifier: MIT
#pragma once
// Drawing on a bitmap. Shapes are antialiased; fills and strokes blend over what is
// there (source over), Clear and ClearRect replace without blending.
#include <memory>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/graphics/TBrush.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"

using cairo_t = struct _cairo; // NOLINT(bugprone-reserved-identifier): cairo's own name

namespace Lumento {

class TBitmap;

class LUMENTO_EXPORT TCanvas : public TObject {
public:
    explicit TCanvas(TBitmap& bitmap);
    ~TCanvas() override;

    [[nodiscard]] int Width() const;
    [[nodiscard]] int Height() const;

    [[nodiscard]] TBrush& Fill() { return FFill; }
    [[nodiscard]] TStrokeBrush& Stroke() { return FStroke; }

    // A zero-width or zero-height canvas opens no scene (false) and painting on it has
    // no effect. Scenes nest; the outermost EndScene finishes the picture. Prefer TCanvasScene.
    bool BeginScene();
    void EndScene();
    [[nodiscard]] bool IsPainting() const { return FSceneDepth > 0; }

    void Clear(TAlphaColor color);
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
    // Fills the ellipse inscribed in rect, clipped to the bitmap.
    void FillEllipse(const TRectF& rect, float opacity);
    // Blends srcRect of the source over dstRect (pixel for pixel when the sizes agree).
    void DrawBitmap(const TBitmap& source, const TRectF& srcRect, const TRectF& dstRect, float opacity,
        bool highSpeed = false);

    // For the platform's own drawing code (text, tiling, clipping); valid inside a scene.
    [[nodiscard]] cairo_t* Context() const { return FContext; }

private:
    // Raises EOutOfResources when cairo reports an error.
    void CheckStatus() const;
    // Paints with the brush over a shape with these bounds: draw() adds the path and fills
    // or strokes it, inside saved state and, for opacity below 1, a group.
    template<typename TDraw>
    void PaintShape(const TBrush& brush, const TRectF& bounds, float opacity, TDraw draw);

    TBitmap& FBitmap;
    TBrush FFill;
    TStrokeBrush FStroke;
    cairo_t* FContext = nullptr;
    int FSceneDepth = 0;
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

} // namespace Lumento
