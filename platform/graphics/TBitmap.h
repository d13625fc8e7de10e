// SPDX-License-Identifier: MIT
#pragma once
// A 32-bit ARGB picture (Cairo image surface, colour premultiplied by alpha) with a
// device scale: Width() and Height() count pixels, as pixel access and the helpers see
// them; the canvas and DrawBitmap's target rectangle work in units, BitmapScale() pixels
// to the unit. A bitmap made at a pixel size has scale 1, where a unit is a pixel.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "lumento/platform/graphics/CairoSurface.h"
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/graphics/TBitmapData.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"

namespace Lumento {

class TCanvas;
class TStream;

// Largest picture the platform allocates or decodes: beyond it EOutOfResources
// (creation) or a refused decode.
inline constexpr int MaxBitmapSide = 16384;
inline constexpr long long MaxBitmapBytes = 256LL * 1024 * 1024;
// Largest picture file LoadFromFile reads: twice the pixel limit leaves room for files
// that store more than the decoded bytes (16-bit channels, uncompressed blocks).
inline constexpr std::size_t MaxPictureFileBytes = 2 * static_cast<std::size_t>(MaxBitmapBytes);

class LUMENTO_EXPORT TBitmap : public TObject {
public:
    TBitmap();
    TBitmap(int width, int height); // fully transparent, scale 1; raises EOutOfResources when too large
    ~TBitmap() override;

    [[nodiscard]] int Width() const { return FWidth; } // pixels
    [[nodiscard]] int Height() const { return FHeight; }
    [[nodiscard]] bool IsEmpty() const { return FWidth == 0 || FHeight == 0; }
    // Device pixels per unit; 1 unless set.
    [[nodiscard]] float BitmapScale() const { return FScale; }
    // The size in units: the pixel counts divided by the scale.
    [[nodiscard]] float UnitWidth() const { return static_cast<float>(FWidth) / FScale; }
    [[nodiscard]] float UnitHeight() const { return static_cast<float>(FHeight) / FScale; }

    // Pixel size; the scale stays. Same size keeps the pixels; another size starts over
    // fully transparent; a negative size counts as 0. Raises EOutOfResources for a size
    // it cannot allocate (the bitmap then stays as it was) and EInvalidOperation while its
    // canvas paints.
    void SetSize(int width, int height);
    // Size in units at a scale: the pixel size is each side times the scale, truncated
    // toward zero (a negative or NaN side counts as 0); otherwise as SetSize. Raises
    // EInvalidOperation for a scale that is not a positive finite number.
    void SetUnitSize(float width, float height, float scale);
    // The same pixels taken as this many pixels to the unit (their unit size changes).
    // Raises as SetUnitSize for a bad scale.
    void SetBitmapScale(float scale);
    // Takes the source's size, scale and picture; nullptr makes the bitmap empty at scale 1.
    void Assign(const TBitmap* source);
    // As Assign, but into this bitmap's own pixels when it has a picture of the source's
    // size and scale that it shares with no one: a copy that is written next costs no
    // new picture.
    void AssignCopy(const TBitmap& source);
    // As AssignCopy of under, then over drawn on it pixel for pixel (source over, as the
    // canvas draws a picture of the bitmap's pixel size), in one pass; into this bitmap's
    // own picture as AssignCopy, else a new one. Raises EInvalidOperation when the two
    // differ in pixel size.
    void AssignBlended(const TBitmap& under, const TBitmap& over);

    // Whether every colour byte is known to be at most its pixel's alpha, as in pictures
    // Cairo draws or a decoder makes. Set by the two operations below and carried by
    // Assign; any write (Map for writing, a canvas scene, WritableSurface) clears it.
    [[nodiscard]] bool ColourWithinAlpha() const { return FColourWithinAlpha; }
    // Caps each colour byte at its pixel's alpha, in place (no pass when already so).
    void CapColourAtAlpha();
    // As Assign, with each colour byte capped at its pixel's alpha in one pass; a source
    // already so is shared as Assign shares it, with no pass over its pixels.
    void AssignCappedAtAlpha(const TBitmap& source);
    // Scales each pixel's alpha by the red byte of the mask's pixel at the same place, as
    // ApplyAlphaMask does, and caps each colour byte at the new alpha, in one pass; then
    // ColourWithinAlpha() holds. Nothing changes when the mask has another pixel size.
    void MaskAlphaAndCapColour(const TBitmap& mask);

    // The canvas on this bitmap, in units (a pixel at scale 1).
    [[nodiscard]] TCanvas& Canvas();

    // False, and nothing granted, for an empty bitmap. Unmap after a write makes
    // the written pixels the picture. Prefer TBitmapMapping, which unmaps for you.
    [[nodiscard]] bool Map(TMapAccess access, TBitmapData& data);
    void Unmap(TBitmapData& data);

    // The codecs carry pixels only: a decoded picture keeps the bitmap's scale, and
    // nothing of the scale is written.

    // Decoder chosen by the extension, without regard to case (PNG, JPEG, GIF, BMP, TIFF).
    // A missing or unreadable file, a pipe without a writer or a file of more than
    // MaxPictureFileBytes raises EFOpenError; a file that does not decode leaves
    // the bitmap unchanged. rotate turns the picture clockwise, in degrees, rounded to
    // whole quarter turns.
    void LoadFromFile(const std::string& fileName, float rotate = 0);
    // Decodes the picture that the rest of the stream holds, the decoder chosen by its
    // signature, and leaves the stream at its end. Unchanged when it does not decode;
    // no bytes left (what SaveToStream writes for an empty bitmap) make the bitmap empty.
    // csSkipOwnBytes is for bytes the caller wrote with SaveToStream in the same operation.
    void LoadFromStream(TStream& stream, TChecksums checksums = TChecksums::csVerify);
    // Writes the picture as PNG (straight alpha), tuned for speed over size; nothing
    // for an empty bitmap.
    void SaveToStream(TStream& stream) const;
    // Encoder chosen by the extension (PNG, JPEG). Raises EFCreateError when it cannot
    // write, EInvalidGraphic for an empty bitmap.
    void SaveToFile(const std::string& fileName) const;

    // Runs after the picture or size changed through this interface or a canvas scene ended.
    std::function<void()> OnChange;
    void Changed();

    // For the graphics layer's own drawing code; nullptr while empty. The surface
    // carries the bitmap's scale as its device scale. Surface() is for reading;
    // WritableSurface() first gives the bitmap a picture of its own when Assign left it
    // sharing one (pictures are shared by Assign and copied on the first write).
    [[nodiscard]] cairo_surface_t* Surface() const { return FSurface.get(); }
    [[nodiscard]] cairo_surface_t* WritableSurface();

private:
    // Make the surface, or no pixels at the given empty size, the picture; then Changed().
    void TakeSurface(TSurfacePtr surface, bool colourWithinAlpha = false);
    void MakeEmpty(int width, int height);
    void CheckNotPainting() const;
    void Unshare();
    // This bitmap's own picture, taken out of it, when it has the size and no other
    // holder; else a new one. For a writer that replaces every pixel and then takes it back.
    [[nodiscard]] TSurfacePtr OwnPictureOrNew(int width, int height);

    int FWidth = 0;
    int FHeight = 0;
    float FScale = 1;
    bool FColourWithinAlpha = false;
    TSurfacePtr FSurface;
    std::unique_ptr<TCanvas> FCanvas;
};

// Maps a bitmap for the lifetime of the guard. Test with ok() (or operator bool).
class LUMENTO_EXPORT TBitmapMapping {
public:
    TBitmapMapping(TBitmap& bitmap, TMapAccess access)
        : FBitmap(bitmap)
        , FMapped(bitmap.Map(access, FData))
    {
    }
    ~TBitmapMapping()
    {
        if (FMapped)
            FBitmap.Unmap(FData);
    }
    TBitmapMapping(const TBitmapMapping&) = delete;
    TBitmapMapping& operator=(const TBitmapMapping&) = delete;
    [[nodiscard]] explicit operator bool() const { return FMapped; }
    [[nodiscard]] TBitmapData& Data() { return FData; }

private:
    TBitmap& FBitmap;
    TBitmapData FData;
    bool FMapped;
};

} // namespace Lumento
