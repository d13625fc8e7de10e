// SPDX-License-Identifier: MIT
#include "support/BitmapProbe.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace Lumento::Testing {

TAlphaColor PixelAt(TBitmap& bitmap, int x, int y)
{
    TBitmapMapping mapping(bitmap, TMapAccess::maRead);
    if (!mapping || x < 0 || y < 0 || x >= bitmap.Width() || y >= bitmap.Height())
        throw std::out_of_range("pixel outside the bitmap");
    return mapping.Data().GetPixel(x, y);
}

std::vector<TAlphaColor> AllPixels(TBitmap& bitmap)
{
    std::vector<TAlphaColor> pixels;
    TBitmapMapping mapping(bitmap, TMapAccess::maRead);
    if (!mapping)
        return pixels;
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            pixels.push_back(mapping.Data().GetPixel(x, y));
    return pixels;
}

void SetAllPixels(TBitmap& bitmap, const std::vector<TAlphaColor>& pixels)
{
    TBitmapMapping mapping(bitmap, TMapAccess::maWrite);
    if (!mapping || pixels.size() != static_cast<std::size_t>(bitmap.Width()) * bitmap.Height())
        throw std::invalid_argument("pixel count differs from the bitmap's size");
    for (int y = 0; y < bitmap.Height(); ++y)
        for (int x = 0; x < bitmap.Width(); ++x)
            mapping.Data().SetPixel(x, y, pixels[static_cast<std::size_t>(y) * bitmap.Width() + x]);
}

int ChannelDistance(TAlphaColor a, TAlphaColor b)
{
    int distance = 0;
    for (int shift = 0; shift < 32; shift += 8)
        distance = std::max(distance, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    return distance;
}

} // namespace Lumento::Testing
