// SPDX-License-Identifier: MIT
#pragma once
// Picture files made by the tests themselves, in memory and on disk.
#include <cstdint>
#include <string>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento::Testing {

using TBytes = std::vector<std::uint8_t>;

// A bitmap whose pixels all differ a little and whose alpha varies.
[[nodiscard]] std::unique_ptr<TBitmap> PatternBitmap(int width, int height);
// The bitmap as SaveToStream writes it.
[[nodiscard]] TBytes PngOf(TBitmap& bitmap);
[[nodiscard]] TBytes JpegOf(TBitmap& bitmap);
// A PNG of a 2 x 1 picture in one of libpng's simplified formats (PNG_FORMAT_*),
// given as the bytes of that format.
[[nodiscard]] TBytes PngInFormat(std::uint32_t format, int width, int height, const TBytes& pixels);
// A PNG with only its signature, IHDR and IEND chunks, declaring this size.
[[nodiscard]] TBytes PngHeaderOnly(std::uint32_t width, std::uint32_t height);

// A GIF whose first picture has these palette indices (width x height of them), an
// optional transparent index (-1: none), written interlaced or not.
[[nodiscard]] TBytes GifOf(int width, int height, const std::vector<std::uint8_t>& indices,
    const std::vector<TAlphaColor>& palette, int transparentIndex, bool interlaced);
// A TIFF of straight R, G, B(, A) bytes; with alpha the extra sample is unassociated.
[[nodiscard]] TBytes TiffOf(int width, int height, const TBytes& samples, bool withAlpha);
// The bitmap as SDL writes a BMP (24-bit without alpha, 32-bit with it).
[[nodiscard]] TBytes BmpOf(int width, int height, const TBytes& rgba, bool withAlpha);

// A file name in the test's temporary folder, unique to this process.
[[nodiscard]] std::string TempFileName(const std::string& name);
void WriteBytes(const std::string& fileName, const TBytes& bytes);
[[nodiscard]] TBytes ReadBytes(const std::string& fileName);

} // namespace Lumento::Testing
