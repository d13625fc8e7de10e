// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/CairoSurface.h"

#include <cairo.h>

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {

// Creates, checks, addresses and frees the cairo image surfaces that hold pixels:
// CreateArgbSurface asks the size check first, then hands out an owner that destroys the surface
// when it goes out of scope.
void TSurfaceDeleter::operator()(cairo_surface_t* surface) const
{
    cairo_surface_destroy(surface);
}

bool IsBitmapSizeAllowed(long long width, long long height)
{
    return width >= 0 && height >= 0 && width <= MaxBitmapSide && height <= MaxBitmapSide
        && width * height * 4 <= MaxBitmapBytes;
}

TSurfacePtr CreateArgbSurface(int width, int height)
{
    if (width <= 0 || height <= 0 || !IsBitmapSizeAllowed(width, height))
        return nullptr;
    TSurfacePtr surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
    // cairo reports failure through an error surface, not a null pointer, so the status decides;
    // the owner destroys that surface on return.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS)
        return nullptr;
    return surface;
}

std::uint32_t* SurfaceRow(cairo_surface_t* surface, int y)
{
    return TSurfaceRows(surface).Row(y);
}

TSurfaceRows::TSurfaceRows(cairo_surface_t* surface)
    : FData(cairo_image_surface_get_data(surface))
    , FStride(cairo_image_surface_get_stride(surface))
{
}

} // namespace Lumento
