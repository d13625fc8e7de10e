// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Access to a mapped bitmap's pixels. Values are the stored 32-bit pixels unchanged
// (premultiplied); no conversion is made. Valid between TBitmap::Map and Unmap.
struct LUMENTO_EXPORT TBitmapData {
    std::uint8_t* Data = nullptr;
    int Pitch = 0; // bytes per row
    int Width = 0;
    int Height = 0;
    TMapAccess Access = TMapAccess::maRead;

    [[nodiscard]] TAlphaColor GetPixel(int x, int y) const
    {
        return *reinterpret_cast<const std::uint32_t*>(
            Data + static_cast<std::ptrdiff_t>(y) * Pitch + static_cast<std::ptrdiff_t>(x) * 4);
    }
    void SetPixel(int x, int y, TAlphaColor color)
    {
        *reinterpret_cast<std::uint32_t*>(
            Data + static_cast<std::ptrdiff_t>(y) * Pitch + static_cast<std::ptrdiff_t>(x) * 4)
            = color;
    }
    [[nodiscard]] std::uint32_t* Scanline(int y)
    {
        return reinterpret_cast<std::uint32_t*>(Data + static_cast<std::ptrdiff_t>(y) * Pitch);
    }
};

} // namespace Lumento
