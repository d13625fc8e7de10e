// SPDX-License-Identifier: MIT
#pragma once
// Ownership and creation of the ARGB32 image surfaces that hold bitmap pixels.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "lumento/platform/rtl/Export.h"

using cairo_surface_t = struct _cairo_surface; // NOLINT(bugprone-reserved-identifier): cairo's own name

namespace Lumento {

struct LUMENTO_EXPORT TSurfaceDeleter {
    void operator()(cairo_surface_t* surface) const;
};
using TSurfacePtr = std::unique_ptr<cairo_surface_t, TSurfaceDeleter>;

// True when a bitmap of this size stays within MaxBitmapSide and MaxBitmapBytes.
[[nodiscard]] LUMENTO_EXPORT bool IsBitmapSizeAllowed(long long width, long long height);
// A fully transparent surface, or nullptr when the size is not allowed or cairo fails.
[[nodiscard]] LUMENTO_EXPORT TSurfacePtr CreateArgbSurface(int width, int height);
// The surface's pixels as stored 32-bit values, row y.
[[nodiscard]] LUMENTO_EXPORT std::uint32_t* SurfaceRow(cairo_surface_t* surface, int y);

// The same rows with the surface's data and stride looked up once, for loops over many rows.
class LUMENTO_EXPORT TSurfaceRows {
public:
    explicit TSurfaceRows(cairo_surface_t* surface);
    [[nodiscard]] std::uint32_t* Row(int y) const
    {
        return reinterpret_cast<std::uint32_t*>(FData + static_cast<std::ptrdiff_t>(y) * FStride);
    }
    // Pixels from one row to the next.
    [[nodiscard]] std::ptrdiff_t PixelStride() const
    {
        return FStride / static_cast<int>(sizeof(std::uint32_t));
    }

private:
    unsigned char* FData;
    int FStride;
};

} // namespace Lumento
