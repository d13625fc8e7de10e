// SPDX-License-Identifier: MIT
// BMP through SDL2's loader, which knows the format's many header versions.
#include <SDL.h>
#include <cairo.h>

#include <cstdlib>
#include <cstring>

#include "lumento/platform/graphics/ImageCodecs.h"

namespace Lumento {
namespace {

std::int64_t LittleEndianAt(const std::uint8_t* data, std::size_t offset, int bytes)
{
    std::uint64_t value = 0;
    for (int i = bytes - 1; i >= 0; --i)
        value = (value << 8) | data[offset + static_cast<std::size_t>(i)];
    return bytes == 4 ? static_cast<std::int32_t>(value) : static_cast<std::int64_t>(value);
}

// The loader allocates the whole picture before it reads a pixel, so the declared size
// is checked first: after the 14-byte file header, the info header's size tells the old
// core header (16-bit sides) from the later ones (32-bit sides, negative height top-down).
bool DeclaredSizeAllowed(const std::uint8_t* data, std::size_t size)
{
    if (size < 26)
        return false;
    const std::int64_t headerSize = LittleEndianAt(data, 14, 4);
    if (headerSize == 12)
        return IsBitmapSizeAllowed(LittleEndianAt(data, 18, 2), LittleEndianAt(data, 20, 2));
    return size >= 26
        && IsBitmapSizeAllowed(LittleEndianAt(data, 18, 4), std::llabs(LittleEndianAt(data, 22, 4)));
}

struct TSdlSurfaceFreer {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using TSdlSurfacePtr = std::unique_ptr<SDL_Surface, TSdlSurfaceFreer>;

} // namespace

TSurfacePtr DecodeBmp(const std::uint8_t* data, std::size_t size)
{
    if (size < 2 || data[0] != 'B' || data[1] != 'M' || size > static_cast<std::size_t>(INT32_MAX)
        || !DeclaredSizeAllowed(data, size))
        return nullptr;
    SDL_RWops* reader = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (reader == nullptr)
        return nullptr;
    TSdlSurfacePtr loaded(SDL_LoadBMP_RW(reader, 1));
    if (!loaded)
        return nullptr;
    // Straight R, G, B, A bytes in memory, whatever the machine's byte order.
    TSdlSurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!rgba || rgba->w <= 0 || rgba->h <= 0)
        return nullptr;
    TSurfacePtr surface = CreateArgbSurface(rgba->w, rgba->h);
    if (!surface)
        return nullptr;
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(SurfaceRow(surface.get(), y),
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::ptrdiff_t>(y) * rgba->pitch,
            static_cast<std::size_t>(rgba->w) * 4);
    FinishStraightRgbaSurface(surface.get());
    return surface;
}

} // namespace Lumento
