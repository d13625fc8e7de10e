// SPDX-License-Identifier: MIT
#include "lumento/Lumento.Helpers.h"

#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "lumento/platform/graphics/GraphicsSettings.h"
#include "lumento/platform/rtl/TMemoryStream.h"

namespace Lumento {

namespace {

// One percent of full scale. In 80-bit extended precision (the nearest value lies a
// little below 2.55) channel + percent x 2.55 rounds exactly as the rational
// channel + percent x 255 / 100 does; in double it would not (0 + 50% gives 127).
constexpr long double StepsPerPercent = 2.55L;

std::uint8_t ShiftChannel(std::uint8_t channel, float signedPercent)
{
    // rint rounds in the current mode, which is to nearest with ties to even.
    const long double shifted = std::rint(
        static_cast<long double>(channel) + static_cast<long double>(signedPercent) * StepsPerPercent);
    if (std::isnan(shifted))
        return channel;
    if (shifted >= 255)
        return 255;
    if (shifted <= 0)
        return 0;
    return static_cast<std::uint8_t>(shifted);
}

// floor(a x r / 255) for bytes a and r, without a division (exact for a x r <= 65535).
constexpr std::uint32_t ScaleByte(std::uint32_t a, std::uint32_t r)
{
    const std::uint32_t product = a * r;
    return (product + 1 + (product >> 8)) >> 8;
}

// Scales each pixel's alpha by the red byte of the mask's pixel at the same place.
void MaskRow(std::uint32_t* __restrict row, const std::uint32_t* __restrict maskRow, int width)
{
    int x = 0;
#if defined(__SSE2__)
    // Four pixels a step, ScaleByte's very arithmetic: alpha and red are below 256 in the
    // low half of each 32-bit lane, so the 16-bit product is the whole product.
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i one = _mm_set1_epi32(1);
    for (; x + 4 <= width; x += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(maskRow + x));
        const __m128i product
            = _mm_mullo_epi16(_mm_srli_epi32(c, 24), _mm_and_si128(_mm_srli_epi32(m, 16), lowByte));
        const __m128i alpha
            = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(product, one), _mm_srli_epi32(product, 8)), 8);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
            _mm_or_si128(_mm_and_si128(c, colourBytes), _mm_slli_epi32(alpha, 24)));
    }
#endif
    for (; x < width; ++x) {
        const TAlphaColor c = row[x];
        const std::uint32_t alpha = ScaleByte(c >> 24, (maskRow[x] >> 16) & 0xFF);
        row[x] = (c & 0x00FFFFFF) | (alpha << 24);
    }
}

bool SamePixels(const TBitmap& a, const TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    // Mapping for reading leaves a bitmap as it is; Map is simply not const.
    TBitmapMapping first(const_cast<TBitmap&>(a), TMapAccess::maRead);
    TBitmapMapping second(const_cast<TBitmap&>(b), TMapAccess::maRead);
    if (!first || !second)
        return false;
    const auto rowBytes = static_cast<std::size_t>(a.Width()) * 4;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(first.Data().Scanline(y), second.Data().Scanline(y), rowBytes) != 0)
            return false;
    return true;
}

} // namespace

std::uint8_t LightenChannel(std::uint8_t channel, float percent)
{
    if (percent < 0.0f)
        return DarkenChannel(channel, -percent);
    return ShiftChannel(channel, percent);
}

std::uint8_t DarkenChannel(std::uint8_t channel, float percent)
{
    if (percent < 0.0f)
        return LightenChannel(channel, -percent);
    return ShiftChannel(channel, -percent);
}

TAlphaColor LightenColor(const TAlphaColor& color, float percent)
{
    return MakeColor(AlphaOf(color), LightenChannel(RedOf(color), percent),
        LightenChannel(GreenOf(color), percent), LightenChannel(BlueOf(color), percent));
}

TAlphaColor DarkenColor(const TAlphaColor& color, float percent)
{
    return MakeColor(AlphaOf(color), DarkenChannel(RedOf(color), percent),
        DarkenChannel(GreenOf(color), percent), DarkenChannel(BlueOf(color), percent));
}

void ApplyAlphaMask(TBitmap& target, const TBitmap& mask)
{
    if (target.Width() != mask.Width() || target.Height() != mask.Height())
        return;
    // A bitmap that masks itself reads from a copy, so that the rows do not overlap.
    std::unique_ptr<TBitmap> ownCopy;
    if (&target == &mask) {
        ownCopy = std::make_unique<TBitmap>();
        ownCopy->Assign(&mask);
    }
    // Mapping for reading leaves the mask as it is; Map is simply not const.
    TBitmapMapping maskMap(ownCopy ? *ownCopy : const_cast<TBitmap&>(mask), TMapAccess::maRead);
    if (!maskMap)
        return;
    // In place: nothing raises between Map and Unmap, whose change notice may raise.
    TBitmapData data;
    if (!target.Map(TMapAccess::maReadWrite, data))
        return;
    for (int y = 0; y < data.Height; ++y)
        MaskRow(data.Scanline(y), maskMap.Data().Scanline(y), data.Width);
    target.Unmap(data);
}

std::unique_ptr<TBitmap> NewBitmap()
{
    return std::make_unique<TBitmap>(0, 0);
}

void CopyBitmapContent(TBitmap& destination, const TBitmap& source)
{
    // An empty picture has no PNG form; assigning gives it the same 0-sized result.
    if (source.IsEmpty()) {
        destination.Assign(&source);
        return;
    }
    if (!GlobalCopyBitmapsThroughPng) {
        // A source whose colour is known to be within its alpha gives these very bytes,
        // and is shared with no pass over its pixels.
        destination.AssignCappedAtAlpha(source);
        return;
    }
    TMemoryStream stream;
    source.SaveToStream(stream);
    stream.Seek(0, TSeekOrigin::soBeginning);
    // A real decode of the bytes just written; they never left this call.
    TBitmap decoded;
    decoded.SetBitmapScale(source.BitmapScale()); // a PNG carries pixels only
    decoded.LoadFromStream(stream, TChecksums::csSkipOwnBytes);
    if (decoded.IsEmpty()) {
        destination.SetBitmapScale(source.BitmapScale());
        return;
    }
    // When the round trip gave the source's own bytes (any picture whose colour is within
    // its alpha), the destination shares the source's instead of holding a second copy.
    destination.Assign(SamePixels(decoded, source) ? &source : &decoded);
}

} // namespace Lumento
