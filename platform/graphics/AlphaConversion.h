// SPDX-License-Identifier: MIT
#pragma once
// Conversions between the stored pixel (premultiplied TAlphaColor) and the straight
// RGBA bytes that the image files hold.
#include <cstddef>
#include <cstdint>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// round(channel * alpha / 255).
[[nodiscard]] LUMENTO_EXPORT std::uint8_t PremultiplyChannel(std::uint8_t channel, std::uint8_t alpha);
// round(channel * 255 / alpha) clamped to 255, so a colour byte above its alpha
// saturates instead of wrapping; 0 for alpha 0. For every channel <= alpha,
// PremultiplyChannel(UnpremultiplyChannel(c, a), a) == c.
[[nodiscard]] LUMENTO_EXPORT std::uint8_t UnpremultiplyChannel(std::uint8_t channel, std::uint8_t alpha);

// Values packed as A, B, G, R from the high byte down (the R, G, B, A bytes of a
// little-endian machine) <-> A, R, G, B: the same swap of red and blue either way.
LUMENTO_EXPORT void SwapRedAndBlueInPlace(std::uint32_t* pixels, std::size_t count);
// Pixels that hold straight R, G, B, A bytes become stored pixels.
LUMENTO_EXPORT void StraightRgbaToStoredInPlace(std::uint32_t* pixels, std::size_t count);
// Stored pixels -> straight R, G, B, A bytes; alpha-0 pixels become 0, 0, 0, 0.
LUMENTO_EXPORT void StoredToStraightRgba(
    const std::uint32_t* __restrict pixels, std::uint8_t* __restrict rgba, std::size_t count);

// Copies count stored pixels with each colour byte capped at its pixel's alpha, which is
// what a round trip through straight colour gives; from and to may be the same pixels.
LUMENTO_EXPORT void CapColourAtAlpha(const std::uint32_t* from, std::uint32_t* to, std::size_t count);

// What a mask pass leaves in the colour bytes.
enum class TMaskedColour {
    mcKept, // as they were, also where they now exceed the alpha
    mcCapped, // capped at the new alpha, as CapColourAtAlpha caps them
};
// Scales the alpha of count pixels by the red byte of the mask pixel at the same place,
// floor(alpha x red / 255), exactly.
LUMENTO_EXPORT void ScaleAlphaByMaskRed(std::uint32_t* __restrict pixels,
    const std::uint32_t* __restrict mask, std::size_t count, TMaskedColour colour);

} // namespace Lumento
