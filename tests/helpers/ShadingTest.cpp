// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lumento/Lumento.Helpers.h"

namespace Lumento {
namespace {

struct ChannelCase {
    const char* Why;
    std::uint8_t Channel;
    float Percent;
    // Held as int so that a failed check prints numbers, not characters.
    int Lightened;
    int Darkened;
};

constexpr float Infinity = std::numeric_limits<float>::infinity();

// The shift is percent x 255 / 100, and the sum is rounded once, halves to even. 10 percent is
// 25.5 steps: channel 0 gives 25.5 and so 26, channel 1 gives 26.5 and also 26. 20 percent is
// exactly 51 steps, so 204 just reaches 255 and 205 has to be clamped.
const ChannelCase ChannelCases[] = {
    { "exact halves go to the even integer", 0, 10, 26, 0 },
    { "26.5 goes to 26", 1, 10, 26, 0 },
    { "127.5 goes to 128, where double gives 127", 0, 50, 128, 0 },
    { "0.5 goes to 0", 128, 50, 255, 0 },
    { "74.5 goes to 74", 100, 10, 126, 74 },
    { "reaches 255 without clamping", 204, 20, 255, 153 },
    { "256 clamps to 255", 205, 20, 255, 154 },
    { "no clamping below the top", 200, 20, 251, 149 },
    { "reaches 0 without clamping", 51, 20, 102, 0 },
    { "-1 clamps to 0", 50, 20, 101, 0 },
    { "no clamping above the bottom", 52, 20, 103, 1 },
    { "negative percent shades the other way", 100, -20, 49, 151 },
    { "zero keeps the channel", 77, 0.0f, 77, 77 },
    { "negative zero keeps the channel", 77, -0.0f, 77, 77 },
    { "callers' 40 percent is 102 steps", 100, 40, 202, 0 },
    { "callers' 60 percent is 153 steps", 100, 60, 253, 0 },
    { "full scale saturates", 0, 100, 255, 0 },
    { "full scale saturates from the top", 255, 100, 255, 0 },
    { "beyond full scale saturates", 3, 250, 255, 0 },
    { "the edge of the domain saturates", 128, 8.4e8f, 255, 0 },
    { "beyond the domain saturates too", 128, 1e30f, 255, 0 },
    { "negative beyond the domain", 128, -1e30f, 0, 255 },
    { "infinity saturates", 9, Infinity, 255, 0 },
    { "negative infinity saturates", 9, -Infinity, 0, 255 },
    { "NaN keeps the channel", 9, std::numeric_limits<float>::quiet_NaN(), 9, 9 },
};

TEST(ShadingTest, ChannelEdgeCases)
{
    for (const ChannelCase& c : ChannelCases) {
        // Converted to int because a stream would write the byte as a character.
        SCOPED_TRACE(
            testing::Message() << c.Why << ": channel " << int { c.Channel } << ", percent " << c.Percent);
        EXPECT_EQ(LightenChannel(c.Channel, c.Percent), c.Lightened);
        EXPECT_EQ(DarkenChannel(c.Channel, c.Percent), c.Darkened);
    }
}

TEST(ShadingTest, NegativePercentEqualsTheOppositeShade)
{
    for (int channel = 0; channel < 256; ++channel) {
        const auto c = static_cast<std::uint8_t>(channel);
        for (const float percent : { 0.5f, 10.0f, 20.0f, 33.3f, 50.0f, 99.9f }) {
            // Holds exactly, not just nearly, because channel + (-shift) and channel - shift are
            // the same value before the rounding.
            EXPECT_EQ(LightenChannel(c, -percent), DarkenChannel(c, percent)) << channel << " " << percent;
            EXPECT_EQ(DarkenChannel(c, -percent), LightenChannel(c, percent)) << channel << " " << percent;
        }
    }
}

TEST(ShadingTest, ColoursShadeEachColourByteAndKeepAlpha)
{
    struct ColourCase {
        TAlphaColor Color;
        float Percent;
        TAlphaColor Lightened;
        TAlphaColor Darkened;
    };
    // By 20 the shift is 51, or 0x33: 10, 20, 30 rise to 43, 53, 63 and all fall to 0. By 10 it is
    // 25.5: 0x80 gives 153.5 and so 154 (9A), or 102.5 and so 102 (66). The colour bytes are
    // shaded even at alpha 0 and may end above their alpha.
    const ColourCase cases[] = {
        { 0x80102030, 20, 0x80435363, 0x80000000 },
        { 0xFFFFFFFF, 40, 0xFFFFFFFF, 0xFF999999 },
        { 0x00FF8001, 10, 0x00FF9A1A, 0x00E66600 },
        { 0x7F7FE0F8, -20, 0x7F4CADC5, 0x7FB2FFFF },
    };
    for (const ColourCase& c : cases) {
        SCOPED_TRACE(testing::Message() << std::hex << c.Color << " by " << c.Percent);
        const TAlphaColor original = c.Color;
        EXPECT_EQ(LightenColor(original, c.Percent), c.Lightened);
        EXPECT_EQ(DarkenColor(original, c.Percent), c.Darkened);
        EXPECT_EQ(original, c.Color);
    }
}

} // namespace
} // namespace Lumento
