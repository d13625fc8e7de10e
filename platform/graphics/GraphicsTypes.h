// SPDX-License-Identifier: MIT
#pragma once
// Value types shared by the graphics layer and everything above it.
#include <cstdint>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TSet.h"

namespace Lumento {

// 32-bit colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7. As a stored
// pixel the colour bytes are premultiplied by alpha.
using TAlphaColor = std::uint32_t;

namespace TAlphaColors {
inline constexpr TAlphaColor Null = 0x00000000;
inline constexpr TAlphaColor Black = 0xFF000000;
inline constexpr TAlphaColor White = 0xFFFFFFFF;
inline constexpr TAlphaColor Red = 0xFFFF0000;
} // namespace TAlphaColors

[[nodiscard]] constexpr std::uint8_t AlphaOf(TAlphaColor c)
{
    return static_cast<std::uint8_t>(c >> 24);
}
[[nodiscard]] constexpr std::uint8_t RedOf(TAlphaColor c)
{
    return static_cast<std::uint8_t>(c >> 16);
}
[[nodiscard]] constexpr std::uint8_t GreenOf(TAlphaColor c)
{
    return static_cast<std::uint8_t>(c >> 8);
}
[[nodiscard]] constexpr std::uint8_t BlueOf(TAlphaColor c)
{
    return static_cast<std::uint8_t>(c);
}
[[nodiscard]] constexpr TAlphaColor MakeColor(std::uint8_t a, std::uint8_t r, std::uint8_t g, std::uint8_t b)
{
    return (TAlphaColor { a } << 24) | (TAlphaColor { r } << 16) | (TAlphaColor { g } << 8)
        | TAlphaColor { b };
}

struct LUMENTO_EXPORT TPointF {
    float X = 0;
    float Y = 0;
    friend constexpr bool operator==(TPointF, TPointF) = default;
};

struct LUMENTO_EXPORT TRectF {
    float Left = 0;
    float Top = 0;
    float Right = 0;
    float Bottom = 0;
    [[nodiscard]] constexpr float Width() const { return Right - Left; }
    [[nodiscard]] constexpr float Height() const { return Bottom - Top; }
    [[nodiscard]] constexpr bool IsEmpty() const { return !(Right > Left && Bottom > Top); }
    [[nodiscard]] constexpr bool Contains(TPointF p) const
    {
        return p.X >= Left && p.X < Right && p.Y >= Top && p.Y < Bottom;
    }
    friend constexpr bool operator==(const TRectF&, const TRectF&) = default;
};

// Whole-pixel rectangle, used for dirty regions.
struct LUMENTO_EXPORT TRect {
    int Left = 0;
    int Top = 0;
    int Right = 0;
    int Bottom = 0;
    [[nodiscard]] constexpr int Width() const { return Right - Left; }
    [[nodiscard]] constexpr int Height() const { return Bottom - Top; }
    [[nodiscard]] constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }
    friend constexpr bool operator==(const TRect&, const TRect&) = default;
};

enum class TCorner { crTopLeft, crTopRight, crBottomLeft, crBottomRight };
using TCorners = TSet<TCorner>;
inline constexpr TCorners AllCorners = TCorners::FromBits(15);

enum class TSide { sdTop, sdLeft, sdBottom, sdRight };
using TSides = TSet<TSide>;
inline constexpr TSides AllSides = TSides::FromBits(15);

enum class TCornerType { ctRound, ctBevel, ctInnerRound, ctInnerLine };
enum class TBrushKind { bkNone, bkSolid, bkGradient, bkBitmap, bkResource };
enum class TWrapMode { wmTile, wmTileOriginal, wmTileStretch };
enum class TMapAccess { maRead, maWrite, maReadWrite };
// Whether decoding checks the checksums that an image carries: always for bytes from
// outside; a caller that encoded the bytes itself in the same operation, in memory,
// may skip them.
enum class TChecksums { csVerify, csSkipOwnBytes };

enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
// The names stored forms give the font styles, in the order of TFontStyle.
inline constexpr const char* FontStyleNames[] = { "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut" };
using TFontStyles = TSet<TFontStyle>;
enum class TTextAlign { taCenter, taLeading, taTrailing };

} // namespace Lumento
