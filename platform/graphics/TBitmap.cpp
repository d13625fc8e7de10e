// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TBitmap.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

#include "lumento/platform/graphics/AlphaConversion.h"
#include "lumento/platform/graphics/ImageCodecs.h"
#include "lumento/platform/graphics/PixelRows.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/rtl/TMemoryStream.h"

namespace Lumento {
namespace {

// Keeps a picture as a reference-counted Cairo surface that several bitmaps can share until one of
// them is written. A new picture is built or decoded first and then handed to TakeSurface, which
// installs it with its size, scale and flag and notifies the listener. Edits in place first make
// sure that no one else holds the surface, so other holders keep their pixels. Direct pixel work
// sits between cairo_surface_flush, which finishes Cairo's pending drawing, and
// cairo_surface_mark_dirty, which tells Cairo that the memory changed.
TSurfacePtr CreateSurfaceOrRaise(int width, int height)
{
    TSurfacePtr surface = CreateArgbSurface(width, height);
    if (!surface) {
        const std::string size = std::to_string(width) + " x " + std::to_string(height);
        if (!IsBitmapSizeAllowed(width, height))
            throw EOutOfResources("Cannot create a bitmap of " + size + " pixels: the limit is "
                + std::to_string(MaxBitmapSide) + " pixels on a side and "
                + std::to_string(MaxBitmapBytes / (1024LL * 1024)) + " MiB of pixels");
        throw EOutOfResources("Cannot create a bitmap of " + size + " pixels: out of memory");
    }
    return surface;
}

// Both surfaces must be at least width by height. Rows are copied one at a time because each
// surface has its own stride, which may be longer than the width * 4 bytes copied.
void CopyPixels(cairo_surface_t* from, cairo_surface_t* to, int width, int height)
{
    cairo_surface_flush(from);
    cairo_surface_flush(to);
    for (int y = 0; y < height; ++y)
        std::memcpy(SurfaceRow(to, y), SurfaceRow(from, y), static_cast<std::size_t>(width) * 4);
    cairo_surface_mark_dirty(to);
}

// Truncated toward zero; 0 for a negative or NaN size, saturating beyond what any bitmap
// can have (the bitmap then refuses it).
int TruncatedPixels(double pixels)
{
    // Written as a negated comparison so that NaN, which compares false with everything, also
    // gives 0.
    if (!(pixels > 0))
        return 0;
    // Converting a double outside int's range is undefined behaviour, so large values and infinity
    // stop here.
    if (pixels >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    return static_cast<int>(pixels);
}

void CheckScale(float scale)
{
    if (!(scale > 0) || !std::isfinite(scale))
        throw EInvalidOperation(
            "A bitmap's scale must be a positive number of pixels per unit, not " + std::to_string(scale));
}

// Clockwise by quarterTurns (1 to 3).
TSurfacePtr RotatedSurface(cairo_surface_t* source, int quarterTurns)
{
    const int width = cairo_image_surface_get_width(source);
    const int height = cairo_image_surface_get_height(source);
    // An odd number of quarter turns swaps the sides: a 3 x 2 picture becomes 2 x 3.
    const bool sideways = quarterTurns % 2 != 0;
    TSurfacePtr rotated = CreateSurfaceOrRaise(sideways ? height : width, sideways ? width : height);
    cairo_surface_flush(source);
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* row = SurfaceRow(source, y);
        for (int x = 0; x < width; ++x) {
            switch (quarterTurns) {
            case 1:
                // A source row becomes a column, the top row the rightmost one. In a 3 x 2 picture
                // the top-left pixel (0, 0) goes to row 0, column 1, the new top-right corner.
                SurfaceRow(rotated.get(), x)[height - 1 - y] = row[x];
                break;
            case 2:
                SurfaceRow(rotated.get(), height - 1 - y)[width - 1 - x] = row[x];
                break;
            default:
                // Three quarter turns: the top row becomes the left column, read upwards. In a 3 x
                // 2 picture pixel (0, 0) goes to row 2, column 0, the new bottom-left corner.
                SurfaceRow(rotated.get(), width - 1 - x)[y] = row[x];
                break;
            }
        }
    }
    cairo_surface_mark_dirty(rotated.get());
    return rotated;
}

} // namespace

TBitmap::TBitmap() = default;

TBitmap::TBitmap(int width, int height)
{
    SetSize(width, height);
}

TBitmap::~TBitmap() = default;

// An open scene's Cairo context draws on the surface it was created for, so after a swap its
// drawing would miss the bitmap's new picture. Callers check before they change any field, so a
// refusal leaves the bitmap as it was.
void TBitmap::CheckNotPainting() const
{
    if (FCanvas && FCanvas->IsPainting())
        throw EInvalidOperation("Cannot replace a bitmap's picture while its canvas is painting");
}

// The size is read from the surface, so the two cannot disagree. FScale is stamped on the surface
// here, which is why callers that change the scale set FScale first.
void TBitmap::TakeSurface(TSurfacePtr surface, bool colourWithinAlpha)
{
    CheckNotPainting();
    FWidth = cairo_image_surface_get_width(surface.get());
    FHeight = cairo_image_surface_get_height(surface.get());
    cairo_surface_set_device_scale(surface.get(), FScale, FScale);
    FSurface = std::move(surface);
    FColourWithinAlpha = colourWithinAlpha;
    Changed();
}

// Only one side need be 0, and both are kept: a 40 x 0 bitmap still reports a width of 40.
void TBitmap::MakeEmpty(int width, int height)
{
    CheckNotPainting();
    FSurface.reset();
    FColourWithinAlpha = false;
    FWidth = width;
    FHeight = height;
    Changed();
}

void TBitmap::SetSize(int width, int height)
{
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Returns before the painting check, so asking for the present size is allowed during a scene.
    if (width == FWidth && height == FHeight)
        return;
    if (width == 0 || height == 0)
        MakeEmpty(width, height);
    else
        TakeSurface(CreateSurfaceOrRaise(width, height));
}

void TBitmap::SetUnitSize(float width, float height, float scale)
{
    CheckScale(scale);
    // Multiplied in double and then truncated: 10.5 units at scale 1.5 are 15.75, which gives 15
    // pixels.
    const int pixelWidth = TruncatedPixels(double(width) * scale);
    const int pixelHeight = TruncatedPixels(double(height) * scale);
    if (pixelWidth != FWidth || pixelHeight != FHeight) {
        // Sized first: a size it cannot take leaves the scale as it was too.
        const float previous = std::exchange(FScale, scale);
        try {
            SetSize(pixelWidth, pixelHeight);
        } catch (...) {
            FScale = previous;
            throw;
        }
        return;
    }
    // The pixel size is the same, so the pixels stay and only their unit size changes.
    SetBitmapScale(scale);
}

void TBitmap::SetBitmapScale(float scale)
{
    CheckScale(scale);
    if (scale == FScale)
        return;
    CheckNotPainting();
    Unshare(); // the device scale belongs to the surface
    FScale = scale;
    if (FSurface)
        cairo_surface_set_device_scale(FSurface.get(), FScale, FScale);
    Changed();
}

// Takes no pixel copy in any case: a picture is shared by reference, and an empty source passes on
// just its size and scale.
void TBitmap::Assign(const TBitmap* source)
{
    if (source == this)
        return;
    if (source == nullptr) {
        CheckNotPainting();
        FScale = 1;
        MakeEmpty(0, 0);
        return;
    }
    if (source->IsEmpty()) {
        CheckNotPainting();
        FScale = source->FScale;
        MakeEmpty(source->FWidth, source->FHeight);
        return;
    }
    CheckNotPainting();
    // The picture is shared; whichever bitmap is written first copies it (Unshare). The
    // surface already carries the source's scale.
    FScale = source->FScale;
    // The added reference belongs to the new TSurfacePtr. It raises the count that Unshare reads,
    // so a later write to either bitmap makes a copy.
    TakeSurface(TSurfacePtr(cairo_surface_reference(source->Surface())), source->FColourWithinAlpha);
}

void TBitmap::CapColourAtAlpha()
{
    if (IsEmpty() || FColourWithinAlpha)
        return;
    CheckNotPainting();
    Unshare();
    cairo_surface_flush(FSurface.get());
    // The row helper reads and writes the same row. The namespace is spelled out because this
    // method's own name hides the function.
    for (int y = 0; y < FHeight; ++y)
        Lumento::CapColourAtAlpha(
            SurfaceRow(FSurface.get(), y), SurfaceRow(FSurface.get(), y), static_cast<std::size_t>(FWidth));
    cairo_surface_mark_dirty(FSurface.get());
    FColourWithinAlpha = true;
    Changed();
}

void TBitmap::AssignCappedAtAlpha(const TBitmap& source)
{
    if (&source == this) {
        CapColourAtAlpha();
        return;
    }
    if (source.IsEmpty() || source.FColourWithinAlpha) {
        Assign(&source);
        return;
    }
    CheckNotPainting();
    // May take FSurface out of this bitmap, so nothing may rely on it until TakeSurface puts a
    // picture back. If the source shares our surface, the count is above 1 and a new one is made,
    // so the source is not overwritten.
    TSurfacePtr surface = OwnPictureOrNew(source.FWidth, source.FHeight);
    cairo_surface_flush(source.Surface());
    cairo_surface_flush(surface.get());
    for (int y = 0; y < source.FHeight; ++y)
        Lumento::CapColourAtAlpha(SurfaceRow(source.Surface(), y), SurfaceRow(surface.get(), y),
            static_cast<std::size_t>(source.FWidth));
    cairo_surface_mark_dirty(surface.get());
    FScale = source.FScale;
    TakeSurface(std::move(surface), true);
}

void TBitmap::MaskAlphaAndCapColour(const TBitmap& mask)
{
    if (IsEmpty() || mask.FWidth != FWidth || mask.FHeight != FHeight)
        return;
    CheckNotPainting();
    // A bitmap that masks itself writes into a copy and reads the picture it held, as a
    // bitmap writes into a copy of a picture it shares with its mask.
    const TSurfacePtr ownPicture(&mask == this ? cairo_surface_reference(FSurface.get()) : nullptr);
    // With ownPicture holding a second reference, a bitmap that is its own mask is copied here as
    // well, and the old pixels stay readable as the mask.
    Unshare();
    cairo_surface_t* maskPixels = ownPicture ? ownPicture.get() : mask.Surface();
    cairo_surface_flush(maskPixels);
    cairo_surface_flush(FSurface.get());
    for (int y = 0; y < FHeight; ++y)
        ScaleAlphaByMaskRed(SurfaceRow(FSurface.get(), y), SurfaceRow(maskPixels, y),
            static_cast<std::size_t>(FWidth), TMaskedColour::mcCapped);
    cairo_surface_mark_dirty(FSurface.get());
    FColourWithinAlpha = true;
    Changed();
}

void TBitmap::AssignCopy(const TBitmap& source)
{
    if (&source == this)
        return;
    // A count of 1 means that no other holder would see the pixels being overwritten. Otherwise
    // sharing through Assign is cheaper than a new surface filled with a copy.
    const bool ownPicture = FSurface && cairo_surface_get_reference_count(FSurface.get()) == 1;
    if (!ownPicture || source.IsEmpty() || source.FWidth != FWidth || source.FHeight != FHeight
        || source.FScale != FScale) {
        Assign(&source);
        return;
    }
    CheckNotPainting();
    cairo_surface_flush(source.Surface());
    CopyPixels(source.Surface(), FSurface.get(), FWidth, FHeight);
    cairo_surface_mark_dirty(FSurface.get());
    FColourWithinAlpha = source.FColourWithinAlpha;
    Changed();
}

void TBitmap::AssignBlended(const TBitmap& under, const TBitmap& over)
{
    if (under.FWidth != over.FWidth || under.FHeight != over.FHeight)
        throw EInvalidOperation("Only pictures of one pixel size blend into a bitmap: "
            + std::to_string(over.FWidth) + " x " + std::to_string(over.FHeight) + " over "
            + std::to_string(under.FWidth) + " x " + std::to_string(under.FHeight));
    if (under.IsEmpty()) {
        Assign(&under);
        return;
    }
    CheckNotPainting();
    // What this bitmap held is not read unless it is one of the two, and never copied.
    TSurfacePtr surface = &under == this || &over == this ? CreateSurfaceOrRaise(under.FWidth, under.FHeight)
                                                          : OwnPictureOrNew(under.FWidth, under.FHeight);
    cairo_surface_flush(under.Surface());
    cairo_surface_flush(over.Surface());
    cairo_surface_flush(surface.get());
    const TSurfaceRows below(under.Surface()), above(over.Surface()), to(surface.get());
    const auto width = static_cast<std::size_t>(under.FWidth);
    for (int y = 0; y < under.FHeight; ++y) {
        // The lower row is laid down first and the upper one blended onto it while it is still in
        // the cache. The destination is neither input's surface, so both inputs stay intact.
        std::memcpy(to.Row(y), below.Row(y), width * 4);
        BlendRowOver(above.Row(y), to.Row(y), width);
    }
    cairo_surface_mark_dirty(surface.get());
    // The result takes the lower picture's scale; the upper one's plays no part, as the blend goes
    // by pixels.
    FScale = under.FScale;
    TakeSurface(std::move(surface));
}

// After a move out FSurface is null while FWidth and FHeight still give the old size, so the
// caller must check for painting beforehand and finish with TakeSurface.
TSurfacePtr TBitmap::OwnPictureOrNew(int width, int height)
{
    if (FSurface && FWidth == width && FHeight == height
        && cairo_surface_get_reference_count(FSurface.get()) == 1)
        return std::move(FSurface);
    return CreateSurfaceOrRaise(width, height);
}

void TBitmap::Unshare()
{
    // Another bitmap, or a drawing that still has it as its source, holds the surface.
    if (!FSurface || cairo_surface_get_reference_count(FSurface.get()) == 1)
        return;
    // The copy is complete before it replaces FSurface, so a failed allocation leaves the shared
    // picture in place.
    TSurfacePtr copy = CreateSurfaceOrRaise(FWidth, FHeight);
    CopyPixels(FSurface.get(), copy.get(), FWidth, FHeight);
    cairo_surface_set_device_scale(copy.get(), FScale, FScale);
    FSurface = std::move(copy);
}

// The caller's drawing cannot be seen from here, so the flag is dropped at once. No notification
// is sent; the caller does that when it has finished, as TCanvas::EndScene does.
cairo_surface_t* TBitmap::WritableSurface()
{
    Unshare();
    FColourWithinAlpha = false;
    return FSurface.get();
}

TCanvas& TBitmap::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(*this);
    return *FCanvas;
}

bool TBitmap::Map(TMapAccess access, TBitmapData& data)
{
    if (IsEmpty())
        return false;
    if (access != TMapAccess::maRead) {
        // Must come before the address is taken below, or the caller would write into a picture
        // that other bitmaps share.
        Unshare();
        FColourWithinAlpha = false;
    }
    cairo_surface_flush(Surface());
    data.Data = cairo_image_surface_get_data(Surface());
    data.Pitch = cairo_image_surface_get_stride(Surface());
    data.Width = FWidth;
    data.Height = FHeight;
    data.Access = access;
    return true;
}

void TBitmap::Unmap(TBitmapData& data)
{
    if (data.Data == nullptr)
        return;
    // Read before the reset, which clears Access. The reset also makes a second Unmap of the same
    // data do nothing.
    const bool written = data.Access != TMapAccess::maRead;
    data = TBitmapData {};
    if (written && Surface() != nullptr) {
        cairo_surface_mark_dirty(Surface());
        Changed();
    }
}

void TBitmap::LoadFromFile(const std::string& fileName, float rotate)
{
    TMemoryStream file;
    file.LoadFromFile(fileName, MaxPictureFileBytes);
    TSurfacePtr surface = DecodeImage(ImageFormatOfFileName(fileName), file.Memory(), file.Bytes().size());
    if (!surface)
        return;
    // Rounds to the nearest quarter turn and drops full circles: 450 degrees give 5 % 4 = 1. The
    // remainder keeps its sign, so -90 gives -1, which becomes 3 below.
    const long quarterTurns = std::lround(rotate / 90.0f) % 4;
    if (quarterTurns != 0)
        surface = RotatedSurface(
            surface.get(), static_cast<int>(quarterTurns < 0 ? quarterTurns + 4 : quarterTurns));
    TakeSurface(std::move(surface));
}

void TBitmap::LoadFromStream(TStream& stream, TChecksums checksums)
{
    std::vector<std::uint8_t> copied;
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        // The usual case: decode in place, without a copy.
        const std::int64_t position = std::min(memory->Position(), memory->Size());
        data = memory->Memory() + position;
        size = static_cast<std::size_t>(memory->Size() - position);
        // Moves only the position; the data pointer taken above still points at the unread bytes.
        memory->Seek(0, TSeekOrigin::soEnd);
    } else {
        // A hint only: a stream's size may be anything, so the buffer grows as it reads.
        constexpr std::int64_t MaxReserve = std::int64_t { 64 } * 1024 * 1024;
        // Clamped because the difference may be negative or huge: a stream that claims 100 MiB
        // reserves 64 MiB to begin with.
        copied.reserve(static_cast<std::size_t>(
            std::clamp<std::int64_t>(stream.Size() - stream.Position(), 0, MaxReserve)));
        std::uint8_t chunk[16384];
        while (const std::size_t n = stream.Read(chunk, sizeof chunk))
            copied.insert(copied.end(), chunk, chunk + n);
        data = copied.data();
        size = copied.size();
    }
    if (size == 0) {
        MakeEmpty(0, 0);
        return;
    }
    const TImageFormat format = ImageFormatOfSignature(data, size);
    if (TSurfacePtr surface
        = format == TImageFormat::ifPng ? DecodePng(data, size, checksums) : DecodeImage(format, data, size))
        TakeSurface(std::move(surface));
}

void TBitmap::SaveToStream(TStream& stream) const
{
    if (IsEmpty())
        return;
    if (auto* memory = dynamic_cast<TMemoryStream*>(&stream)) {
        // The fast encoder stores the pixels: the PNG is about their size plus a little.
        const std::size_t pixels = static_cast<std::size_t>(FWidth + 1) * FHeight * 4;
        // Counts from the current position, since earlier content stays. A 100 x 50 picture gives
        // pixels = 101 * 50 * 4 = 20200, so room is reserved for 20200 + 78 + 256 = 20534 more
        // bytes.
        memory->Reserve(static_cast<std::size_t>(memory->Position()) + pixels + pixels / 256 + 256);
    }
    EncodePng(Surface(), stream, TPngCompression::pcFast);
}

void TBitmap::SaveToFile(const std::string& fileName) const
{
    const TImageFormat format = ImageFormatOfFileName(fileName);
    if (format != TImageFormat::ifPng && format != TImageFormat::ifJpeg)
        throw EFCreateError("Cannot create file \"" + ExpandFileName(fileName)
            + "\". No encoder for its extension; use .png or .jpg");
    if (IsEmpty())
        throw EInvalidGraphic("Cannot save an empty bitmap to \"" + ExpandFileName(fileName) + "\"");
    // Encoded in memory first, so an encoder that raises has not yet touched the file.
    TMemoryStream encoded;
    if (format == TImageFormat::ifPng)
        EncodePng(Surface(), encoded, TPngCompression::pcCompact);
    else
        EncodeJpeg(Surface(), encoded, 90);
    encoded.SaveToFile(fileName);
}

// Called last in each operation, once size, scale, picture and flag agree, so that the handler can
// read the bitmap.
void TBitmap::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace Lumento
