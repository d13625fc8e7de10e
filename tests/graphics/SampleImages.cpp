// SPDX-License-Identifier: MIT
#include "SampleImages.h"

#include <SDL.h>
#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include "lumento/platform/rtl/TMemoryStream.h"
#include "support/BitmapProbe.h"

namespace Lumento::Testing {

// Builds encoded sample pictures as byte vectors for tests to decode. The PNG makers and GifOf
// work in memory, while the JPEG, TIFF and BMP makers let their encoder write a file under
// TempFileName, take it back with ReadBytes and remove it. PatternBitmap supplies a picture to
// encode; the other makers take raw samples or palette indices. A failed encoder call that is
// checked here raises std::runtime_error.
std::unique_ptr<TBitmap> PatternBitmap(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    std::vector<TAlphaColor> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // Alpha stays within 56 to 255, as the remainder is at most 199.
            const auto a = static_cast<std::uint8_t>(255 - (x * 5 + y * 3) % 200);
            // Scaling by alpha keeps each colour byte at or below it: at x = 1, y = 0 alpha is 250
            // and red is 9 * 250 / 255 = 8.
            const auto premultiplied
                = [a](int straight) { return static_cast<std::uint8_t>((straight % 256) * a / 255); };
            pixels.push_back(MakeColor(a, premultiplied(x * 9), premultiplied(y * 13), premultiplied(x + y)));
        }
    SetAllPixels(*bitmap, pixels);
    return bitmap;
}

TBytes PngOf(TBitmap& bitmap)
{
    TMemoryStream stream;
    bitmap.SaveToStream(stream);
    return stream.Bytes();
}

TBytes JpegOf(TBitmap& bitmap)
{
    // SaveToFile gets nothing but the name, so the .jpg ending has to tell it the format.
    const std::string name = TempFileName("sample.jpg");
    bitmap.SaveToFile(name);
    TBytes bytes = ReadBytes(name);
    std::remove(name.c_str());
    return bytes;
}

TBytes PngInFormat(std::uint32_t format, int width, int height, const TBytes& pixels)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = format;
    // The first call has no buffer and yields the size needed; the second encodes. A row stride of
    // 0 means tightly packed rows.
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    TBytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    // The second call sets size to the bytes written, so any surplus is cut off.
    bytes.resize(size);
    return bytes;
}

namespace {

// Writes length, type, data and checksum. The length counts the data alone, so an empty IEND takes
// 4 + 4 + 0 + 4 = 12 bytes. The type must have four characters.
void AppendChunk(TBytes& bytes, const char* type, const TBytes& data)
{
    // PNG integers are big-endian, so the top byte goes first.
    const auto put32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    // The checksum covers type and data but not the length, hence a start taken after it.
    const std::size_t start = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    put32(
        static_cast<std::uint32_t>(crc32(0, bytes.data() + start, static_cast<uInt>(bytes.size() - start))));
}

} // namespace

// With no IDAT chunk the result is 8 + 25 + 12 = 45 bytes, whatever size it declares.
TBytes PngHeaderOnly(std::uint32_t width, std::uint32_t height)
{
    TBytes bytes = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n' };
    TBytes header;
    for (std::uint32_t value : { width, height })
        for (int shift = 24; shift >= 0; shift -= 8)
            header.push_back(static_cast<std::uint8_t>(value >> shift));
    header.insert(header.end(), { 8, 6, 0, 0, 0 }); // 8-bit RGBA, deflate, no interlace
    AppendChunk(bytes, "IHDR", header);
    AppendChunk(bytes, "IEND", {});
    return bytes;
}

namespace {

// giflib's write callback; returning less than count would be taken as a failed write.
int AppendGifBytes(GifFileType* gif, const GifByteType* data, int count)
{
    auto& bytes = *static_cast<TBytes*>(gif->UserData);
    bytes.insert(bytes.end(), data, data + count);
    return count;
}

} // namespace

TBytes GifOf(int width, int height, const std::vector<std::uint8_t>& indices,
    const std::vector<TAlphaColor>& palette, int transparentIndex, bool interlaced)
{
    TBytes bytes;
    int error = 0;
    GifFileType* gif = EGifOpen(&bytes, AppendGifBytes, &error);
    if (gif == nullptr)
        throw std::runtime_error("EGifOpen failed");
    // giflib accepts only powers of two as map sizes, so 3 colours get a map of 4 and 5 a map of
    // 8.
    int colours = 2;
    while (colours < static_cast<int>(palette.size()))
        colours *= 2;
    ColorMapObject* map = GifMakeMapObject(colours, nullptr);
    for (std::size_t i = 0; i < palette.size(); ++i)
        map->Colors[i] = GifColorType { RedOf(palette[i]), GreenOf(palette[i]), BlueOf(palette[i]) };
    // The graphics control extension belongs to GIF89a, which this selects.
    EGifSetGifVersion(gif, true);
    // After a failure ok skips the remaining writes, but control still reaches the close and the
    // free below.
    bool ok = EGifPutScreenDesc(gif, width, height, 8, 0, map) == GIF_OK;
    if (transparentIndex >= 0) {
        // The flag for a transparent index, a two-byte delay of 0, then the index.
        const GifByteType control[4] = { 1, 0, 0, static_cast<GifByteType>(transparentIndex) };
        ok = ok && EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, 4, control) == GIF_OK;
    }
    ok = ok && EGifPutImageDesc(gif, 0, 0, width, height, interlaced, nullptr) == GIF_OK;
    // giflib stores lines in the order given, so interlacing is done here: 9 rows go out as 0, 8,
    // then 4, then 2, 6, then 1, 3, 5, 7.
    static constexpr int PassStart[] = { 0, 4, 2, 1 }, PassStep[] = { 8, 8, 4, 2 };
    for (int pass = 0; pass < (interlaced ? 4 : 1); ++pass)
        for (int y = interlaced ? PassStart[pass] : 0; y < height; y += interlaced ? PassStep[pass] : 1) {
            std::vector<GifPixelType> line(indices.begin() + y * width, indices.begin() + (y + 1) * width);
            ok = ok && EGifPutLine(gif, line.data(), width) == GIF_OK;
        }
    // The close stands before ok in the condition so that it runs even after a failed write.
    ok = EGifCloseFile(gif, &error) == GIF_OK && ok;
    GifFreeMapObject(map);
    if (!ok)
        throw std::runtime_error("writing the GIF failed");
    return bytes;
}

TBytes TiffOf(int width, int height, const TBytes& samples, bool withAlpha)
{
    const std::string name = TempFileName("sample.tif");
    TIFF* tiff = TIFFOpen(name.c_str(), "w");
    if (tiff == nullptr)
        throw std::runtime_error("TIFFOpen failed");
    const int channels = withAlpha ? 4 : 3;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, static_cast<std::uint32_t>(height));
    if (withAlpha) {
        // Marks the fourth sample as straight alpha, so readers know the colours are not
        // premultiplied.
        const std::uint16_t extra[] = { EXTRASAMPLE_UNASSALPHA };
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    for (int y = 0; y < height; ++y) {
        // TIFFWriteScanline takes a mutable buffer, so it gets a copy of the row.
        TBytes row(samples.begin() + y * width * channels, samples.begin() + (y + 1) * width * channels);
        TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0);
    }
    // Closing writes the pending strip and the directory, so it must come before the file is read.
    TIFFClose(tiff);
    TBytes bytes = ReadBytes(name);
    std::remove(name.c_str());
    return bytes;
}

TBytes BmpOf(int width, int height, const TBytes& rgba, bool withAlpha)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(
        0, width, height, withAlpha ? 32 : 24, withAlpha ? SDL_PIXELFORMAT_RGBA32 : SDL_PIXELFORMAT_RGB24);
    if (surface == nullptr)
        throw std::runtime_error(SDL_GetError());
    // The input has four bytes a pixel either way; copying three drops the alpha. Rows are stepped
    // by pitch, which may exceed width * channels.
    const int channels = withAlpha ? 4 : 3;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            std::memcpy(static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * channels,
                &rgba[static_cast<std::size_t>(y * width + x) * 4], static_cast<std::size_t>(channels));
    const std::string name = TempFileName("sample.bmp");
    // The result is kept so that the surface is freed before an error is raised.
    const int saved = SDL_SaveBMP(surface, name.c_str());
    SDL_FreeSurface(surface);
    if (saved != 0)
        throw std::runtime_error(SDL_GetError());
    TBytes bytes = ReadBytes(name);
    std::remove(name.c_str());
    return bytes;
}

std::string TempFileName(const std::string& name)
{
    // The process id keeps parallel test processes apart; within one process the same name gives
    // the same path.
    return ::testing::TempDir() + "lumento-" + std::to_string(::getpid()) + "-" + name;
}

void WriteBytes(const std::string& fileName, const TBytes& bytes)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // A failed open ends here too, as the stream is then already in its error state.
    if (!out)
        throw std::runtime_error("cannot write " + fileName);
}

TBytes ReadBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + fileName);
    // Stream buffer iterators take raw bytes, whitespace included; an empty file gives an empty
    // vector.
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace Lumento::Testing
