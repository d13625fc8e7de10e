// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/ImageCodecs.h"

#include <cairo.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <string_view>

#include "lumento/platform/graphics/AlphaConversion.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"

namespace Lumento {

// Picks a decoder for picture bytes and supplies helpers that codecs share. A format comes from a
// file name or from the leading bytes, and DecodeImage passes the data to that format's decoder.
// TByteSource feeds library read callbacks, and FinishStraightRgbaSurface is the last step for
// decoders that filled a surface with straight colour. RethrowStreamFailure turns an exception
// saved during encoding back into a thrown one.
std::size_t TByteSource::Read(void* out, std::size_t count)
{
    // A position past the end would make size - position wrap to a huge count.
    if (position >= size)
        return 0;
    const std::size_t n = std::min(count, size - position);
    std::memcpy(out, data + position, n);
    position += n;
    return n;
}

void FinishStraightRgbaSurface(cairo_surface_t* surface)
{
    const int width = cairo_image_surface_get_width(surface);
    // Goes row by row, because the stride may leave padding after the width.
    for (int y = 0, height = cairo_image_surface_get_height(surface); y < height; ++y)
        StraightRgbaToStoredInPlace(SurfaceRow(surface, y), static_cast<std::size_t>(width));
    cairo_surface_mark_dirty(surface);
}

void RethrowStreamFailure(const std::exception_ptr& failure)
{
    // failure must hold an exception. Only bad_alloc is translated; anything else leaves the try
    // block unchanged.
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        throw EOutOfResources("Out of memory while writing a picture to a stream");
    }
}

TImageFormat ImageFormatOfFileName(const std::string& fileName)
{
    std::string extension = ExtractFileExt(fileName);
    // tolower is undefined for negative values other than EOF, hence the unsigned char parameter
    // for bytes above 127.
    std::transform(extension.begin(), extension.end(), extension.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == ".png")
        return TImageFormat::ifPng;
    if (extension == ".jpg" || extension == ".jpeg" || extension == ".jpe" || extension == ".jfif")
        return TImageFormat::ifJpeg;
    if (extension == ".gif")
        return TImageFormat::ifGif;
    if (extension == ".bmp" || extension == ".dib")
        return TImageFormat::ifBmp;
    if (extension == ".tif" || extension == ".tiff")
        return TImageFormat::ifTiff;
    return TImageFormat::ifUnknown;
}

TImageFormat ImageFormatOfSignature(const std::uint8_t* data, std::size_t size)
{
    // string_view literals: the TIFF signatures hold a NUL byte.
    using namespace std::string_view_literals;
    // The length test comes first, so memcmp never reads past short or empty data.
    const auto startsWith = [&](std::string_view signature) {
        return size >= signature.size() && std::memcmp(data, signature.data(), signature.size()) == 0;
    };
    if (startsWith("\x89PNG\r\n\x1a\n"sv))
        return TImageFormat::ifPng;
    if (startsWith("\xff\xd8\xff"sv))
        return TImageFormat::ifJpeg;
    if (startsWith("GIF87a"sv) || startsWith("GIF89a"sv))
        return TImageFormat::ifGif;
    if (startsWith("BM"sv))
        return TImageFormat::ifBmp;
    if (startsWith("II*\0"sv) || startsWith("MM\0*"sv))
        return TImageFormat::ifTiff;
    return TImageFormat::ifUnknown;
}

// A format without a decoder in this build gives nullptr, just like undecodable bytes. PNG
// checksums are verified here, by DecodePng's default.
TSurfacePtr DecodeImage(TImageFormat format, const std::uint8_t* data, std::size_t size)
{
    switch (format) {
    case TImageFormat::ifPng:
        return DecodePng(data, size);
    case TImageFormat::ifJpeg:
        return DecodeJpeg(data, size);
    case TImageFormat::ifGif:
#ifdef LUMENTO_HAVE_GIF
        return DecodeGif(data, size);
#else
        break;
#endif
    case TImageFormat::ifBmp:
        return DecodeBmp(data, size);
    case TImageFormat::ifTiff:
#ifdef LUMENTO_HAVE_TIFF
        return DecodeTiff(data, size);
#else
        break;
#endif
    case TImageFormat::ifUnknown:
        break;
    }
    return nullptr;
}

} // namespace Lumento
