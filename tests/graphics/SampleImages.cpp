#include "SampleImages.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <fstream>
#include <iterator>
#include <stdexcept>

#include "BitmapProbe.h"
#include "platform/rtl/TMemoryStream.h"

namespace Lumento::Testing {

std::unique_ptr<TBitmap> PatternBitmap(int width, int height)
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    std::vector<TAlphaColor> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const auto a = static_cast<std::uint8_t>(255 - (x * 5 + y * 3) % 200);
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
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    TBytes bytes(size);
    if (!png_image_write_to_memory(&image, bytes.data(), &size, 0, pixels.data(), 0, nullptr))
        throw std::runtime_error(image.message);
    bytes.resize(size);
    return bytes;
}

namespace {

void AppendChunk(TBytes& bytes, const char* type, const TBytes& data)
{
    const auto put32 = [&](std::uint32_t value) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(value >> shift));
    };
    put32(static_cast<std::uint32_t>(data.size()));
    const std::size_t start = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), data.begin(), data.end());
    put32(
        static_cast<std::uint32_t>(crc32(0, bytes.data() + start, static_cast<uInt>(bytes.size() - start))));
}

} // namespace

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

std::string TempFileName(const std::string& name)
{
    return ::testing::TempDir() + "lumento-" + std::to_string(::getpid()) + "-" + name;
}

void WriteBytes(const std::string& fileName, const TBytes& bytes)
{
    std::ofstream out(fileName, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + fileName);
}

TBytes ReadBytes(const std::string& fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + fileName);
    return TBytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

} // namespace Lumento::Testing
