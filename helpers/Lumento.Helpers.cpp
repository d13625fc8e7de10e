// SPDX-License-Identifier: MIT
#include "lumento/Lumento.Helpers.h"

#include <cmath>
#include <cstring>

#include "lumento/platform/graphics/AlphaConversion.h"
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
        ScaleAlphaByMaskRed(data.Scanline(y), maskMap.Data().Scanline(y),
            static_cast<std::size_t>(data.Width), TMaskedColour::mcKept);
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
