// SPDX-License-Identifier: MIT
#pragma once
// Colour shading by a percentage of full scale, and whole-bitmap operations used by
// the button controls. Stateless; nothing here raises an error of its own.
#include <cstdint>
#include <memory>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {

// The channel moved up (Lighten) or down (Darken) by percent x 2.55 steps, rounded to
// the nearest integer with ties to even, clamped to 0-255. A negative percent shades
// the other way. Beyond the +-8.4e8 domain the result saturates; NaN leaves the channel.
[[nodiscard]] std::uint8_t LightenChannel(std::uint8_t channel, float percent);
[[nodiscard]] std::uint8_t DarkenChannel(std::uint8_t channel, float percent);

// The colour with its red, green and blue bytes shaded as above; alpha kept.
[[nodiscard]] TAlphaColor LightenColor(const TAlphaColor& color, float percent);
[[nodiscard]] TAlphaColor DarkenColor(const TAlphaColor& color, float percent);

// Scales each stored alpha byte of target by the red byte of the mask's pixel at the
// same place: alpha := floor(alpha x red / 255). Colour bytes stay as stored. Does
// nothing when the sizes differ or a bitmap cannot be mapped (for example an empty one).
void ApplyAlphaMask(TBitmap& target, const TBitmap& mask);

// A new, empty (0 x 0) bitmap owned by the caller.
[[nodiscard]] std::unique_ptr<TBitmap> NewBitmap();

// Gives destination the source's size, scale and picture. With GlobalCopyBitmapsThroughPng
// on (the default) the picture goes through a PNG image in memory, else it is assigned and
// each colour byte capped at its alpha, as the PNG round trip does; either way the
// destination looks the same.
void CopyBitmapContent(TBitmap& destination, const TBitmap& source);

} // namespace Lumento
