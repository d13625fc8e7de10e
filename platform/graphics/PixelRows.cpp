// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/PixelRows.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define LUMENTO_BLEND_AVX2 1
#endif

#include "lumento/platform/graphics/CpuFeatures.h"

namespace Lumento {
namespace {

// x / 255 of a byte product, rounded: ((t = x + 128) + (t >> 8)) >> 8.
constexpr std::uint32_t DivideBy255(std::uint32_t product)
{
    const std::uint32_t t = product + 0x80;
    return (t + (t >> 8)) >> 8;
}

std::uint32_t BlendPixelOver(std::uint32_t from, std::uint32_t to)
{
    // The ends of a shape's rows: laid down, or left alone.
    if (from >= 0xFF000000u)
        return from;
    if (from == 0)
        return to;
    const std::uint32_t inverse = 255 - (from >> 24);
    std::uint32_t result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t sum = ((from >> shift) & 0xFF) + DivideBy255(((to >> shift) & 0xFF) * inverse);
        result |= std::min(sum, 255u) << shift;
    }
    return result;
}

#if defined(__SSE2__)
// Two pixels widened to 16 bits a channel times their own (255 - alpha), divided by 255
// as pixman does: (t + 128) x 257 >> 16.
__m128i MultiplyByInverseAlpha(__m128i to, __m128i inverseAlpha)
{
    const __m128i product = _mm_add_epi16(_mm_mullo_epi16(to, inverseAlpha), _mm_set1_epi16(0x80));
    return _mm_mulhi_epu16(product, _mm_set1_epi16(0x0101));
}

// 255 - alpha of two widened pixels, spread over each pixel's four channels.
__m128i InverseAlpha(__m128i widened)
{
    __m128i alpha = _mm_shufflelo_epi16(widened, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm_xor_si128(alpha, _mm_set1_epi16(0x00FF));
}
#endif

#if defined(LUMENTO_BLEND_AVX2)
__attribute__((target("avx2"))) inline __m256i InverseAlphaAvx2(__m256i widened)
{
    __m256i alpha = _mm256_shufflelo_epi16(widened, _MM_SHUFFLE(3, 3, 3, 3));
    alpha = _mm256_shufflehi_epi16(alpha, _MM_SHUFFLE(3, 3, 3, 3));
    return _mm256_xor_si256(alpha, _mm256_set1_epi16(0x00FF));
}

__attribute__((target("avx2"))) inline __m256i MultiplyByInverseAlphaAvx2(__m256i to, __m256i inverseAlpha)
{
    const __m256i product = _mm256_add_epi16(_mm256_mullo_epi16(to, inverseAlpha), _mm256_set1_epi16(0x80));
    return _mm256_mulhi_epu16(product, _mm256_set1_epi16(0x0101));
}

#endif

// What the wide loop left of a row, from pixel i: four at a time, then one at a time,
// the same arithmetic.
inline void BlendRowRest(
    const std::uint32_t* __restrict from, std::uint32_t* __restrict to, std::size_t i, std::size_t count)
{
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i alphaBytes = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    for (; i + 4 <= count; i += 4) {
        const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(from + i));
        // Opaque pixels replace, clear ones leave the destination (most of a button).
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_and_si128(source, alphaBytes), alphaBytes)) == 0xFFFF) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), source);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi8(source, zero)) == 0xFFFF)
            continue;
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i low = MultiplyByInverseAlpha(
            _mm_unpacklo_epi8(target, zero), InverseAlpha(_mm_unpacklo_epi8(source, zero)));
        const __m128i high = MultiplyByInverseAlpha(
            _mm_unpackhi_epi8(target, zero), InverseAlpha(_mm_unpackhi_epi8(source, zero)));
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + i), _mm_adds_epu8(source, _mm_packus_epi16(low, high)));
    }
    // The last pixels of a row (a shape's antialiased edge).
    for (; i < count; ++i) {
        const __m128i source = _mm_cvtsi32_si128(static_cast<int>(from[i]));
        const __m128i target = _mm_cvtsi32_si128(static_cast<int>(to[i]));
        const __m128i low = MultiplyByInverseAlpha(
            _mm_unpacklo_epi8(target, zero), InverseAlpha(_mm_unpacklo_epi8(source, zero)));
        to[i] = static_cast<std::uint32_t>(
            _mm_cvtsi128_si32(_mm_adds_epu8(source, _mm_packus_epi16(low, zero))));
    }
#endif
    for (; i < count; ++i)
        to[i] = BlendPixelOver(from[i], to[i]);
}

#if defined(LUMENTO_BLEND_AVX2)
// Eight pixels at a time, the same arithmetic as the SSE2 loop: unpacking and packing
// both work inside each 128-bit half, so the pixels come back in their order; the rest of
// each row as BlendRowRest does it. A hover repaint is mostly this loop.
__attribute__((target("avx2"))) void BlendRowsOverAvx2(const std::uint32_t* from, std::ptrdiff_t fromStride,
    std::uint32_t* to, std::ptrdiff_t toStride, std::size_t width, std::size_t height)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i alphaBytes = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    for (std::size_t row = 0; row < height; ++row, from += fromStride, to += toStride) {
        std::size_t i = 0;
        for (; i + 8 <= width; i += 8) {
            const __m256i source = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from + i));
            // All eight alpha bytes set: the source replaces.
            if (_mm256_testc_si256(source, alphaBytes) != 0) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(to + i), source);
                continue;
            }
            if (_mm256_testz_si256(source, source) != 0)
                continue;
            const __m256i target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
            const __m256i low = MultiplyByInverseAlphaAvx2(
                _mm256_unpacklo_epi8(target, zero), InverseAlphaAvx2(_mm256_unpacklo_epi8(source, zero)));
            const __m256i high = MultiplyByInverseAlphaAvx2(
                _mm256_unpackhi_epi8(target, zero), InverseAlphaAvx2(_mm256_unpackhi_epi8(source, zero)));
            _mm256_storeu_si256(
                reinterpret_cast<__m256i*>(to + i), _mm256_adds_epu8(source, _mm256_packus_epi16(low, high)));
        }
        BlendRowRest(from, to, i, width);
    }
}

// BlendRowsOverAvx2's arithmetic with one source pixel, whose inverse alpha is worked out
// once. Returns how many pixels it did.
__attribute__((target("avx2"))) std::size_t BlendValueOverAvx2(
    std::uint32_t value, std::uint32_t* to, std::size_t count)
{
    const __m256i zero = _mm256_setzero_si256();
    const __m256i source = _mm256_set1_epi32(static_cast<int>(value));
    const __m256i inverseAlpha = _mm256_set1_epi16(static_cast<short>(255 - (value >> 24)));
    std::size_t i = 0;
    for (; i + 8 <= count; i += 8) {
        const __m256i target = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(to + i));
        const __m256i low = MultiplyByInverseAlphaAvx2(_mm256_unpacklo_epi8(target, zero), inverseAlpha);
        const __m256i high = MultiplyByInverseAlphaAvx2(_mm256_unpackhi_epi8(target, zero), inverseAlpha);
        _mm256_storeu_si256(
            reinterpret_cast<__m256i*>(to + i), _mm256_adds_epu8(source, _mm256_packus_epi16(low, high)));
    }
    return i;
}

#endif

} // namespace

void BlendRowsOver(const std::uint32_t* from, std::ptrdiff_t fromStride, std::uint32_t* to,
    std::ptrdiff_t toStride, std::size_t width, std::size_t height)
{
#if defined(LUMENTO_BLEND_AVX2)
    if (ProcessorHasAvx2()) {
        BlendRowsOverAvx2(from, fromStride, to, toStride, width, height);
        return;
    }
#endif
    for (std::size_t row = 0; row < height; ++row, from += fromStride, to += toStride)
        BlendRowRest(from, to, 0, width);
}

void BlendRowOver(const std::uint32_t* __restrict from, std::uint32_t* __restrict to, std::size_t count)
{
    BlendRowsOver(from, 0, to, 0, count, 1);
}

void BlendValueOver(std::uint32_t value, std::uint32_t* to, std::size_t count)
{
    // Laid down, or leaves the row alone.
    if (value >= 0xFF000000u) {
        FillRow(to, value, count);
        return;
    }
    if (value == 0)
        return;
    std::size_t i = 0;
#if defined(LUMENTO_BLEND_AVX2)
    if (ProcessorHasAvx2())
        i = BlendValueOverAvx2(value, to, count);
#endif
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i source = _mm_set1_epi32(static_cast<int>(value));
    const __m128i inverseAlpha = _mm_set1_epi16(static_cast<short>(255 - (value >> 24)));
    for (; i + 4 <= count; i += 4) {
        const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to + i));
        const __m128i low = MultiplyByInverseAlpha(_mm_unpacklo_epi8(target, zero), inverseAlpha);
        const __m128i high = MultiplyByInverseAlpha(_mm_unpackhi_epi8(target, zero), inverseAlpha);
        _mm_storeu_si128(
            reinterpret_cast<__m128i*>(to + i), _mm_adds_epu8(source, _mm_packus_epi16(low, high)));
    }
#endif
    for (; i < count; ++i)
        to[i] = BlendPixelOver(value, to[i]);
}

void FillRows(
    std::uint32_t* to, std::ptrdiff_t toStride, std::size_t width, std::size_t height, std::uint32_t value)
{
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(static_cast<int>(value));
#endif
    for (std::size_t row = 0; row < height; ++row, to += toStride) {
        std::size_t i = 0;
#if defined(__SSE2__)
        for (; i + 4 <= width; i += 4)
            _mm_storeu_si128(reinterpret_cast<__m128i*>(to + i), four);
#endif
        for (; i < width; ++i)
            to[i] = value;
    }
}

void FillRow(std::uint32_t* to, std::uint32_t value, std::size_t count)
{
    FillRows(to, 0, count, 1, value);
}

} // namespace Lumento
