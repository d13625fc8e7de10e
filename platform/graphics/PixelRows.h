// SPDX-License-Identifier: MIT
#pragma once
// Rows of stored (premultiplied) pixels composed the way pixman, under Cairo, composes
// them, bit for bit, for the canvas's direct paths.
#include <cstddef>
#include <cstdint>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// to := from OVER to, for count pixels: each byte from + to x (255 - from's alpha) / 255,
// the product rounded as pixman rounds it, the sum saturated.
LUMENTO_EXPORT void BlendRowOver(
    const std::uint32_t* __restrict from, std::uint32_t* __restrict to, std::size_t count);

// The same over height rows of width pixels, each stride pixels after the one before.
LUMENTO_EXPORT void BlendRowsOver(const std::uint32_t* from, std::ptrdiff_t fromStride, std::uint32_t* to,
    std::ptrdiff_t toStride, std::size_t width, std::size_t height);

// to := value OVER to, for count pixels: BlendRowOver with every pixel of from this value.
LUMENTO_EXPORT void BlendValueOver(std::uint32_t value, std::uint32_t* to, std::size_t count);

// count pixels of to := value.
LUMENTO_EXPORT void FillRow(std::uint32_t* to, std::uint32_t value, std::size_t count);
// The same over height rows of width pixels, each stride pixels after the one before.
LUMENTO_EXPORT void FillRows(
    std::uint32_t* to, std::ptrdiff_t toStride, std::size_t width, std::size_t height, std::uint32_t value);

} // namespace Lumento
