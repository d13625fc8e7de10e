// SPDX-License-Identifier: MIT
// GIF through giflib: the first picture of the file, placed on its logical screen.
// giflib is opened when the first GIF is decoded, not linked: most programs never read one.
#ifdef LUMENTO_HAVE_GIF
#include "lumento/platform/graphics/ImageCodecs.h"

#include <cairo.h>
#include <gif_lib.h>

#include <cstring>
#include <vector>

#include "lumento/platform/rtl/TSharedLibrary.h"

namespace Lumento {

namespace {

// giflib, opened when the first GIF is decoded.
struct TGiflib {
    // Must stay the first member: members are initialised in declaration order, and the pointers
    // below are looked up through it. decltype takes their types from the header without a
    // link-time reference.
    TSharedLibrary Library { LUMENTO_GIF_SONAME };
    decltype(&::DGifOpen) Open = Library.Function<decltype(&::DGifOpen)>("DGifOpen");
    decltype(&::DGifCloseFile) CloseFile = Library.Function<decltype(&::DGifCloseFile)>("DGifCloseFile");
    decltype(&::DGifGetRecordType) GetRecordType
        = Library.Function<decltype(&::DGifGetRecordType)>("DGifGetRecordType");
    decltype(&::DGifGetImageDesc) GetImageDesc
        = Library.Function<decltype(&::DGifGetImageDesc)>("DGifGetImageDesc");
    decltype(&::DGifGetExtension) GetExtension
        = Library.Function<decltype(&::DGifGetExtension)>("DGifGetExtension");
    decltype(&::DGifGetExtensionNext) GetExtensionNext
        = Library.Function<decltype(&::DGifGetExtensionNext)>("DGifGetExtensionNext");
    decltype(&::DGifGetLine) GetLine = Library.Function<decltype(&::DGifGetLine)>("DGifGetLine");

    // One missing function rules out the whole library, so the decoder calls these pointers
    // without testing them one by one.
    [[nodiscard]] bool Complete() const
    {
        return Open && CloseFile && GetRecordType && GetImageDesc && GetExtension && GetExtensionNext
            && GetLine;
    }
};

// nullptr when giflib cannot be opened: GIF files then do not decode.
const TGiflib* Giflib()
{
    // Built at the first call and then kept, so a failed opening is not tried again.
    static const TGiflib library;
    return library.Complete() ? &library : nullptr;
}

// giflib's read callback; UserData is the TByteSource given to Open. A negative count becomes 0
// before the cast, which would otherwise turn it into a huge size.
int ReadGifBytes(GifFileType* gif, GifByteType* out, int count)
{
    auto& source = *static_cast<TByteSource*>(gif->UserData);
    return static_cast<int>(source.Read(out, static_cast<std::size_t>(std::max(count, 0))));
}

// unique_ptr runs this only for a handle that opened, so the early returns in DecodeGif close the
// file too.
struct TGifCloser {
    const TGiflib* Library;
    void operator()(GifFileType* gif) const { Library->CloseFile(gif, nullptr); }
};

// The transparent colour index set by a graphic control extension, or -1.
bool ReadExtension(const TGiflib& giflib, GifFileType* gif, int& transparentIndex)
{
    int code = 0;
    GifByteType* block = nullptr;
    if (giflib.GetExtension(gif, &code, &block) != GIF_OK)
        return false;
    // block[0] is the sub-block's length, block[1] its flags, block[4] the index. Flags 0x01 with
    // index byte 7 give 7; with the low bit clear an earlier setting drops to -1, which matches no
    // palette index.
    if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4)
        transparentIndex = (block[1] & 1) != 0 ? block[4] : -1;
    // The remaining sub-blocks must be read even when unused, or the next GetRecordType would
    // start in the middle of the extension.
    while (block != nullptr)
        if (giflib.GetExtensionNext(gif, &block) != GIF_OK)
            return false;
    return true;
}

// Draws the frame at its offset on the surface, which starts transparent, and clips what lies
// beyond the screen. False when there is no palette, the size is out of range or a row fails to
// decode.
bool ReadFrame(const TGiflib& giflib, GifFileType* gif, int transparentIndex, cairo_surface_t* surface)
{
    const GifImageDesc& frame = gif->Image;
    const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
    if (colours == nullptr || frame.Width <= 0 || frame.Height <= 0
        || !IsBitmapSizeAllowed(frame.Width, frame.Height))
        return false;
    std::vector<GifPixelType> line(static_cast<std::size_t>(frame.Width));
    const int screenWidth = cairo_image_surface_get_width(surface);
    const int screenHeight = cairo_image_surface_get_height(surface);
    // Interlaced frames arrive in four passes over the rows.
    static constexpr int PassStart[] = { 0, 4, 2, 1 }, PassStep[] = { 8, 8, 4, 2 };
    const int passes = frame.Interlace ? 4 : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const int start = frame.Interlace ? PassStart[pass] : 0, step = frame.Interlace ? PassStep[pass] : 1;
        // For 10 interlaced rows the passes visit 0, 8, then 4, then 2, 6, then 1, 3, 5, 7, 9.
        for (int row = start; row < frame.Height; row += step) {
            if (giflib.GetLine(gif, line.data(), frame.Width) != GIF_OK)
                return false;
            const int y = frame.Top + row;
            // An off-screen row is skipped only after GetLine has read it, because the rows form
            // one compressed sequence.
            if (y < 0 || y >= screenHeight)
                continue;
            std::uint32_t* pixels = SurfaceRow(surface, y);
            for (int column = 0; column < frame.Width; ++column) {
                const int x = frame.Left + column;
                const int index = line[static_cast<std::size_t>(column)];
                if (x < 0 || x >= screenWidth || index == transparentIndex)
                    continue;
                // An index past the palette would read outside Colors; it becomes opaque black.
                if (index >= colours->ColorCount) {
                    pixels[x] = 0xFF000000;
                    continue;
                }
                const GifColorType colour = colours->Colors[index];
                // Opaque pixels need no premultiplying, so the palette bytes go straight in: 10,
                // 20, 30 gives 0xFF0A141E.
                pixels[x] = 0xFF000000u | (std::uint32_t { colour.Red } << 16)
                    | (std::uint32_t { colour.Green } << 8) | colour.Blue;
            }
        }
    }
    return true;
}

} // namespace

// Extensions are read until the first picture, which gets the latest transparency setting;
// decoding stops there.
TSurfacePtr DecodeGif(const std::uint8_t* data, std::size_t size)
{
    const TGiflib* giflib = Giflib();
    if (giflib == nullptr)
        return nullptr;
    TByteSource source { data, size };
    int error = 0;
    std::unique_ptr<GifFileType, TGifCloser> gif(
        giflib->Open(&source, ReadGifBytes, &error), TGifCloser { giflib });
    if (!gif)
        return nullptr;
    int transparentIndex = -1;
    for (;;) {
        GifRecordType record = UNDEFINED_RECORD_TYPE;
        if (giflib->GetRecordType(gif.get(), &record) != GIF_OK)
            return nullptr;
        if (record == EXTENSION_RECORD_TYPE) {
            if (!ReadExtension(*giflib, gif.get(), transparentIndex))
                return nullptr;
            continue;
        }
        if (record != IMAGE_DESC_RECORD_TYPE || giflib->GetImageDesc(gif.get()) != GIF_OK)
            return nullptr; // the file ends, or is broken, before its first picture
        const GifImageDesc& frame = gif->Image;
        // A logical screen of 0 x 0 is common in the wild: the picture then sets the size.
        const long long width
            = gif->SWidth > 0 ? gif->SWidth : static_cast<long long>(frame.Left) + frame.Width;
        const long long height
            = gif->SHeight > 0 ? gif->SHeight : static_cast<long long>(frame.Top) + frame.Height;
        if (!IsBitmapSizeAllowed(width, height))
            return nullptr;
        TSurfacePtr surface = CreateArgbSurface(static_cast<int>(width), static_cast<int>(height));
        if (!surface || !ReadFrame(*giflib, gif.get(), transparentIndex, surface.get()))
            return nullptr;
        // The pixels were written directly, so cairo must be told to drop anything it cached of
        // them.
        cairo_surface_mark_dirty(surface.get());
        return surface;
    }
}

} // namespace Lumento

#endif
