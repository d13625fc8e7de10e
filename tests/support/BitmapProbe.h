// SPDX-License-Identifier: MIT
#pragma once
// Pixel access for tests: read and write stored pixels without a mapping at each call site.
#include <cstdint>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento::Testing {

[[nodiscard]] TAlphaColor PixelAt(TBitmap& bitmap, int x, int y);
// Every stored pixel, row by row.
[[nodiscard]] std::vector<TAlphaColor> AllPixels(TBitmap& bitmap);
void SetAllPixels(TBitmap& bitmap, const std::vector<TAlphaColor>& pixels);
// Largest difference of any channel between two colours.
[[nodiscard]] int ChannelDistance(TAlphaColor a, TAlphaColor b);

} // namespace Lumento::Testing
