#include "Lumento.Helpers.h"

#include <cmath>

#include "platform/graphics/GraphicsSettings.h"
#include "platform/rtl/TMemoryStream.h"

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

// Writes each target pixel with its alpha scaled by the mask's red byte into out.
// False, and nothing written, when a bitmap cannot be mapped.
bool WriteMaskedPixels(TBitmap& out, TBitmap& target, TBitmap& mask)
{
    TBitmapMapping outMap(out, TMapAccess::maWrite);
    if (!outMap)
        return false;
    TBitmapMapping targetMap(target, TMapAccess::maRead);
    if (!targetMap)
        return false;
    TBitmapMapping maskMap(mask, TMapAccess::maRead);
    if (!maskMap)
        return false;

    TBitmapData& outData = outMap.Data();
    const int width = outData.Width;
    for (int y = 0; y < outData.Height; ++y) {
        std::uint32_t* const outRow = outData.Scanline(y);
        const std::uint32_t* const targetRow = targetMap.Data().Scanline(y);
        const std::uint32_t* const maskRow = maskMap.Data().Scanline(y);
        for (int x = 0; x < width; ++x) {
            const TAlphaColor c = targetRow[x];
            const std::uint32_t alpha = ScaleByte(c >> 24, (maskRow[x] >> 16) & 0xFF);
            outRow[x] = (c & 0x00FFFFFF) | (alpha << 24);
        }
    }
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
    const auto masked = std::make_unique<TBitmap>(target.Width(), target.Height());
    // Mapping for reading leaves the mask as it is; Map is simply not const.
    TBitmap& maskForReading = const_cast<TBitmap&>(mask);
    bool written = false;
    try {
        written = WriteMaskedPixels(*masked, target, maskForReading);
    } catch (...) {
        // The target still receives the pixels written so far.
        target.Assign(masked.get());
        throw;
    }
    if (written)
        target.Assign(masked.get());
}

std::unique_ptr<TBitmap> NewBitmap()
{
    return std::make_unique<TBitmap>(0, 0);
}

void CopyBitmapContent(TBitmap& destination, const TBitmap& source)
{
    // An empty picture has no PNG form; assigning gives it the same 0-sized result.
    if (!GlobalCopyBitmapsThroughPng || source.IsEmpty()) {
        destination.Assign(&source);
        return;
    }
    TMemoryStream stream;
    source.SaveToStream(stream);
    stream.Seek(0, TSeekOrigin::soBeginning);
    destination.LoadFromStream(stream);
}

} // namespace Lumento
