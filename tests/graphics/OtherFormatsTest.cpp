// SPDX-License-Identifier: MIT
// GIF, TIFF and BMP decoding, from files that the libraries themselves write.
#include <gtest/gtest.h>

#include "SampleImages.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::AllPixels;
using Testing::TBytes;

// Builds small GIF, TIFF and BMP files in memory, loads them through temporary files and compares
// the premultiplied pixels. The good files cover palettes, transparency, row order and alpha; the
// damaged ones are cut short or declare absurd sizes. LoadedPixels does the loading for both, and
// ExpectRefused relies on the 1 x 1 bitmap it starts from. The last test goes through a stream
// instead, where no extension names the format.
constexpr TAlphaColor Green = 0xFF00FF00, Blue = 0xFF0000FF;

// Loads through a file with this extension, as the faces and the background are loaded.
std::vector<TAlphaColor> LoadedPixels(const TBytes& bytes, const std::string& extension, int& width)
{
    const std::string file = Testing::TempFileName("picture" + extension);
    Testing::WriteBytes(file, bytes);
    // Starts as a single transparent pixel, which is what remains when the load is refused.
    TBitmap bitmap(1, 1);
    bitmap.LoadFromFile(file);
    std::remove(file.c_str());
    width = bitmap.Width();
    return AllPixels(bitmap);
}

// The damaged files passed here declare larger pictures, so width 1 with a single zero pixel means
// that nothing was taken from them.
void ExpectRefused(const TBytes& bytes, const std::string& extension)
{
    int width = 0;
    EXPECT_EQ(LoadedPixels(bytes, extension, width), std::vector<TAlphaColor> { 0 });
    EXPECT_EQ(width, 1);
}

TBytes Truncated(const TBytes& bytes)
{
    // Multiplies before dividing, so little is lost to rounding; two thirds keep the headers and
    // cut into what follows.
    return TBytes(bytes.begin(), bytes.begin() + bytes.size() * 2 / 3);
}

TEST(GifCodecTest, DecodesPaletteTransparencyAndInterlace)
{
    const std::vector<TAlphaColor> palette = { TAlphaColors::Red, Green, Blue, TAlphaColors::White };
    // Nine rows of one pixel each: interlacing stores them out of order.
    std::vector<std::uint8_t> indices = { 0, 1, 2, 3, 0, 1, 2, 3, 0 };
    // With nine rows the interlaced file stores them as 0, 8, 4, 2, 6, 1, 3, 5, 7. Both forms must
    // load in the natural order. Index 3 is the transparent one, so its white is expected as 0.
    for (const bool interlaced : { false, true }) {
        int width = 0;
        const std::vector<TAlphaColor> pixels
            = LoadedPixels(Testing::GifOf(1, 9, indices, palette, 3, interlaced), ".GIF", width);
        EXPECT_EQ(width, 1);
        EXPECT_EQ(pixels,
            (std::vector<TAlphaColor> {
                TAlphaColors::Red, Green, Blue, 0, TAlphaColors::Red, Green, Blue, 0, TAlphaColors::Red }))
            << (interlaced ? "interlaced" : "progressive");
    }
}

TEST(GifCodecTest, BrokenFilesAreRefused)
{
    const TBytes gif
        = Testing::GifOf(16, 16, std::vector<std::uint8_t>(256, 1), { TAlphaColors::Red, Green }, -1, false);
    TBytes hugeScreen = gif;
    // The screen's width and height follow the 6-byte signature, two bytes each.
    hugeScreen[6] = hugeScreen[7] = hugeScreen[8] = hugeScreen[9] = 0xFF; // 65535 x 65535
    ExpectRefused(Truncated(gif), ".gif");
    ExpectRefused(TBytes(gif.begin(), gif.begin() + 13), ".gif"); // screen only, no picture
    ExpectRefused(hugeScreen, ".gif");
}

TEST(TiffCodecTest, DecodesOpaqueAndUnassociatedAlpha)
{
    int width = 0;
    EXPECT_EQ(LoadedPixels(Testing::TiffOf(2, 1, { 255, 0, 0, 0, 0, 255 }, false), ".tif", width),
        (std::vector<TAlphaColor> { TAlphaColors::Red, Blue }));
    // White at alpha 128 premultiplies to 0x80 in each channel. The second pixel has alpha 0, so
    // only its alpha is compared.
    const std::vector<TAlphaColor> translucent
        = LoadedPixels(Testing::TiffOf(2, 1, { 255, 255, 255, 128, 10, 20, 30, 0 }, true), ".TIFF", width);
    ASSERT_EQ(translucent.size(), 2u);
    EXPECT_LE(Testing::ChannelDistance(translucent[0], 0x80808080), 1);
    EXPECT_EQ(AlphaOf(translucent[1]), 0);
}

TEST(TiffCodecTest, BrokenFilesAreRefused)
{
    const TBytes tiff = Testing::TiffOf(32, 32, TBytes(32 * 32 * 3, 7), false);
    ExpectRefused(Truncated(tiff), ".tif");
    // Eight bytes are the TIFF header alone, which points to a directory that is not there.
    ExpectRefused(TBytes(tiff.begin(), tiff.begin() + 8), ".tif");
}

TEST(BmpCodecTest, DecodesWithAndWithoutAlpha)
{
    const TBytes rgba = { 255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 255, 255, 255, 255 };
    int width = 0;
    // Without alpha the fourth byte of each pixel must not count: green with 128 and blue with 0
    // both load opaque.
    EXPECT_EQ(LoadedPixels(Testing::BmpOf(2, 2, rgba, false), ".bmp", width),
        (std::vector<TAlphaColor> { TAlphaColors::Red, Green, Blue, TAlphaColors::White }));
    EXPECT_EQ(width, 2);
    const std::vector<TAlphaColor> withAlpha = LoadedPixels(Testing::BmpOf(2, 2, rgba, true), ".BMP", width);
    ASSERT_EQ(withAlpha.size(), 4u);
    EXPECT_EQ(withAlpha[0], TAlphaColors::Red);
    // Green 255 at alpha 128 becomes 128, give or take rounding; blue at alpha 0 becomes an
    // entirely zero pixel.
    EXPECT_LE(Testing::ChannelDistance(withAlpha[1], 0x80008000), 1);
    EXPECT_EQ(withAlpha[2], 0u);
}

TEST(BmpCodecTest, BrokenFilesAndAbsurdSizesAreRefused)
{
    const TBytes bmp = Testing::BmpOf(8, 8, TBytes(8 * 8 * 4, 200), false);
    TBytes wide = bmp;
    // The 14-byte file header and the 4-byte size field put width at 18 and height at 22, low byte
    // first.
    wide[18] = 0x00, wide[19] = 0x00, wide[20] = 0x01, wide[21] = 0x00; // 65536 pixels wide
    TBytes tall = bmp;
    // A negative BMP height means rows from the top down, but -2^31 has no positive counterpart in
    // 32 bits, so it cannot simply be negated.
    tall[22] = 0x00, tall[23] = 0x00, tall[24] = 0x00, tall[25] = 0x80; // height -2^31
    ExpectRefused(Truncated(bmp), ".bmp");
    ExpectRefused(wide, ".bmp");
    ExpectRefused(tall, ".bmp");
}

TEST(SignatureTest, LoadFromStreamRecognisesEveryFormat)
{
    const TBytes rgba = { 255, 0, 0, 255 };
    const std::pair<const char*, TBytes> files[] = {
        { "gif", Testing::GifOf(1, 1, { 0 }, { TAlphaColors::Red, Green }, -1, false) },
        { "tiff", Testing::TiffOf(1, 1, { 255, 0, 0 }, false) },
        { "bmp", Testing::BmpOf(1, 1, rgba, false) },
    };
    for (const auto& [name, bytes] : files) {
        TMemoryStream stream;
        stream.Write(bytes.data(), bytes.size());
        stream.Seek(0, TSeekOrigin::soBeginning);
        TBitmap bitmap;
        // No file name is given, so the format has to be found from the bytes themselves.
        bitmap.LoadFromStream(stream);
        EXPECT_EQ(AllPixels(bitmap), std::vector<TAlphaColor> { TAlphaColors::Red }) << name;
    }
}

} // namespace
} // namespace Lumento
