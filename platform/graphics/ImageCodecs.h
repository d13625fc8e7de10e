// SPDX-License-Identifier: MIT
#pragma once
// The image codecs behind TBitmap. Every decoder works on bytes in memory and gives a
// new ARGB32 surface, or nullptr when the bytes do not decode (not a picture of its
// format, truncated, corrupt, or larger than the bitmap limits); it never raises for
// bad input and leaves nothing allocated behind.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "lumento/platform/graphics/CairoSurface.h"
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TStream;

// Bytes in memory, read from the front, as the libraries' read callbacks want them.
struct LUMENTO_EXPORT TByteSource {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    std::size_t position = 0; // may lie past the end after a seek
    // Copies up to count bytes; returns how many.
    std::size_t Read(void* out, std::size_t count);
};

// For decoders that fill a surface with straight R, G, B, A bytes: makes them stored
// pixels and tells cairo that the surface changed.
LUMENTO_EXPORT void FinishStraightRgbaSurface(cairo_surface_t* surface);

enum class TImageFormat { ifUnknown, ifPng, ifJpeg, ifGif, ifBmp, ifTiff };

// By the file name's extension, without regard to case.
[[nodiscard]] LUMENTO_EXPORT TImageFormat ImageFormatOfFileName(const std::string& fileName);
// By the bytes' signature.
[[nodiscard]] LUMENTO_EXPORT TImageFormat ImageFormatOfSignature(const std::uint8_t* data, std::size_t size);

[[nodiscard]] LUMENTO_EXPORT TSurfacePtr DecodeImage(
    TImageFormat format, const std::uint8_t* data, std::size_t size);
[[nodiscard]] LUMENTO_EXPORT TSurfacePtr DecodePng(
    const std::uint8_t* data, std::size_t size, TChecksums checksums = TChecksums::csVerify);
[[nodiscard]] LUMENTO_EXPORT TSurfacePtr DecodeJpeg(const std::uint8_t* data, std::size_t size);
// GIF and TIFF only where the build found giflib and libtiff (LUMENTO_HAVE_GIF, LUMENTO_HAVE_TIFF).
[[nodiscard]] LUMENTO_EXPORT TSurfacePtr DecodeGif(const std::uint8_t* data, std::size_t size);
[[nodiscard]] LUMENTO_EXPORT TSurfacePtr DecodeBmp(const std::uint8_t* data, std::size_t size);
[[nodiscard]] LUMENTO_EXPORT TSurfacePtr DecodeTiff(const std::uint8_t* data, std::size_t size);

// For encoders: passes on what the stream raised, out of memory as EOutOfResources.
[[noreturn]] LUMENTO_EXPORT void RethrowStreamFailure(const std::exception_ptr& failure);

// How hard the PNG encoder works on size: fast for in-memory copies (stored deflate
// blocks, no filtering), compact for files.
enum class TPngCompression { pcFast, pcCompact };

// Writes the surface as a straight-alpha RGBA PNG. Raises EOutOfResources when memory
// runs out and passes on what the stream raises.
LUMENTO_EXPORT void EncodePng(cairo_surface_t* surface, TStream& stream, TPngCompression compression);
// Writes the surface as a baseline JPEG (no alpha: the premultiplied colour, which is
// the picture over black). Raises as EncodePng.
LUMENTO_EXPORT void EncodeJpeg(cairo_surface_t* surface, TStream& stream, int quality);

} // namespace Lumento
