// SPDX-License-Identifier: MIT
// TIFF through libtiff: the first directory, through its RGBA interface, which handles
// every photometric interpretation and gives premultiplied R, G, B, A bytes. libtiff
// (with the codec libraries it needs) is opened when the first TIFF is decoded, not
// linked: most programs never read one.
#ifdef LUMENTO_HAVE_TIFF
#include "lumento/platform/graphics/ImageCodecs.h"

#include <cairo.h>
#include <tiffio.h>

#include <algorithm>
#include <cstring>

#include "lumento/platform/graphics/AlphaConversion.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/TSharedLibrary.h"

namespace Lumento {

namespace {

struct TLibtiff {
    TSharedLibrary Library { LUMENTO_TIFF_SONAME };
    decltype(&::TIFFOpenOptionsAlloc) OpenOptionsAlloc
        = Library.Function<decltype(&::TIFFOpenOptionsAlloc)>("TIFFOpenOptionsAlloc");
    decltype(&::TIFFOpenOptionsFree) OpenOptionsFree
        = Library.Function<decltype(&::TIFFOpenOptionsFree)>("TIFFOpenOptionsFree");
    decltype(&::TIFFOpenOptionsSetErrorHandlerExtR) OpenOptionsSetErrorHandlerExtR
        = Library.Function<decltype(&::TIFFOpenOptionsSetErrorHandlerExtR)>(
            "TIFFOpenOptionsSetErrorHandlerExtR");
    decltype(&::TIFFOpenOptionsSetWarningHandlerExtR) OpenOptionsSetWarningHandlerExtR
        = Library.Function<decltype(&::TIFFOpenOptionsSetWarningHandlerExtR)>(
            "TIFFOpenOptionsSetWarningHandlerExtR");
    decltype(&::TIFFOpenOptionsSetMaxSingleMemAlloc) OpenOptionsSetMaxSingleMemAlloc
        = Library.Function<decltype(&::TIFFOpenOptionsSetMaxSingleMemAlloc)>(
            "TIFFOpenOptionsSetMaxSingleMemAlloc");
    decltype(&::TIFFClientOpenExt) ClientOpenExt
        = Library.Function<decltype(&::TIFFClientOpenExt)>("TIFFClientOpenExt");
    decltype(&::TIFFClose) Close = Library.Function<decltype(&::TIFFClose)>("TIFFClose");
    decltype(&::TIFFGetField) GetField = Library.Function<decltype(&::TIFFGetField)>("TIFFGetField");
    decltype(&::TIFFRGBAImageOK) RGBAImageOK
        = Library.Function<decltype(&::TIFFRGBAImageOK)>("TIFFRGBAImageOK");
    decltype(&::TIFFReadRGBAImageOriented) ReadRGBAImageOriented
        = Library.Function<decltype(&::TIFFReadRGBAImageOriented)>("TIFFReadRGBAImageOriented");

    [[nodiscard]] bool Complete() const
    {
        return OpenOptionsAlloc && OpenOptionsFree && OpenOptionsSetErrorHandlerExtR
            && OpenOptionsSetWarningHandlerExtR && OpenOptionsSetMaxSingleMemAlloc && ClientOpenExt && Close
            && GetField && RGBAImageOK && ReadRGBAImageOriented;
    }
};

// nullptr when libtiff cannot be opened: TIFF files then do not decode.
const TLibtiff* Libtiff()
{
    static const TLibtiff library;
    return library.Complete() ? &library : nullptr;
}

tmsize_t ReadTiffBytes(thandle_t handle, void* out, tmsize_t count)
{
    return count <= 0 ? 0
                      : static_cast<tmsize_t>(
                          static_cast<TByteSource*>(handle)->Read(out, static_cast<std::size_t>(count)));
}

tmsize_t RefuseTiffWrite(thandle_t, void*, tmsize_t)
{
    return 0;
}

toff_t SeekTiff(thandle_t handle, toff_t offset, int whence)
{
    auto& source = *static_cast<TByteSource*>(handle);
    toff_t base = 0;
    if (whence == SEEK_CUR)
        base = source.position;
    else if (whence == SEEK_END)
        base = source.size;
    if (offset > ~toff_t { 0 } - base)
        return static_cast<toff_t>(-1);
    // Positions past the end are allowed, as for a file; reads there find nothing.
    source.position = static_cast<std::size_t>(std::min<toff_t>(base + offset, ~std::size_t { 0 }));
    return base + offset;
}

int CloseTiff(thandle_t)
{
    return 0;
}

toff_t TiffSize(thandle_t handle)
{
    return static_cast<TByteSource*>(handle)->size;
}

int NoTiffMap(thandle_t, void**, toff_t*)
{
    return 0;
}

void NoTiffUnmap(thandle_t, void*, toff_t)
{
}

int SilenceTiffMessage(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TTiffCloser {
    const TLibtiff* Library;
    void operator()(TIFF* tiff) const { Library->Close(tiff); }
};
struct TTiffOptionsFreer {
    const TLibtiff* Library;
    void operator()(TIFFOpenOptions* options) const { Library->OpenOptionsFree(options); }
};

} // namespace

TSurfacePtr DecodeTiff(const std::uint8_t* data, std::size_t size)
{
    const TLibtiff* libtiff = Libtiff();
    if (libtiff == nullptr)
        return nullptr;
    std::unique_ptr<TIFFOpenOptions, TTiffOptionsFreer> options(
        libtiff->OpenOptionsAlloc(), TTiffOptionsFreer { libtiff });
    if (!options)
        return nullptr;
    libtiff->OpenOptionsSetErrorHandlerExtR(options.get(), SilenceTiffMessage, nullptr);
    libtiff->OpenOptionsSetWarningHandlerExtR(options.get(), SilenceTiffMessage, nullptr);
    // No single strip or table of a picture we accept needs more than its pixels do.
    libtiff->OpenOptionsSetMaxSingleMemAlloc(options.get(), static_cast<tmsize_t>(MaxBitmapBytes));
    TByteSource source { data, size };
    std::unique_ptr<TIFF, TTiffCloser> tiff(
        libtiff->ClientOpenExt("memory", "rm", &source, ReadTiffBytes, RefuseTiffWrite, SeekTiff, CloseTiff,
            TiffSize, NoTiffMap, NoTiffUnmap, options.get()),
        TTiffCloser { libtiff });
    if (!tiff)
        return nullptr;
    std::uint32_t width = 0, height = 0;
    if (libtiff->GetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1
        || libtiff->GetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1
        || !IsBitmapSizeAllowed(width, height))
        return nullptr;
    char reason[1024];
    if (libtiff->RGBAImageOK(tiff.get(), reason) != 1)
        return nullptr;
    TSurfacePtr surface = CreateArgbSurface(static_cast<int>(width), static_cast<int>(height));
    if (!surface)
        return nullptr;
    // ARGB32 rows have no padding, so the surface is the raster libtiff wants.
    auto* pixels = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface.get()));
    if (cairo_image_surface_get_stride(surface.get()) != static_cast<int>(width * 4)
        || libtiff->ReadRGBAImageOriented(tiff.get(), width, height, pixels, ORIENTATION_TOPLEFT, 1) != 1)
        return nullptr;
    // libtiff packs R in the low byte of each value, the other way round from the stored pixel.
    SwapRedAndBlueInPlace(pixels, std::size_t { width } * height);
    cairo_surface_mark_dirty(surface.get());
    return surface;
}

} // namespace Lumento

#endif
