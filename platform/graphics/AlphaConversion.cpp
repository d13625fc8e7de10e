#include "platform/graphics/AlphaConversion.h"

#include <array>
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

void StraightRgbaToStored(const std::uint8_t* rgba, std::uint32_t* pixels, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const std::uint8_t a = rgba[3];
        const std::uint8_t* row = &PremultiplyTable[a * 256u];
        // Read all four bytes before the store: the conversion may run in place.
        const std::uint8_t r = row[rgba[0]], g = row[rgba[1]], b = row[rgba[2]];
        pixels[i] = MakeColor(a, r, g, b);
    }
}

void StoredToStraightRgba(const std::uint32_t* pixels, std::uint8_t* rgba, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i, rgba += 4) {
        const TAlphaColor p = pixels[i];
        const std::uint8_t a = AlphaOf(p);
        if (a == 255) {
            rgba[0] = RedOf(p);
            rgba[1] = GreenOf(p);
            rgba[2] = BlueOf(p);
            rgba[3] = 255;
            continue;
        }
        const std::uint8_t* row = &UnpremultiplyTable[a * 256u];
        rgba[0] = row[RedOf(p)];
        rgba[1] = row[GreenOf(p)];
        rgba[2] = row[BlueOf(p)];
        rgba[3] = a;
    }
}

} // namespace Lumento
