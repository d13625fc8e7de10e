#include "platform/graphics/AlphaConversion.h"

#include <array>
#include <bit>
#include <cstring>

namespace Lumento {
namespace {

// 64 KiB each: one lookup per channel is far cheaper than a division per channel.
using TChannelTable = std::array<std::uint8_t, 256 * 256>;

constexpr TChannelTable MakePremultiplyTable()
{
    TChannelTable table {};
    for (unsigned a = 0; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c)
            table[a * 256 + c] = static_cast<std::uint8_t>((c * a + 127) / 255);
    return table;
}

constexpr TChannelTable MakeUnpremultiplyTable()
{
    TChannelTable table {};
    for (unsigned a = 1; a < 256; ++a)
        for (unsigned c = 0; c < 256; ++c) {
            const unsigned straight = (c * 255 + a / 2) / a;
            table[a * 256 + c] = static_cast<std::uint8_t>(straight > 255 ? 255 : straight);
        }
    return table;
}

constexpr TChannelTable PremultiplyTable = MakePremultiplyTable();
constexpr TChannelTable UnpremultiplyTable = MakeUnpremultiplyTable();

} // namespace

std::uint8_t PremultiplyChannel(std::uint8_t channel, std::uint8_t alpha)
{
    return PremultiplyTable[alpha * 256u + channel];
}

std::uint8_t UnpremultiplyChannel(std::uint8_t channel, std::uint8_t alpha)
{
    return UnpremultiplyTable[alpha * 256u + channel];
}

namespace {

// R, G, B, A bytes <-> the stored pixel's B, G, R, A bytes (little-endian) is the same
// swap of bytes 0 and 2 either way. It runs on four pixels at a time; only blocks that
// mix alphas or hold partial ones need the tables. Most blocks of a typical picture are
// wholly opaque or wholly transparent.
constexpr bool LittleEndian = std::endian::native == std::endian::little;
constexpr std::size_t BlockPixels = 4;
using TPixelBlock = std::uint32_t __attribute__((vector_size(16)));

// For one pixel (std::uint32_t) or a block of them.
template<typename TPixels> inline TPixels SwapRedAndBlue(TPixels value)
{
    return (value & 0xFF00FF00u) | ((value & 0xFFu) << 16) | ((value >> 16) & 0xFFu);
}

inline bool AllOpaque(TPixelBlock value)
{
    return ((value[0] & value[1] & value[2] & value[3]) >> 24) == 255;
}

inline bool AllTransparent(TPixelBlock value)
{
    return ((value[0] | value[1] | value[2] | value[3]) >> 24) == 0;
}

inline void PremultiplyStraightPixel(std::uint32_t& pixel) // holds R, G, B, A bytes
{
    std::uint8_t rgba[4];
    std::memcpy(rgba, &pixel, 4);
    const std::uint8_t* row = &PremultiplyTable[rgba[3] * 256u];
    pixel = MakeColor(rgba[3], row[rgba[0]], row[rgba[1]], row[rgba[2]]);
}

inline void UnpremultiplyPixel(std::uint32_t pixel, std::uint8_t* rgba)
{
    const std::uint8_t a = AlphaOf(pixel);
    const std::uint8_t* row = &UnpremultiplyTable[a * 256u];
    rgba[0] = row[RedOf(pixel)];
    rgba[1] = row[GreenOf(pixel)];
    rgba[2] = row[BlueOf(pixel)];
    rgba[3] = a;
}

// Converts count pixels of four bytes from `from` to `to` (which may be the same memory):
// wholly opaque blocks by the byte swap, wholly transparent ones to zeros, the others
// pixel by pixel through convertPixel(index). In both directions alpha is the value's
// high byte.
template<typename TConvertPixel>
void ConvertByBlocks(const void* from, void* to, std::size_t count, TConvertPixel convertPixel)
{
    std::size_t i = 0;
    if constexpr (LittleEndian) {
        const auto* in = static_cast<const std::uint8_t*>(from);
        auto* out = static_cast<std::uint8_t*>(to);
        for (; i + BlockPixels <= count; i += BlockPixels) {
            TPixelBlock block;
            std::memcpy(&block, in + i * 4, sizeof block);
            if (AllOpaque(block)) {
                block = SwapRedAndBlue(block);
                std::memcpy(out + i * 4, &block, sizeof block);
            } else if (AllTransparent(block)) {
                std::memset(out + i * 4, 0, sizeof block);
            } else {
                for (std::size_t j = i; j < i + BlockPixels; ++j)
                    convertPixel(j);
            }
        }
    }
    for (; i < count; ++i)
        convertPixel(i);
}

} // namespace

void SwapRedAndBlueInPlace(std::uint32_t* pixels, std::size_t count)
{
    std::size_t i = 0;
    for (; i + BlockPixels <= count; i += BlockPixels) {
        TPixelBlock block;
        std::memcpy(&block, pixels + i, sizeof block);
        block = SwapRedAndBlue(block);
        std::memcpy(pixels + i, &block, sizeof block);
    }
    for (; i < count; ++i)
        pixels[i] = SwapRedAndBlue(pixels[i]);
}

void StraightRgbaToStoredInPlace(std::uint32_t* pixels, std::size_t count)
{
    ConvertByBlocks(pixels, pixels, count, [pixels](std::size_t i) { PremultiplyStraightPixel(pixels[i]); });
}

void StoredToStraightRgba(
    const std::uint32_t* __restrict pixels, std::uint8_t* __restrict rgba, std::size_t count)
{
    ConvertByBlocks(
        pixels, rgba, count, [pixels, rgba](std::size_t i) { UnpremultiplyPixel(pixels[i], rgba + i * 4); });
}

} // namespace Lumento
