// SPDX-License-Identifier: MIT
// Decodes arbitrary bytes as a picture, from a stream (format by signature) and from a
// file (format by extension). Beyond surviving, the two must give the same picture,
// and a picture of valid premultiplied pixels must come back unchanged from the PNG
// stream round trip.
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "lumento/platform/graphics/ImageCodecs.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/TMemoryStream.h"

namespace {

using namespace Lumento;

// Pictures above this are decoded, but not copied round again: that only costs time.
constexpr long long MaxRoundTripPixels = 1 << 20;

const char* ExtensionFor(TImageFormat format)
{
    switch (format) {
    case TImageFormat::ifPng:
        return ".png";
    case TImageFormat::ifJpeg:
        return ".jpg";
    case TImageFormat::ifGif:
        return ".gif";
    case TImageFormat::ifBmp:
        return ".bmp";
    case TImageFormat::ifTiff:
        return ".tif";
    case TImageFormat::ifUnknown:
        break;
    }
    return ".bin";
}

std::string ScratchFileName(const char* extension)
{
    static const std::string base = [] {
        std::error_code error;
        const std::filesystem::path folder = std::filesystem::is_directory("/dev/shm", error)
            ? "/dev/shm"
            : std::filesystem::temp_directory_path();
        return (folder / ("lumento-image-fuzz-" + std::to_string(::getpid()))).string();
    }();
    return base + extension;
}

bool SamePicture(TBitmap& a, TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    TBitmapMapping mapA(a, TMapAccess::maRead), mapB(b, TMapAccess::maRead);
    if (!mapA || !mapB)
        return !mapA && !mapB;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(
                mapA.Data().Scanline(y), mapB.Data().Scanline(y), static_cast<std::size_t>(a.Width()) * 4)
            != 0)
            return false;
    return true;
}

bool AllValidPremultiplied(TBitmap& bitmap)
{
    TBitmapMapping mapping(bitmap, TMapAccess::maRead);
    for (int y = 0; mapping && y < bitmap.Height(); ++y) {
        const std::uint32_t* row = mapping.Data().Scanline(y);
        for (int x = 0; x < bitmap.Width(); ++x) {
            const std::uint8_t a = AlphaOf(row[x]);
            if (RedOf(row[x]) > a || GreenOf(row[x]) > a || BlueOf(row[x]) > a)
                return false;
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TBitmap fromStream(2, 2);
    {
        TMemoryStream stream;
        stream.Write(data, size);
        stream.Seek(0, TSeekOrigin::soBeginning);
        fromStream.LoadFromStream(stream);
    }

    const std::string file = ScratchFileName(ExtensionFor(ImageFormatOfSignature(data, size)));
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    TBitmap fromFile(2, 2);
    fromFile.LoadFromFile(file);
    std::filesystem::remove(file);
    // An empty stream is the empty picture; an empty file is merely undecodable.
    if (size > 0 && !SamePicture(fromStream, fromFile))
        __builtin_trap();

    if (fromStream.IsEmpty()
        || static_cast<long long>(fromStream.Width()) * fromStream.Height() > MaxRoundTripPixels
        || !AllValidPremultiplied(fromStream))
        return 0;
    TMemoryStream png;
    fromStream.SaveToStream(png);
    png.Seek(0, TSeekOrigin::soBeginning);
    TBitmap copy;
    copy.LoadFromStream(png);
    if (!SamePicture(fromStream, copy))
        __builtin_trap();
    return 0;
}
