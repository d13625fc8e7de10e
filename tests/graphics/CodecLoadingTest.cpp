// SPDX-License-Identifier: MIT
// The TIFF and GIF libraries are opened by the first picture of their kind, not at start.
// This program links neither, so that their presence in the process shows the decoder's doing.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TBitmapData.h"
#include "lumento/platform/rtl/TMemoryStream.h"

namespace Lumento {
namespace {

bool IsLoaded(const char* soname)
{
    void* handle = dlopen(soname, RTLD_LAZY | RTLD_NOLOAD);
    if (handle == nullptr)
        return false;
    dlclose(handle);
    return true;
}

TAlphaColor DecodedPixel(const std::vector<std::uint8_t>& file)
{
    TMemoryStream stream;
    stream.Write(file.data(), file.size());
    stream.Seek(0, TSeekOrigin::soBeginning);
    TBitmap bitmap;
    bitmap.LoadFromStream(stream);
    if (bitmap.Width() != 1 || bitmap.Height() != 1)
        return 0;
    TBitmapMapping map(bitmap, TMapAccess::maRead);
    return map.Data().GetPixel(0, 0);
}

// One grey pixel of 0x80, uncompressed: a header, nine directory entries, the pixel.
std::vector<std::uint8_t> GreyTiff()
{
    std::vector<std::uint8_t> file { 'I', 'I', 42, 0, 8, 0, 0, 0, 9, 0 };
    const auto entry = [&file](std::uint16_t tag, std::uint16_t type, std::uint32_t value) {
        const std::uint8_t bytes[12] = { static_cast<std::uint8_t>(tag), static_cast<std::uint8_t>(tag >> 8),
            static_cast<std::uint8_t>(type), 0, 1, 0, 0, 0, static_cast<std::uint8_t>(value),
            static_cast<std::uint8_t>(value >> 8), 0, 0 };
        file.insert(file.end(), bytes, bytes + 12);
    };
    constexpr std::uint16_t Short = 3, Long = 4;
    constexpr std::uint32_t PixelAt = 8 + 2 + 9 * 12 + 4;
    entry(256, Short, 1); // width
    entry(257, Short, 1); // length
    entry(258, Short, 8); // bits per sample
    entry(259, Short, 1); // no compression
    entry(262, Short, 1); // black is zero
    entry(273, Long, PixelAt); // strip offsets
    entry(277, Short, 1); // samples per pixel
    entry(278, Short, 1); // rows per strip
    entry(279, Long, 1); // strip byte counts
    file.insert(file.end(), { 0, 0, 0, 0, 0x80 }); // no next directory; the pixel
    return file;
}

// One pixel of the first colour of a two-colour table: red.
std::vector<std::uint8_t> RedGif()
{
    return { 'G', 'I', 'F', '8', '9', 'a', 1, 0, 1, 0, 0x80, 0, 0, 0xFF, 0, 0, 0, 0, 0, 0x2C, 0, 0, 0, 0, 1,
        0, 1, 0, 0, 2, 2, 0x44, 1, 0, 0x3B };
}

TEST(CodecLoading, TiffAndGifLibrariesOpenWithTheirFirstPicture)
{
    struct TCase {
        const char* Soname;
        std::vector<std::uint8_t> File;
        TAlphaColor Pixel;
    };
    const TCase cases[] = {
        { LUMENTO_TIFF_SONAME, GreyTiff(), 0xFF808080 },
        { LUMENTO_GIF_SONAME, RedGif(), 0xFFFF0000 },
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Soname);
        EXPECT_FALSE(IsLoaded(c.Soname));
        EXPECT_EQ(DecodedPixel(c.File), c.Pixel);
        EXPECT_TRUE(IsLoaded(c.Soname));
    }
}

} // namespace
} // namespace Lumento
