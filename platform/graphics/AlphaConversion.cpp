// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/AlphaConversion.h"

#include <array>
#include <bit>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LUMENTO_MASK_AVX2 1
#endif

#include "lumento/platform/graphics/CpuFeatures.h"

namespace Lumento {
namespace {

// 64 KiB each: one lookup per channel is far cheaper than a division per channel.
using TChannelTable = std::array<std::uint8_t, std::size_t { 256 } * 256>;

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

#if defined(__SSE2__)
// One bit per byte whose value is 255 / 0, taken from the alpha bytes only.
constexpr int AlphaBits = 0x8888;
inline bool AllOpaque(TPixelBlock value)
{
    const auto bytes = reinterpret_cast<__m128i>(value);
    return (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(-1))) & AlphaBits) == AlphaBits;
}

inline bool AllTransparent(TPixelBlock value)
{
    const auto bytes = reinterpret_cast<__m128i>(value);
    return (_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, _mm_setzero_si128())) & AlphaBits) == AlphaBits;
}
#else
inline bool AllOpaque(TPixelBlock value)
{
    return ((value[0] & value[1] & value[2] & value[3]) >> 24) == 255;
}

inline bool AllTransparent(TPixelBlock value)
{
    return ((value[0] | value[1] | value[2] | value[3]) >> 24) == 0;
}
#endif

inline void PremultiplyStraightPixel(std::uint32_t& pixel) // holds R, G, B, A bytes
{
    std::uint8_t rgba[4];
    std::memcpy(rgba, &pixel, 4);
    const std::uint8_t* row = &PremultiplyTable[std::size_t { rgba[3] } * 256];
    pixel = MakeColor(rgba[3], row[rgba[0]], row[rgba[1]], row[rgba[2]]);
}

inline void UnpremultiplyPixel(std::uint32_t pixel, std::uint8_t* rgba)
{
    const std::uint8_t a = AlphaOf(pixel);
    const std::uint8_t* row = &UnpremultiplyTable[std::size_t { a } * 256];
    rgba[0] = row[RedOf(pixel)];
    rgba[1] = row[GreenOf(pixel)];
    rgba[2] = row[BlueOf(pixel)];
    rgba[3] = a;
}

#if defined(__SSE2__)
// Mixed blocks are worked out with SSE2 (always there on x86-64), two pixels to a
// register of eight 16-bit lanes. The results equal the tables' for every byte pair.
constexpr bool HaveBlockPath = LittleEndian;
constexpr int BroadcastAlpha = _MM_SHUFFLE(3, 3, 3, 3);
constexpr int SwapLanes0And2 = _MM_SHUFFLE(3, 0, 1, 2);

template<int Order> inline __m128i ShuffleEachPixel(__m128i lanes)
{
    return _mm_shufflehi_epi16(_mm_shufflelo_epi16(lanes, Order), Order);
}

// (c * a + 127) / 255 == (t + (t >> 8)) >> 8 with t = c * a + 128, and t + (t >> 8)
// stays below 2^16. Alpha lanes come out wrong and are replaced by the caller.
inline __m128i PremultiplyLanes(__m128i lanes)
{
    const __m128i alpha = ShuffleEachPixel<BroadcastAlpha>(lanes);
    const __m128i t = _mm_add_epi16(_mm_mullo_epi16(lanes, alpha), _mm_set1_epi16(128));
    return ShuffleEachPixel<SwapLanes0And2>(_mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8));
}

// Four R, G, B, A pixels -> four stored pixels.
inline void PremultiplyBlock(const std::uint8_t* in, std::uint8_t* out)
{
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_packus_epi16(
        PremultiplyLanes(_mm_unpacklo_epi8(pixels, zero)), PremultiplyLanes(_mm_unpackhi_epi8(pixels, zero)));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
        _mm_or_si128(_mm_andnot_si128(alphaBytes, colour), _mm_and_si128(alphaBytes, pixels)));
}

// min(255, (c * 255 + a / 2) / a) for the four lanes of one pixel, whose numerators
// (zeroed for alpha 0) are in `numerators`. The quotient of two floats is correctly
// rounded, and below 256 it lies at least 1/255 under the next whole number unless it
// is one itself, so truncating it gives the exact integer quotient; larger quotients
// only have to stay above 255, which the final saturating packs clamp to. The divisor is
// kept at 1 or more so that alpha 0 (numerator 0) never divides by zero.
inline __m128i UnpremultiplyPixelLanes(__m128i numerators, __m128i alphas)
{
    const __m128 divisor = _mm_max_ps(_mm_cvtepi32_ps(alphas), _mm_set1_ps(1.0f));
    return _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(numerators), divisor));
}

// Two stored pixels in 16-bit lanes -> their straight R, G, B lanes as eight 16-bit
// values (clamping left to the packs); the alpha lanes are replaced by the caller.
inline __m128i UnpremultiplyLanes(__m128i lanes)
{
    const __m128i zero = _mm_setzero_si128();
    const __m128i alpha = ShuffleEachPixel<BroadcastAlpha>(lanes);
    __m128i numerators = _mm_add_epi16(_mm_mullo_epi16(lanes, _mm_set1_epi16(255)), _mm_srli_epi16(alpha, 1));
    numerators = ShuffleEachPixel<SwapLanes0And2>(_mm_andnot_si128(_mm_cmpeq_epi16(alpha, zero), numerators));
    const __m128i low
        = UnpremultiplyPixelLanes(_mm_unpacklo_epi16(numerators, zero), _mm_unpacklo_epi16(alpha, zero));
    const __m128i high
        = UnpremultiplyPixelLanes(_mm_unpackhi_epi16(numerators, zero), _mm_unpackhi_epi16(alpha, zero));
    return _mm_packs_epi32(low, high);
}

// Four stored pixels -> four straight R, G, B, A pixels.
inline void UnpremultiplyBlock(const std::uint8_t* in, std::uint8_t* out)
{
    const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_packus_epi16(UnpremultiplyLanes(_mm_unpacklo_epi8(pixels, zero)),
        UnpremultiplyLanes(_mm_unpackhi_epi8(pixels, zero)));
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
        _mm_or_si128(_mm_andnot_si128(alphaBytes, colour), _mm_and_si128(alphaBytes, pixels)));
}
#else
constexpr bool HaveBlockPath = false;
inline void PremultiplyBlock(const std::uint8_t*, std::uint8_t*)
{
}
inline void UnpremultiplyBlock(const std::uint8_t*, std::uint8_t*)
{
}
#endif

// Converts count pixels of four bytes from `from` to `to` (which may be the same memory):
// wholly opaque blocks by the byte swap, wholly transparent ones to zeros, the others
// by convertBlock(in, out) where there is a block path, else pixel by pixel through
// convertPixel(index). In both directions alpha is the value's high byte.
template<typename TConvertBlock, typename TConvertPixel>
void ConvertByBlocks(
    const void* from, void* to, std::size_t count, TConvertBlock convertBlock, TConvertPixel convertPixel)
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
            } else if constexpr (HaveBlockPath) {
                convertBlock(in + i * 4, out + i * 4);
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
    ConvertByBlocks(pixels, pixels, count, PremultiplyBlock,
        [pixels](std::size_t i) { PremultiplyStraightPixel(pixels[i]); });
}

void StoredToStraightRgba(
    const std::uint32_t* __restrict pixels, std::uint8_t* __restrict rgba, std::size_t count)
{
    ConvertByBlocks(pixels, rgba, count, UnpremultiplyBlock,
        [pixels, rgba](std::size_t i) { UnpremultiplyPixel(pixels[i], rgba + i * 4); });
}

void CapColourAtAlpha(const std::uint32_t* from, std::uint32_t* to, std::size_t count)
{
    std::size_t i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the alpha byte spread over its pixel's four bytes, then the
    // smaller byte of each pair (the alpha byte stays).
    for (; i + 4 <= count; i += 4) {
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        __m128i alpha = _mm_srli_epi32(pixels, 24);
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
        alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), _mm_min_epu8(pixels, alpha));
    }
#endif
    for (; i < count; ++i) {
        const std::uint32_t c = from[i];
        const std::uint32_t alpha = c >> 24;
        const auto cap = [alpha](std::uint32_t channel) { return channel < alpha ? channel : alpha; };
        to[i] = (alpha << 24) | (cap((c >> 16) & 0xFF) << 16) | (cap((c >> 8) & 0xFF) << 8) | cap(c & 0xFF);
    }
}

namespace {

// floor(a x r / 255) for bytes a and r, without a division (exact for a x r <= 65535).
constexpr std::uint32_t ScaleByte(std::uint32_t a, std::uint32_t r)
{
    const std::uint32_t product = a * r;
    return (product + 1 + (product >> 8)) >> 8;
}

template<TMaskedColour Colour> inline std::uint32_t MaskedPixel(std::uint32_t pixel, std::uint32_t mask)
{
    const std::uint32_t alpha = ScaleByte(pixel >> 24, (mask >> 16) & 0xFF);
    if constexpr (Colour == TMaskedColour::mcKept)
        return (pixel & 0x00FFFFFF) | (alpha << 24);
    const auto cap = [alpha](std::uint32_t channel) { return channel < alpha ? channel : alpha; };
    return (alpha << 24) | (cap((pixel >> 16) & 0xFF) << 16) | (cap((pixel >> 8) & 0xFF) << 8)
        | cap(pixel & 0xFF);
}

#if defined(LUMENTO_MASK_AVX2)
// Eight pixels a step, ScaleByte's very arithmetic: alpha and red are below 256 in the
// low half of each 32-bit lane, so the 16-bit product is the whole product. Capping takes
// the smaller byte of each pixel and its new alpha spread over the pixel (the new alpha
// is never above the old). Returns how many pixels it did.
template<TMaskedColour Colour>
__attribute__((target("avx2"))) std::size_t ScaleAlphaByMaskRedAvx2(
    std::uint32_t* __restrict pixels, const std::uint32_t* __restrict mask, std::size_t count)
{
    const __m256i lowByte = _mm256_set1_epi32(0xFF);
    const __m256i one = _mm256_set1_epi32(1);
    const __m256i colourBytes = _mm256_set1_epi32(0x00FFFFFF);
    const __m256i spreadLowByte = _mm256_setr_epi8(0, 0, 0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12, 0, 0,
        0, 0, 4, 4, 4, 4, 8, 8, 8, 8, 12, 12, 12, 12);
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pixels + i));
        const __m256i m = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(mask + i));
        const __m256i product = _mm256_mullo_epi16(
            _mm256_srli_epi32(c, 24), _mm256_and_si256(_mm256_srli_epi32(m, 16), lowByte));
        const __m256i alpha = _mm256_srli_epi32(
            _mm256_add_epi32(_mm256_add_epi32(product, one), _mm256_srli_epi32(product, 8)), 8);
        __m256i result;
        if constexpr (Colour == TMaskedColour::mcKept)
            result = _mm256_or_si256(_mm256_and_si256(c, colourBytes), _mm256_slli_epi32(alpha, 24));
        else
            result = _mm256_min_epu8(c, _mm256_shuffle_epi8(alpha, spreadLowByte));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + i), result);
    }
    return i;
}
#endif

template<TMaskedColour Colour>
void ScaleAlphaByMaskRedAs(
    std::uint32_t* __restrict pixels, const std::uint32_t* __restrict mask, std::size_t count)
{
    std::size_t i = 0;
#if defined(LUMENTO_MASK_AVX2)
    if (ProcessorHasAvx2())
        i = ScaleAlphaByMaskRedAvx2<Colour>(pixels, mask, count);
#endif
#if defined(__SSE2__)
    // Four pixels a step, the same arithmetic as the AVX2 loop.
    const __m128i lowByte = _mm_set1_epi32(0xFF);
    const __m128i colourBytes = _mm_set1_epi32(0x00FFFFFF);
    const __m128i one = _mm_set1_epi32(1);
    for (; i + 4 <= count; i += 4) {
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(pixels + i));
        const __m128i m = _mm_loadu_si128(reinterpret_cast<const __m128i*>(mask + i));
        const __m128i product
            = _mm_mullo_epi16(_mm_srli_epi32(c, 24), _mm_and_si128(_mm_srli_epi32(m, 16), lowByte));
        const __m128i alpha
            = _mm_srli_epi32(_mm_add_epi32(_mm_add_epi32(product, one), _mm_srli_epi32(product, 8)), 8);
        __m128i result;
        if constexpr (Colour == TMaskedColour::mcKept) {
            result = _mm_or_si128(_mm_and_si128(c, colourBytes), _mm_slli_epi32(alpha, 24));
        } else {
            __m128i spread = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 8));
            spread = _mm_or_si128(spread, _mm_slli_epi32(spread, 16));
            result = _mm_min_epu8(c, spread);
        }
        _mm_storeu_si128(reinterpret_cast<__m128i*>(pixels + i), result);
    }
#endif
    for (; i < count; ++i)
        pixels[i] = MaskedPixel<Colour>(pixels[i], mask[i]);
}

} // namespace

void ScaleAlphaByMaskRed(std::uint32_t* __restrict pixels, const std::uint32_t* __restrict mask,
    std::size_t count, TMaskedColour colour)
{
    if (colour == TMaskedColour::mcKept)
        ScaleAlphaByMaskRedAs<TMaskedColour::mcKept>(pixels, mask, count);
    else
        ScaleAlphaByMaskRedAs<TMaskedColour::mcCapped>(pixels, mask, count);
}

} // namespace Lumento
