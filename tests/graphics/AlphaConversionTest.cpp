#include <gtest/gtest.h>

#include "platform/graphics/AlphaConversion.h"

namespace Lumento {
namespace {

TEST(AlphaConversionTest, EveryValidPremultipliedChannelSurvivesTheRoundTrip)
{
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c <= a; ++c) {
            const auto alpha = static_cast<std::uint8_t>(a), channel = static_cast<std::uint8_t>(c);
            ASSERT_EQ(PremultiplyChannel(UnpremultiplyChannel(channel, alpha), alpha), channel)
                << a << ", " << c;
        }
}

TEST(AlphaConversionTest, UnpremultiplyClampsInsteadOfWrapping)
{
    struct Case {
        std::uint8_t channel, alpha, straight;
    };
    for (const Case c :
        { Case { 255, 64, 255 }, Case { 65, 64, 255 }, Case { 128, 64, 255 }, Case { 200, 199, 255 },
            Case { 64, 64, 255 }, Case { 32, 64, 128 }, Case { 255, 0, 0 }, Case { 0, 0, 0 } })
        EXPECT_EQ(UnpremultiplyChannel(c.channel, c.alpha), c.straight)
            << int(c.channel) << " / " << int(c.alpha);
}

TEST(AlphaConversionTest, RowsConvertBothWaysAndTransparentPixelsLoseTheirColour)
{
    const std::uint32_t stored[] = { 0xFF102030, 0x80402000, 0x40FF8000, 0x00FFFFFF };
    std::uint8_t rgba[16];
    StoredToStraightRgba(stored, rgba, 4);
    const std::uint8_t straight[16]
        = { 0x10, 0x20, 0x30, 0xFF, 0x80, 0x40, 0x00, 0x80, 0xFF, 0xFF, 0x00, 0x40, 0x00, 0x00, 0x00, 0x00 };
    EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 16), std::vector<std::uint8_t>(straight, straight + 16));

    std::uint32_t back[4];
    StraightRgbaToStored(rgba, back, 4);
    EXPECT_EQ(back[0], stored[0]);
    EXPECT_EQ(back[1], stored[1]);
    EXPECT_EQ(back[2], 0x40404000u) << "the clamped colour, premultiplied again";
    EXPECT_EQ(back[3], 0u);
}

} // namespace
} // namespace Lumento
