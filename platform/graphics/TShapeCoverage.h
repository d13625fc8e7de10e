// SPDX-License-Identifier: MIT
#pragma once
// How much of each device pixel of a bitmap one shape covers, 0 to 255. Rasterising the
// shape is most of the cost of filling or stroking it; painting a brush through the
// coverage gives the pixels the fill or stroke it was taken from gives, so a shape that
// is painted with several brushes, or on several bitmaps of one size, is rasterised once.
// Made by TCanvas::RectCoverage and RectSidesCoverage, painted by TCanvas::PaintThrough.
#include <array>
#include <vector>

#include "lumento/platform/graphics/CairoSurface.h"
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class LUMENTO_EXPORT TShapeCoverage {
public:
    // Device pixels it may cover; Full when it covers every one of them.
    struct TBox {
        TRect Rect;
        bool Full;
    };

    TShapeCoverage() = default; // covers nothing

    // The device pixels it was made for: a bitmap of this pixel size and scale.
    [[nodiscard]] int Width() const { return FWidth; }
    [[nodiscard]] int Height() const { return FHeight; }
    [[nodiscard]] float Scale() const { return FScale; }
    // The shape's rectangle, in the units it was made in: what a gradient spans.
    [[nodiscard]] const TRectF& Bounds() const { return FBounds; }
    [[nodiscard]] bool IsEmpty() const { return !FSurface; }

private:
    friend class TCanvas;
    TSurfacePtr FSurface; // A8, at the bitmap's device scale
    int FWidth = 0;
    int FHeight = 0;
    float FScale = 1;
    TRectF FBounds;
    // Boxes of device pixels outside which it covers nothing, and the part of them it
    // covers fully: a border is a thin ring, and blending only near it saves the inside;
    // the inside of a fill needs no mask.
    std::vector<TBox> FBoxes;
    std::array<double, 6> FTransform {}; // the canvas's, from units to device pixels
};

} // namespace Lumento
