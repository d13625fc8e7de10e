// SPDX-License-Identifier: MIT
#pragma once
// Builds bitmaps from stored pixel values and reads them back, for pixel-exact checks.
#include <functional>
#include <memory>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento::Testing {

// Equality covers the size as well as the pixels, so two grids without pixels still differ if
// their sizes do.
struct PixelGrid {
    int Width = 0;
    int Height = 0;
    std::vector<TAlphaColor> Pixels; // row by row
    friend bool operator==(const PixelGrid&, const PixelGrid&) = default;
};

inline std::unique_ptr<TBitmap> MakeBitmap(
    int width, int height, const std::function<TAlphaColor(int, int)>& pixel)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    TBitmapMapping map(*bitmap, TMapAccess::maWrite);
    // If the mapping fails, the bitmap is returned at its size and pixel is not called.
    if (map) {
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                map.Data().SetPixel(x, y, pixel(x, y));
    }
    // The mapping still exists when the pointer is moved out, which is fine as the bitmap itself
    // stays where it is on the heap.
    return bitmap;
}

inline PixelGrid ReadPixels(TBitmap& bitmap)
{
    PixelGrid grid { bitmap.Width(), bitmap.Height(), {} };
    TBitmapMapping map(bitmap, TMapAccess::maRead);
    // If the mapping fails, the grid has its size but no pixels.
    if (map) {
        for (int y = 0; y < grid.Height; ++y)
            for (int x = 0; x < grid.Width; ++x)
                grid.Pixels.push_back(map.Data().GetPixel(x, y));
    }
    return grid;
}

} // namespace Lumento::Testing
