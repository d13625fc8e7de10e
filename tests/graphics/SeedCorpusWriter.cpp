// SPDX-License-Identifier: MIT
// Writes the image fuzzer's seed corpus: small pictures of every format and broken ones.
// Runs only on request:
//   LUMENTO_WRITE_IMAGE_CORPUS=tests/fuzz/corpus/images lumento_graphics_tests --gtest_filter='SeedCorpus*'
#include <gtest/gtest.h>

#include <png.h>

#include <cstdlib>

#include "SampleImages.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::TBytes;

// Encodes tiny pictures with the sample makers and writes each under its own name into the folder
// the environment variable gives. The damaged seeds start from well-formed bytes and are shortened
// by Cut, which keeps at most the whole input, or have one byte altered.
TBytes Cut(const TBytes& bytes, std::size_t keep)
{
    return TBytes(bytes.begin(), bytes.begin() + std::min(keep, bytes.size()));
}

TEST(SeedCorpus, Write)
{
    const char* folder = std::getenv("LUMENTO_WRITE_IMAGE_CORPUS");
    if (folder == nullptr)
        GTEST_SKIP() << "set LUMENTO_WRITE_IMAGE_CORPUS to the corpus folder";
    const auto write = [&](const std::string& name, const TBytes& bytes) {
        Testing::WriteBytes(std::string(folder) + "/" + name, bytes);
    };
    auto pattern = Testing::PatternBitmap(6, 5);
    TBitmap masked(3, 1);
    // Each of these pixels has a colour byte above its alpha.
    Testing::SetAllPixels(masked, { 0x40FF8000, 0x00FFFFFF, 0x80FF0000 });
    const TBytes rgba = { 255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255 };

    const TBytes png = Testing::PngOf(*pattern);
    write("rgba-stored.png", png);
    write("masked.png", Testing::PngOf(masked));
    write("gray.png", Testing::PngInFormat(PNG_FORMAT_GRAY, 2, 1, { 0, 200 }));
    // Samples are 16-bit here: the byte pairs give 0 and 65535 in either byte order.
    write("gray16.png", Testing::PngInFormat(PNG_FORMAT_LINEAR_Y, 2, 1, { 0, 0, 255, 255 }));
    write("rgb.jpg", Testing::JpegOf(*pattern));
    // Nine rows put at least one row into each of the four interlace passes.
    write("interlaced.gif",
        Testing::GifOf(3, 9, std::vector<std::uint8_t>(27, 1), { TAlphaColors::Red, 0xFF00FF00 }, 0, true));
    write("rgb.tif", Testing::TiffOf(2, 1, { 255, 0, 0, 0, 0, 255 }, false));
    write("rgba.tif", Testing::TiffOf(2, 1, { 255, 255, 255, 128, 10, 20, 30, 0 }, true));
    write("rgb.bmp", Testing::BmpOf(2, 2, rgba, false));
    write("rgba.bmp", Testing::BmpOf(2, 2, rgba, true));

    TBytes badCrc = png;
    // XOR with a nonzero value is sure to change the byte.
    badCrc[png.size() / 2] ^= 0x55;
    write("broken-crc.png", badCrc);
    write("broken-truncated.png", Cut(png, png.size() / 2));
    // A few dozen bytes that declare 400 million pixels.
    write("broken-absurd-size.png", Testing::PngHeaderOnly(20000, 20000));
    const TBytes jpeg = Testing::JpegOf(*pattern);
    write("broken-truncated.jpg", Cut(jpeg, jpeg.size() / 2));
    const TBytes gif = Testing::GifOf(
        4, 4, std::vector<std::uint8_t>(16, 1), { TAlphaColors::Red, 0xFF00FF00 }, -1, false);
    // Drops the trailer and the end of the image data.
    write("broken-truncated.gif", Cut(gif, gif.size() - 4));
    const TBytes bmp = Testing::BmpOf(2, 2, rgba, false);
    // A row is 6 colour bytes padded to 8, so this removes the padding and one colour byte.
    write("broken-truncated.bmp", Cut(bmp, bmp.size() - 3));
    write("not-a-picture.txt", TBytes { 'h', 'e', 'l', 'l', 'o' });
}

} // namespace
} // namespace Lumento
