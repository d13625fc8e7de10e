// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "PixelGrid.h"
#include "lumento/Lumento.Helpers.h"

namespace Lumento {
namespace {

using Testing::MakeBitmap;
using Testing::ReadPixels;

// Colour bytes that differ per pixel and may exceed alpha, as masked faces hold.
TAlphaColor ColourBytesAt(int x, int y)
{
    // Alpha is left 0 so that callers can OR their own into the top byte. The casts wrap modulo
    // 256: x 40, y 0 gives red 280, stored as 24.
    return MakeColor(0, static_cast<std::uint8_t>(x * 7 + y), static_cast<std::uint8_t>(255 - y),
        static_cast<std::uint8_t>(x ^ (y * 3)));
}

// Every pair of alpha (x) and mask red (y): the rule is floor(alpha x red / 255), the
// colour bytes stay as stored, and the mask's green, blue and alpha bytes do not count.
TEST(AlphaMaskTest, EveryAlphaAndRedPairFollowsTheRule)
{
    auto target
        = MakeBitmap(256, 256, [](int x, int y) { return ColourBytesAt(x, y) | TAlphaColor(x) << 24; });
    // Only red carries y alone; the other bytes, alpha among them, vary with x as well, so a mask
    // read from the wrong byte shows up.
    const auto mask = MakeBitmap(256, 256, [](int x, int y) {
        return MakeColor(static_cast<std::uint8_t>(x * 13 + y), static_cast<std::uint8_t>(y),
            static_cast<std::uint8_t>(x + 91), static_cast<std::uint8_t>(x * y));
    });

    ApplyAlphaMask(*target, *mask);

    const Testing::PixelGrid result = ReadPixels(*target);
    // The loop below indexes as if there were 256 x 256 pixels, so another size has to end the
    // test here.
    ASSERT_EQ(result.Width, 256);
    ASSERT_EQ(result.Height, 256);
    int failures = 0;
    // The limit is tested between rows only, so the row that reaches ten failures is still
    // reported to its end.
    for (int y = 0; y < 256 && failures < 10; ++y) {
        for (int x = 0; x < 256; ++x) {
            const TAlphaColor expected = ColourBytesAt(x, y) | TAlphaColor(x * y / 255) << 24;
            const TAlphaColor actual = result.Pixels[static_cast<std::size_t>(y * 256 + x)];
            if (actual != expected) {
                ++failures;
                ADD_FAILURE() << "alpha " << x << ", red " << y << ": got " << std::hex << actual
                              << ", expected " << expected;
            }
        }
    }
}

TEST(AlphaMaskTest, NamedPairs)
{
    struct PairCase {
        int Alpha;
        int Red;
        int Masked;
    };
    // 128 x 128 / 255 is 64.25 and gives 64; 147 x 85 / 255 is exactly 49; 254 x 1 / 255 is just
    // under 1 and gives 0, where rounding to nearest would give 1.
    const PairCase cases[]
        = { { 200, 255, 200 }, { 200, 0, 0 }, { 128, 128, 64 }, { 147, 85, 49 }, { 254, 1, 0 } };
    for (const PairCase& c : cases) {
        auto target = MakeBitmap(
            3, 2, [&](int, int) { return MakeColor(static_cast<std::uint8_t>(c.Alpha), 1, 2, 3); });
        const auto mask = MakeBitmap(
            3, 2, [&](int, int) { return MakeColor(0, static_cast<std::uint8_t>(c.Red), 0, 0); });
        ApplyAlphaMask(*target, *mask);
        for (const TAlphaColor pixel : ReadPixels(*target).Pixels)
            EXPECT_EQ(pixel, MakeColor(static_cast<std::uint8_t>(c.Masked), 1, 2, 3))
                << c.Alpha << " x " << c.Red;
    }
}

TEST(AlphaMaskTest, MismatchedOrEmptyBitmapsLeaveTheTargetUntouched)
{
    struct SizeCase {
        const char* Why;
        int TargetWidth, TargetHeight, MaskWidth, MaskHeight;
    };
    const SizeCase cases[] = {
        { "same width, other height", 4, 3, 4, 5 },
        { "same height, other width", 4, 3, 2, 3 },
        { "both empty", 0, 0, 0, 0 },
        { "both zero wide", 0, 3, 0, 3 },
    };
    const auto pixel = [](int x, int y) {
        return MakeColor(200, static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 9);
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.Why);
        auto target = MakeBitmap(c.TargetWidth, c.TargetHeight, pixel);
        // A zero mask would clear the target's alpha of 200 wherever it was applied, so even a
        // partial masking of the overlap would show.
        const auto mask = MakeBitmap(c.MaskWidth, c.MaskHeight, [](int, int) { return TAlphaColor { 0 }; });
        const Testing::PixelGrid before = ReadPixels(*target);

        ApplyAlphaMask(*target, *mask);

        // The grids compare width and height too, so an empty target must also keep its size.
        EXPECT_EQ(ReadPixels(*target), before);
    }
}

} // namespace
} // namespace Lumento
