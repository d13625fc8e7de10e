// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "lumento/platform/graphics/AlphaConversion.h"

namespace Lumento {
namespace {

// Only channels up to their alpha are tried, since premultiplied colour cannot exceed it. For
// example, channel 1 at alpha 3 becomes 85 straight, and 85 * 3 / 255 gives 1 again. With alpha 0
// the only channel is 0.
TEST(AlphaConversionTest, EveryValidPremultipliedChannelSurvivesTheRoundTrip)
{
    // The counters are wider than a byte; a byte could never reach 256 and the loop would not end.
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c <= a; ++c) {
            const auto alpha = static_cast<std::uint8_t>(a), channel = static_cast<std::uint8_t>(c);
            ASSERT_EQ(PremultiplyChannel(UnpremultiplyChannel(channel, alpha), alpha), channel)
                << a << ", " << c;
        }
}

// A channel above its alpha would exceed 255 when divided: 128 at alpha 64 gives 510, which would
// wrap to 254 in a byte, so 255 is expected. The case 32 at 64 gives 127.5 and must round up to
// 128. Alpha 0 gives 0 whatever the channel.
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
    // Nine pixels: two blocks of four and a tail, with opaque, transparent and mixed blocks.
    const std::uint32_t stored[9] = { 0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF, // opaque
        0x00000000, 0x00FFFFFF, 0x80402000, 0x40FF8000, // mixed
        0xC0C0C0C0 };
    // The stored words are 0xAARRGGBB, while these bytes run red, green, blue, alpha. In
    // 0x80402000, red 64 at alpha 128 becomes 128 (0x80), and green 32 becomes 63.75, rounded to
    // 64 (0x40).
    const std::uint8_t straight[36] = { 0x10, 0x20, 0x30, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00,
        0xFF, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x40, 0x00, 0x80,
        0xFF, 0xFF, 0x00, 0x40, 0xFF, 0xFF, 0xFF, 0xC0 };
    std::uint8_t rgba[36];
    StoredToStraightRgba(stored, rgba, 9);
    EXPECT_EQ(std::vector<std::uint8_t>(rgba, rgba + 36), std::vector<std::uint8_t>(straight, straight + 36));

    // The conversion back works in place, so the straight bytes are first copied unchanged into
    // the words that will receive the result.
    std::uint32_t back[9];
    std::memcpy(back, rgba, sizeof back);
    StraightRgbaToStoredInPlace(back, 9);
    // Seven pixels return as they were. The transparent white one and the one with colour above
    // its alpha were not valid premultiplied pixels, so they cannot.
    const std::uint32_t expected[9] = { 0xFF102030, 0xFFFFFFFF, 0xFF000000, 0xFF0000FF, 0, 0, 0x80402000,
        0x40404000 /* clamped colour, premultiplied again */, 0xC0C0C0C0 };
    EXPECT_EQ(std::vector<std::uint32_t>(back, back + 9), std::vector<std::uint32_t>(expected, expected + 9));
}

// Every (channel, alpha) pair in every colour position, laid out so that each block of
// four pixels holds four different alphas and so takes the mixed-block path.
struct AllPairs {
    // The low byte of the index is the alpha and the high byte the channel, so 65536 pixels cover
    // each pair once.
    static constexpr std::size_t Count = 256 * 256;
    static std::uint8_t Alpha(std::size_t i) { return static_cast<std::uint8_t>(i & 255); }
    // Each position gets a different reordering of the same 256 values, so mixed-up colours show
    // while every position still meets every pair. Index 0x1234 has alpha 0x34, red 0x12, green
    // 0xED and blue 0xB7.
    static std::uint8_t Channel(std::size_t i, unsigned position)
    {
        const auto c = static_cast<std::uint8_t>(i >> 8);
        return position == 0 ? c
            : position == 1  ? static_cast<std::uint8_t>(255 - c)
                             : std::uint8_t(c ^ 0xA5);
    }
};

// Takes the single-channel functions as the reference for the row functions, in both directions.
// Channels above their alpha are included, so the clamping must agree as well.
TEST(AlphaConversionTest, RowsAgreeWithTheChannelFunctionsForEveryPair)
{
    std::vector<std::uint32_t> stored(AllPairs::Count);
    for (std::size_t i = 0; i < AllPairs::Count; ++i)
        stored[i] = (std::uint32_t { AllPairs::Alpha(i) } << 24)
            | (std::uint32_t { AllPairs::Channel(i, 0) } << 16)
            | (std::uint32_t { AllPairs::Channel(i, 1) } << 8) | AllPairs::Channel(i, 2);
    std::vector<std::uint8_t> rgba(AllPairs::Count * 4);
    StoredToStraightRgba(stored.data(), rgba.data(), AllPairs::Count);
    for (std::size_t i = 0; i < AllPairs::Count; ++i) {
        const std::uint8_t a = AllPairs::Alpha(i);
        for (unsigned position = 0; position < 3; ++position)
            ASSERT_EQ(rgba[i * 4 + position], UnpremultiplyChannel(AllPairs::Channel(i, position), a))
                << "pixel " << i << ", colour " << position;
        ASSERT_EQ(rgba[i * 4 + 3], a) << "pixel " << i;
    }

    // Here the same values serve as straight colour, where a channel above its alpha is valid.
    // They are copied in as bytes because the input order is defined in memory, not by the value
    // of a word.
    std::vector<std::uint32_t> pixels(AllPairs::Count);
    for (std::size_t i = 0; i < AllPairs::Count; ++i) {
        const std::uint8_t bytes[4] = { AllPairs::Channel(i, 0), AllPairs::Channel(i, 1),
            AllPairs::Channel(i, 2), AllPairs::Alpha(i) };
        std::memcpy(&pixels[i], bytes, 4);
    }
    StraightRgbaToStoredInPlace(pixels.data(), AllPairs::Count);
    for (std::size_t i = 0; i < AllPairs::Count; ++i) {
        const std::uint8_t a = AllPairs::Alpha(i);
        const std::uint32_t expected = (std::uint32_t { a } << 24)
            | (std::uint32_t { PremultiplyChannel(AllPairs::Channel(i, 0), a) } << 16)
            | (std::uint32_t { PremultiplyChannel(AllPairs::Channel(i, 1), a) } << 8)
            | PremultiplyChannel(AllPairs::Channel(i, 2), a);
        ASSERT_EQ(pixels[i], expected) << "pixel " << i;
    }
}

// Every pair of alpha and mask red, in both colour modes, at every position of the wide
// loops and of their tails: each row of 263 pixels meets every red once (37 is odd), and
// the rows move each pair through the lanes.
TEST(AlphaConversionTest, MaskPassScalesEveryAlphaByEveryRedAndCapsWhenAsked)
{
    // 256 pixels for the reds and 7 more, which leaves 3 over after blocks of four and 7 after
    // blocks of eight.
    constexpr std::size_t Count = 263;
    for (const TMaskedColour colour : { TMaskedColour::mcKept, TMaskedColour::mcCapped })
        for (unsigned a = 0; a < 256; ++a) {
            std::vector<std::uint32_t> pixels(Count), mask(Count);
            for (std::size_t i = 0; i < Count; ++i) {
                const auto red = static_cast<std::uint32_t>((i * 37 + a) & 255);
                pixels[i]
                    = (a << 24) | static_cast<std::uint32_t>(((i * 7) & 255) << 16) | (255 - a) << 8 | 255;
                // The mask's alpha, green and blue vary on their own, so taking the factor from a
                // wrong channel gives a wrong result.
                mask[i] = (static_cast<std::uint32_t>(i * 5 & 255) << 24) | red << 16 | (a ^ 0x5A) << 8
                    | (i & 255);
            }
            // The pass overwrites its pixels, so the expected colours must come from a copy.
            const std::vector<std::uint32_t> before = pixels;
            ScaleAlphaByMaskRed(pixels.data(), mask.data(), Count, colour);
            for (std::size_t i = 0; i < Count; ++i) {
                const std::uint32_t red = (mask[i] >> 16) & 255;
                // The division truncates: alpha 128 with red 127 gives 63.75 and so 63, where
                // rounding would give 64.
                const std::uint32_t alpha = a * red / 255;
                std::uint32_t expected = (before[i] & 0x00FFFFFF) | alpha << 24;
                if (colour == TMaskedColour::mcCapped) {
                    // When capped, each colour is limited to the new alpha, which keeps the pixel
                    // validly premultiplied: blue 255 with a new alpha of 63 becomes 63. When
                    // kept, the colour bits stay as they were, even above the alpha.
                    std::uint32_t capped = 0;
                    for (int shift = 0; shift < 24; shift += 8)
                        capped |= std::min((before[i] >> shift) & 255, alpha) << shift;
                    expected = capped | alpha << 24;
                }
                ASSERT_EQ(pixels[i], expected) << "alpha " << a << ", red " << red << ", pixel " << i
                                               << (colour == TMaskedColour::mcCapped ? ", capped" : "");
            }
        }
}

} // namespace
} // namespace Lumento
