// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "SampleImages.h"
#include "lumento/platform/graphics/AlphaConversion.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::AllPixels;
using Testing::ChannelDistance;
using Testing::TBytes;

// Checks how TBitmap saves and loads PNG, how it loads JPEG, and how the file functions choose a
// codec and report errors. Pictures are made in memory, encoded, sometimes damaged, and loaded
// again through a stream or a temporary file. Damaged data is expected to leave the bitmap
// untouched without raising, which MarkedBitmap and ExpectUnchangedMark verify as a pair around
// the load. Files that cannot be opened or written are expected to raise instead. The saved PNG is
// also read by a decoder written here and by libpng, so that an error shared by saving and loading
// cannot hide.
void LoadBytes(TBitmap& bitmap, const TBytes& bytes, TChecksums checksums = TChecksums::csVerify)
{
    TMemoryStream stream;
    stream.Write(bytes.data(), bytes.size());
    // Writing leaves the position at the end, and loading starts from the current position.
    stream.Seek(0, TSeekOrigin::soBeginning);
    bitmap.LoadFromStream(stream, checksums);
}

// A 3 x 2 bitmap with a recognisable picture, to see that a failed load changed nothing.
std::unique_ptr<TBitmap> MarkedBitmap()
{
    auto bitmap = std::make_unique<TBitmap>(3, 2);
    // These values have alpha 0 but a non-zero blue, which valid premultiplied pixels cannot have,
    // so a decoded picture is not mistaken for the mark.
    Testing::SetAllPixels(*bitmap, { 1, 2, 3, 4, 5, 6 });
    return bitmap;
}

// A failed ASSERT here leaves only this function; the calling test goes on. The size is checked
// first so that a changed bitmap is reported by its dimensions.
void ExpectUnchangedMark(TBitmap& bitmap)
{
    ASSERT_EQ(bitmap.Width(), 3);
    ASSERT_EQ(bitmap.Height(), 2);
    EXPECT_EQ(AllPixels(bitmap), (std::vector<TAlphaColor> { 1, 2, 3, 4, 5, 6 }));
}

// PNG holds straight alpha and the bitmap premultiplied, so the round trip divides and multiplies
// again and must still give equal pixels. With alpha 128 and red 100 the straight red is 199 after
// rounding, and 199 * 128 / 255 rounds back to 100.
TEST(PngCodecTest, EveryValidPremultipliedPixelSurvivesSaveAndLoad)
{
    // One pixel for every (alpha, colour <= alpha) pair, with the other channels spread.
    TBitmap source(256, 256);
    std::vector<TAlphaColor> pixels;
    for (int a = 0; a < 256; ++a)
        for (int c = 0; c < 256; ++c) {
            // Colours above alpha are cut to alpha, so each channel stays within the premultiplied
            // range: a = 10 and c = 200 give red 10, green 0 and blue 5.
            const int red = std::min(c, a);
            pixels.push_back(MakeColor(static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(red),
                static_cast<std::uint8_t>(a - red), static_cast<std::uint8_t>(red / 2)));
        }
    Testing::SetAllPixels(source, pixels);
    TMemoryStream stream;
    source.SaveToStream(stream);
    stream.Seek(0, TSeekOrigin::soBeginning);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(loaded.Width(), 256);
    EXPECT_EQ(AllPixels(loaded), pixels);
    // Loading must consume the PNG to its last byte, so that whatever follows it in a stream could
    // be read next.
    EXPECT_EQ(stream.Position(), stream.Size());
}

// A PNG reader that shares no code with the encoder or with libpng: the chunks walked
// here, every CRC and the zlib stream (with its Adler-32) checked by zlib, every filter
// type undone. Only 8-bit RGBA without interlacing, which is what SaveToStream writes.
struct TIndependentPng {
    // This must stay the first member: the early returns in ReadWithZlib fill it with a braced
    // text and leave the size at zero and the pixels empty.
    std::string Fault; // empty when the bytes are a valid PNG of that kind
    std::uint32_t Width = 0, Height = 0;
    TBytes Rgba {};
};

// The caller must make sure that four bytes exist at this place. The bytes are widened to unsigned
// before shifting, since a top byte of 0x80 or more would not fit a signed int.
std::uint32_t BigEndianAt(const TBytes& bytes, std::size_t at)
{
    return std::uint32_t { bytes[at] } << 24 | std::uint32_t { bytes[at + 1] } << 16
        | std::uint32_t { bytes[at + 2] } << 8 | bytes[at + 3];
}

// Works in two stages: the loop checks each chunk and gathers the compressed data, then the whole
// is inflated once and the row filters are undone in place order. The first fault found ends the
// reading.
TIndependentPng ReadWithZlib(const TBytes& png)
{
    TIndependentPng result;
    static const std::uint8_t Signature[] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    if (png.size() < 8 || std::memcmp(png.data(), Signature, 8) != 0)
        return { "no signature" };
    TBytes compressed;
    std::string order;
    std::size_t at = 8;
    // Each chunk adds its four-letter type to the order, so the last four letters name the chunk
    // just read.
    while (order.empty() || order.substr(order.size() - 4) != "IEND") {
        // A chunk has 12 bytes around its data: length, type and CRC, four each. The subtraction
        // cannot wrap, because the checks below keep the position within the file.
        if (png.size() - at < 12)
            return { "truncated chunk" };
        const std::uint32_t length = BigEndianAt(png, at);
        // Once this holds, the data and the CRC behind it lie inside the buffer, and the reads
        // below need no further check.
        if (length > png.size() - at - 12)
            return { "chunk longer than the file" };
        const std::string type(png.begin() + static_cast<std::ptrdiff_t>(at + 4),
            png.begin() + static_cast<std::ptrdiff_t>(at + 8));
        // The CRC covers the type and the data but not the length field, so it starts 4 bytes into
        // the chunk; for a 13-byte IHDR it runs over 17 bytes.
        const uLong crc = crc32(0, png.data() + at + 4, 4 + length);
        if (crc != BigEndianAt(png, at + 8 + length))
            return { "bad CRC in " + type };
        const std::uint8_t* data = png.data() + at + 8;
        if (type == "IHDR") {
            if (length != 13)
                return { "IHDR of the wrong length" };
            const TBytes header(png.begin() + static_cast<std::ptrdiff_t>(at + 8),
                png.begin() + static_cast<std::ptrdiff_t>(at + 21));
            result.Width = BigEndianAt(header, 0);
            result.Height = BigEndianAt(header, 4);
            if (header[8] != 8 || header[9] != 6 || header[10] != 0 || header[11] != 0 || header[12] != 0)
                return { "not 8-bit RGBA, deflate, adaptive filters, no interlace" };
        } else if (type == "IDAT") {
            // One zlib stream may be split over several IDAT chunks at any byte, so the parts are
            // joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        }
        order += type;
        at += 12 + length;
    }
    if (order.substr(0, 4) != "IHDR" || order.find("IDAT") == std::string::npos)
        return { "chunks out of order: " + order };
    if (at != png.size())
        return { "bytes after IEND" };

    const std::size_t stride = std::size_t { result.Width } * 4;
    // Each row has one filter byte before its pixels: 3 x 200 gives (12 + 1) * 200 = 2600 bytes,
    // and the buffer holds 2601.
    TBytes filtered((stride + 1) * result.Height + 1); // one spare byte shows data left over
    uLongf filteredSize = filtered.size();
    if (uncompress(filtered.data(), &filteredSize, compressed.data(), compressed.size()) != Z_OK)
        return { "the zlib stream does not inflate (or its Adler-32 is wrong)" };
    // Exactly one byte must stay unused. A stream one byte too long would fill the spare and be
    // caught here; a longer one already fails in uncompress.
    if (filteredSize != filtered.size() - 1)
        return { "inflated to " + std::to_string(filteredSize) + " bytes" };
    result.Rgba.resize(stride * result.Height);
    for (std::size_t y = 0; y < result.Height; ++y) {
        const std::uint8_t filter = filtered[y * (stride + 1)];
        const std::uint8_t* in = &filtered[y * (stride + 1) + 1];
        std::uint8_t* out = &result.Rgba[y * stride];
        // Neighbours are taken from the finished output, not from the filtered input, so rows must
        // go from top to bottom and bytes from left to right. Neighbours outside the picture count
        // as 0.
        const std::uint8_t* up = y > 0 ? out - stride : nullptr;
        for (std::size_t x = 0; x < stride; ++x) {
            const int a = x >= 4 ? out[x - 4] : 0, b = up != nullptr ? up[x] : 0;
            const int c = x >= 4 && up != nullptr ? up[x - 4] : 0;
            const int p = a + b - c;
            // Takes the neighbour closest to a + b - c, with ties going to a, then b. For a = 10,
            // b = 20, c = 12 the estimate is 18, the distances are 8, 2 and 6, and b is chosen.
            const int paeth = std::abs(p - a) <= std::abs(p - b) && std::abs(p - a) <= std::abs(p - c) ? a
                : std::abs(p - b) <= std::abs(p - c)                                                   ? b
                                                                                                       : c;
            // The filter byte is the index into this table. The sums are made in int, so the
            // average does not lose its ninth bit.
            const int predictions[] = { 0, a, b, (a + b) / 2, paeth };
            // Must come before the lookup, which has five entries.
            if (filter > 4)
                return { "unknown filter type" };
            // The sum wraps modulo 256, as PNG filters require: 250 plus a prediction of 10 gives
            // 4.
            out[x] = static_cast<std::uint8_t>(in[x] + predictions[filter]);
        }
    }
    return result;
}

// The data to compress is one filter byte plus four bytes a pixel for each row: 300 x 170 gives
// 1201 * 170 = 204170 bytes, which need four stored blocks, while 3 x 200 needs one.
TEST(PngCodecTest, SaveToStreamWritesAPngThatAnIndependentReaderTakes)
{
    // Sizes across one and several stored deflate blocks (at most 65535 bytes each),
    // pixels of every kind of alpha.
    for (const auto& [width, height] :
        { std::pair { 1, 1 }, std::pair { 121, 33 }, std::pair { 3, 200 }, std::pair { 300, 170 } }) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        TBitmap source(width, height);
        std::vector<TAlphaColor> pixels;
        for (int i = 0; i < width * height; ++i) {
            // In turn opaque, fully transparent and a varying alpha: i = 2 gives 14.
            const auto alpha = static_cast<std::uint8_t>(i % 3 == 0 ? 255 : i % 3 == 1 ? 0 : i * 7 % 256);
            // The remainder keeps each channel at or below alpha, as premultiplied pixels need: i
            // = 2 gives 10, 7 and 4 under alpha 14. Alpha 0 leaves every channel 0, which is also
            // what a transparent pixel loads as.
            const auto channel = [&](int k) { return static_cast<std::uint8_t>((i * k) % (alpha + 1)); };
            pixels.push_back(MakeColor(alpha, channel(5), channel(11), channel(17)));
        }
        Testing::SetAllPixels(source, pixels);
        const TBytes png = Testing::PngOf(source);

        const TIndependentPng read = ReadWithZlib(png);
        // On a fault the pixel bytes are empty, so the comparisons below would tell nothing.
        ASSERT_EQ(read.Fault, "");
        ASSERT_EQ(read.Width, static_cast<std::uint32_t>(width));
        ASSERT_EQ(read.Height, static_cast<std::uint32_t>(height));
        // What the file holds is the picture in straight alpha; premultiplied again, it
        // is what the round trip gives.
        std::vector<TAlphaColor> expected;
        for (std::size_t i = 0; i < read.Rgba.size(); i += 4) {
            const std::uint8_t* rgba = &read.Rgba[i];
            expected.push_back(MakeColor(rgba[3], PremultiplyChannel(rgba[0], rgba[3]),
                PremultiplyChannel(rgba[1], rgba[3]), PremultiplyChannel(rgba[2], rgba[3])));
        }
        EXPECT_EQ(expected, pixels);
        // Skipping the checksums may not change the picture for bytes that SaveToStream itself
        // wrote. Each mode gets a stream of its own, since loading moves the position.
        for (const TChecksums checksums : { TChecksums::csVerify, TChecksums::csSkipOwnBytes }) {
            TMemoryStream stream;
            source.SaveToStream(stream);
            stream.Seek(0, TSeekOrigin::soBeginning);
            TBitmap loaded;
            loaded.LoadFromStream(stream, checksums);
            EXPECT_EQ(AllPixels(loaded), expected);
        }
    }
}

TEST(PngCodecTest, ColourAboveAlphaIsClampedAndTransparentPixelsAreWrittenEmpty)
{
    // The first pixel has red 255 and green 128 over alpha 64; both are cut to 64, which is 255 in
    // straight colour. The second loses its white because its alpha is 0. The third becomes pure
    // red at alpha 128.
    TBitmap masked(3, 1);
    Testing::SetAllPixels(masked, { 0x40FF8000, 0x00FFFFFF, 0x80FF0000 });
    const TBytes png = Testing::PngOf(masked);

    // What the file says, read by libpng on its own.
    png_image image {};
    // libpng refuses a png_image whose version is not set; the other fields must start as zero.
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_memory(&image, png.data(), png.size()));
    // The format must be chosen before PNG_IMAGE_SIZE, which computes the buffer size from it.
    image.format = PNG_FORMAT_RGBA;
    TBytes rgba(PNG_IMAGE_SIZE(image));
    // A row stride of 0 means tightly packed rows, which suits a buffer of exactly that size.
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr));
    EXPECT_EQ(rgba, (TBytes { 255, 255, 0, 64, 0, 0, 0, 0, 255, 0, 0, 128 }));

    TBitmap loaded;
    LoadBytes(loaded, png);
    // Loading multiplies by alpha again: straight 255 at alpha 64 gives 0x40, so the clamped pixel
    // comes back, not the one that was set.
    EXPECT_EQ(AllPixels(loaded), (std::vector<TAlphaColor> { 0x40404000, 0, 0x80800000 }));
}

TEST(PngCodecTest, DecodesEveryPixelLayout)
{
    struct Case {
        const char* name;
        std::uint32_t format;
        TBytes pixels; // two pixels in the format
        std::vector<TAlphaColor> stored;
    };
    // The expected values are premultiplied: grey 200 at alpha 128 gives 200 * 128 / 255, about
    // 100 or 0x64. The 16-bit row uses only the two extremes, which do not depend on byte order or
    // gamma.
    const Case cases[] = {
        { "gray", PNG_FORMAT_GRAY, { 0, 200 }, { 0xFF000000, 0xFFC8C8C8 } },
        { "gray+alpha", PNG_FORMAT_GA, { 200, 128, 255, 0 }, { 0x80646464, 0 } },
        { "rgb", PNG_FORMAT_RGB, { 10, 20, 30, 40, 50, 60 }, { 0xFF0A141E, 0xFF28323C } },
        { "rgba", PNG_FORMAT_RGBA, { 255, 0, 0, 128, 1, 2, 3, 255 }, { 0x80800000, 0xFF010203 } },
        { "16-bit gray", PNG_FORMAT_LINEAR_Y, { 0, 0, 0xFF, 0xFF }, { 0xFF000000, 0xFFFFFFFF } },
    };
    for (const Case& c : cases) {
        TBitmap loaded;
        LoadBytes(loaded, Testing::PngInFormat(c.format, 2, 1, c.pixels));
        // Stops before the loop below, which indexes two pixels.
        ASSERT_EQ(loaded.Width(), 2) << c.name;
        const std::vector<TAlphaColor> pixels = AllPixels(loaded);
        // One step per channel is allowed for rounding.
        for (int i = 0; i < 2; ++i)
            EXPECT_LE(ChannelDistance(pixels[i], c.stored[i]), 1) << c.name << " pixel " << i;
    }
}

TEST(PngCodecTest, TruncatedOrCorruptDataLeavesTheBitmapAsItWas)
{
    const TBytes png = Testing::PngOf(*Testing::PatternBitmap(40, 20));
    TBytes flipped = png;
    flipped[png.size() / 2] ^= 0x55; // inside the image data: its checksum no longer matches
    TBytes badHeader = png;
    // Width starts at byte 16: 8 bytes of signature, 4 of length and 4 of chunk type come before
    // it.
    badHeader[16] = 0x7F; // width's high byte
    struct TCase {
        const char* Name;
        TBytes Bytes;
        bool BrokenWithoutChecksums; // also refused when the checksums are not checked
    };
    // The cuts follow the chunk layout: 33 bytes are the signature and the whole IHDR chunk (8 +
    // 12 + 13), and the last 12 bytes are IEND, which has no data.
    const TCase cases[] = {
        { "signature only", TBytes(png.begin(), png.begin() + 8), true },
        { "header only", TBytes(png.begin(), png.begin() + 33), true },
        { "half the data", TBytes(png.begin(), png.begin() + static_cast<std::ptrdiff_t>(png.size() / 2)),
            true },
        { "no end chunk", TBytes(png.begin(), png.end() - 12), true },
        { "flipped byte", flipped, false },
        { "header checksum", badHeader, true }, // 0x7F... wide is over the size limit
        { "not a picture", TBytes { 'h', 'e', 'l', 'l', 'o' }, true },
    };
    for (const TCase& c : cases)
        for (const TChecksums checksums : { TChecksums::csVerify, TChecksums::csSkipOwnBytes }) {
            // Without checksums a changed byte may simply decode to another colour, so such a row
            // has no fixed outcome and is left out.
            if (checksums == TChecksums::csSkipOwnBytes && !c.BrokenWithoutChecksums)
                continue;
            SCOPED_TRACE(
                std::string(c.Name) + (checksums == TChecksums::csVerify ? "" : ", checksums skipped"));
            auto bitmap = MarkedBitmap();
            LoadBytes(*bitmap, c.Bytes, checksums);
            ExpectUnchangedMark(*bitmap);
        }
}

TEST(PngCodecTest, AbsurdDeclaredSizesAreRefused)
{
    // The rows are too wide, too high, and lastly too large in area: 16384 * 16384 pixels of 4
    // bytes are 1 GiB although each side alone is allowed.
    for (auto [width, height] :
        { std::pair { 20000u, 1u }, std::pair { 1u, 0x7FFFFFFFu }, std::pair { 16384u, 16384u } }) {
        auto bitmap = MarkedBitmap();
        LoadBytes(*bitmap, Testing::PngHeaderOnly(width, height));
        ExpectUnchangedMark(*bitmap);
    }
}

TEST(PngCodecTest, EmptyBitmapWritesNothingAndNothingLoadsAsEmpty)
{
    TBitmap empty;
    TMemoryStream stream;
    empty.SaveToStream(stream);
    EXPECT_EQ(stream.Size(), 0);
    auto bitmap = MarkedBitmap();
    // A stream with no bytes stands for an empty bitmap and clears the target, unlike damaged
    // data, which leaves it as it was. This mirrors saving, where an empty bitmap writes no bytes.
    bitmap->LoadFromStream(stream);
    EXPECT_TRUE(bitmap->IsEmpty());
}

TEST(PngCodecTest, LoadFromStreamReadsAnyStreamFromItsPosition)
{
    // Derives from TStream directly, so the loader can use only the virtual functions and not the
    // memory behind a TMemoryStream.
    class TCountingStream : public TStream {
    public:
        explicit TCountingStream(TBytes bytes)
            : FBytes(std::move(bytes))
        {
        }
        std::size_t Read(void* buffer, std::size_t count) override
        {
            // Gives fewer bytes than asked near the end and 0 at the end. The position must not
            // pass the size, or the subtraction would wrap.
            const std::size_t n = std::min(count, FBytes.size() - FPosition);
            std::memcpy(buffer, FBytes.data() + FPosition, n);
            FPosition += n;
            return n;
        }
        void Write(const void*, std::size_t) override { }
        std::int64_t Seek(std::int64_t offset, TSeekOrigin origin) override
        {
            // Only soCurrent is relative to the position; other origins count from the start.
            const std::int64_t base
                = origin == TSeekOrigin::soCurrent ? static_cast<std::int64_t>(FPosition) : 0;
            FPosition = static_cast<std::size_t>(base + offset);
            return base + offset;
        }
        std::int64_t Size() const override { return static_cast<std::int64_t>(FBytes.size()); }

    private:
        TBytes FBytes;
        std::size_t FPosition = 0;
    };
    auto source = Testing::PatternBitmap(5, 4);
    TBytes bytes = { 'x', 'y', 'z' };
    const TBytes png = Testing::PngOf(*source);
    bytes.insert(bytes.end(), png.begin(), png.end());
    TCountingStream stream(bytes);
    // Skips the three letters put before the PNG. A loader that went back to 0 would meet them
    // instead of the signature.
    stream.Seek(3, TSeekOrigin::soBeginning);
    TBitmap loaded;
    loaded.LoadFromStream(stream);
    EXPECT_EQ(AllPixels(loaded), AllPixels(*source));
}

TEST(PngCodecTest, WhatTheStreamRaisesWhileWritingIsPassedOn)
{
    // Fails at the given write, with the stream's own error or out of memory.
    class TFailingStream : public TMemoryStream {
    public:
        TFailingStream(int failingWrite, bool outOfMemory)
            : FFailingWrite(failingWrite)
            , FOutOfMemory(outOfMemory)
        {
        }
        void Write(const void* buffer, std::size_t count) override
        {
            // Counts from 1 and throws before passing anything on, so the failing write leaves no
            // bytes in the stream.
            if (++FWrites == FFailingWrite) {
                if (FOutOfMemory)
                    throw std::bad_alloc();
                throw EFCreateError("disk full");
            }
            TMemoryStream::Write(buffer, count);
        }

    private:
        int FWrites = 0;
        int FFailingWrite;
        bool FOutOfMemory;
    };
    auto source = Testing::PatternBitmap(50, 50);
    TFailingStream failing(1, false);
    // The stream's own exception must arrive with its type unchanged, while std::bad_alloc below
    // must arrive as EOutOfResources.
    EXPECT_THROW(source->SaveToStream(failing), EFCreateError);
    TFailingStream full(1, true);
    EXPECT_THROW(source->SaveToStream(full), EOutOfResources);
}

TEST(JpegCodecTest, RoundTripKeepsThePictureApproximately)
{
    TBitmap opaque(32, 16);
    std::vector<TAlphaColor> pixels;
    // A smooth opaque picture, since JPEG stores no alpha and blurs sharp edges. The channels
    // reach 31 * 8 = 248 and 15 * 16 = 240, so none wraps.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 32; ++x)
            pixels.push_back(
                MakeColor(255, static_cast<std::uint8_t>(x * 8), static_cast<std::uint8_t>(y * 16), 100));
    Testing::SetAllPixels(opaque, pixels);
    TBitmap loaded;
    LoadBytes(loaded, Testing::JpegOf(opaque));
    ASSERT_EQ(loaded.Width(), 32);
    ASSERT_EQ(loaded.Height(), 16);
    const std::vector<TAlphaColor> decoded = AllPixels(loaded);
    // JPEG is lossy, so each channel may be off by up to 16.
    for (std::size_t i = 0; i < pixels.size(); ++i)
        ASSERT_LE(ChannelDistance(decoded[i], pixels[i]), 16) << i;
}

TEST(JpegCodecTest, TruncatedCorruptOrAbsurdFilesLeaveTheBitmapAsItWas)
{
    const TBytes jpeg = Testing::JpegOf(*Testing::PatternBitmap(64, 64));
    // The frame header (SOF0) holds the height and width after its length and precision.
    const std::uint8_t frameMarker[] = { 0xFF, 0xC0 };
    const auto sof = std::search(jpeg.begin(), jpeg.end(), std::begin(frameMarker), std::end(frameMarker));
    ASSERT_NE(sof, jpeg.end());
    const auto sofAt = static_cast<std::size_t>(sof - jpeg.begin());
    TBytes huge = jpeg;
    // Counted from the marker: 2 bytes of marker, 2 of length and 1 of precision, then height at 5
    // and 6 and width at 7 and 8, high byte first.
    huge[sofAt + 5] = 0xFF, huge[sofAt + 6] = 0xFF, huge[sofAt + 7] = 0xFF, huge[sofAt + 8] = 0xFF;
    TBytes overBudget = jpeg; // 16384 x 16384: within the side limit, 1 GiB of pixels
    overBudget[sofAt + 5] = 0x40, overBudget[sofAt + 6] = 0x00, overBudget[sofAt + 7] = 0x40,
                       overBudget[sofAt + 8] = 0x00;
    TBytes scrambled = jpeg;
    for (std::size_t i = jpeg.size() / 2; i < jpeg.size() / 2 + 64; ++i)
        scrambled[i] = 0xFF; // markers in the middle of the entropy-coded data
    // Without the end marker the image data itself is whole, yet the file must still be refused.
    const std::pair<const char*, TBytes> cases[] = {
        { "start marker only", TBytes(jpeg.begin(), jpeg.begin() + 3) },
        { "half the data",
            TBytes(jpeg.begin(), jpeg.begin() + static_cast<std::ptrdiff_t>(jpeg.size() / 2)) },
        { "no end marker", TBytes(jpeg.begin(), jpeg.end() - 2) },
        { "scrambled data", scrambled },
        { "65535 x 65535", huge },
        { "16384 x 16384", overBudget },
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        auto bitmap = MarkedBitmap();
        LoadBytes(*bitmap, bytes);
        ExpectUnchangedMark(*bitmap);
    }
}

TEST(LoadFromFileTest, MissingFileRaisesTheFileOpenErrorWithTheFullPath)
{
    // The process id makes it unlikely that such a folder exists, and the relative name lets the
    // test see that the message holds the expanded path.
    const std::string relative = "no-such-dir-" + std::to_string(::getpid()) + "/face.png";
    auto bitmap = MarkedBitmap();
    try {
        bitmap->LoadFromFile(relative);
        FAIL() << "nothing raised";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(error.ClassName(), "EFOpenError");
        EXPECT_EQ(std::string(error.what()),
            "Cannot open file \"" + ExpandFileName(relative) + "\". " + std::strerror(ENOENT));
        EXPECT_EQ(ExpandFileName(relative).front(), '/');
    }
    ExpectUnchangedMark(*bitmap);
    // A folder exists, but must raise the same error as a missing file.
    EXPECT_THROW(bitmap->LoadFromFile(::testing::TempDir()), EFOpenError) << "a folder";
}

TEST(LoadFromFileTest, APipeWithoutWriterOrAnEndlessFileRaisesAtOnceAndLeavesTheBitmap)
{
    const struct {
        const char* name;
        bool fifo; // else a link to /dev/zero
        std::string reason;
    } rows[] = {
        { "fifo.png", true, "It is a pipe that no program is writing to." },
        { "endless.jpg", false, "It holds more than 512 MiB, the limit for this file." },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string file = Testing::TempFileName(row.name);
        // Clears what an interrupted run may have left; mkfifo and symlink both fail when the name
        // exists.
        std::remove(file.c_str());
        ASSERT_EQ(row.fifo ? ::mkfifo(file.c_str(), 0600) : ::symlink("/dev/zero", file.c_str()), 0);
        auto bitmap = MarkedBitmap();
        try {
            // A plain blocking open of a pipe without a writer would wait forever, and reading
            // /dev/zero never reaches an end, so both need a check that does not depend on the
            // data ending.
            bitmap->LoadFromFile(file);
            // Unlike FAIL, this does not leave the test, so the file is still removed below.
            ADD_FAILURE() << "nothing raised";
        } catch (const EFOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + file + "\". " + row.reason);
        }
        ExpectUnchangedMark(*bitmap);
        // For the link this removes the link itself, not the device it points to.
        std::remove(file.c_str());
    }
}

TEST(LoadFromFileTest, TheExtensionChoosesTheDecoderWithoutRegardToCase)
{
    auto source = Testing::PatternBitmap(6, 5);
    const TBytes png = Testing::PngOf(*source);
    for (const char* name : { "face.png", "face.PNG", "face.PnG" }) {
        const std::string file = Testing::TempFileName(name);
        Testing::WriteBytes(file, png);
        TBitmap loaded;
        loaded.LoadFromFile(file);
        EXPECT_EQ(AllPixels(loaded), AllPixels(*source)) << name;
        std::remove(file.c_str());
    }
    // The content is a valid PNG each time, so it is the name that prevents loading. A wrong,
    // unknown or absent extension leaves the bitmap alone and raises nothing.
    for (const char* name : { "face.jpg", "face.xyz", "face" }) {
        const std::string file = Testing::TempFileName(name);
        Testing::WriteBytes(file, png);
        auto bitmap = MarkedBitmap();
        bitmap->LoadFromFile(file);
        ExpectUnchangedMark(*bitmap);
        std::remove(file.c_str());
    }
}

TEST(LoadFromFileTest, EmptyOrCorruptFilesLeaveTheBitmapAsItWas)
{
    // The files can be opened, so nothing is raised, in contrast to a missing file. An empty file
    // also leaves the bitmap as it was, whereas an empty stream clears it.
    for (const auto& [name, bytes] :
        { std::pair { "empty.png", TBytes {} }, std::pair { "empty.jpg", TBytes {} },
            std::pair { "text.jpg", TBytes { 'J', 'F', 'I', 'F' } } }) {
        const std::string file = Testing::TempFileName(name);
        Testing::WriteBytes(file, bytes);
        auto bitmap = MarkedBitmap();
        bitmap->LoadFromFile(file);
        ExpectUnchangedMark(*bitmap);
        std::remove(file.c_str());
    }
}

TEST(LoadFromFileTest, RotationTurnsThePictureClockwiseInQuarterTurns)
{
    TBitmap source(2, 1);
    Testing::SetAllPixels(source, { TAlphaColors::Red, TAlphaColors::Black });
    const std::string file = Testing::TempFileName("rotate.png");
    source.SaveToFile(file);
    struct Case {
        float degrees;
        int width;
        std::vector<TAlphaColor> pixels;
    };
    // Pixels are listed row by row. A quarter turn clockwise moves the left pixel to the top, so
    // red comes first in a bitmap one pixel wide; -90 moves it to the bottom.
    for (const Case& c : { Case { 90, 1, { TAlphaColors::Red, TAlphaColors::Black } },
             Case { 180, 2, { TAlphaColors::Black, TAlphaColors::Red } },
             Case { -90, 1, { TAlphaColors::Black, TAlphaColors::Red } } }) {
        TBitmap loaded;
        loaded.LoadFromFile(file, c.degrees);
        EXPECT_EQ(loaded.Width(), c.width) << c.degrees;
        EXPECT_EQ(AllPixels(loaded), c.pixels) << c.degrees;
    }
    std::remove(file.c_str());
}

TEST(SaveToFileTest, WritesByExtensionAndRaisesWhenItCannot)
{
    auto source = Testing::PatternBitmap(6, 5);
    const std::string file = Testing::TempFileName("saved.PNG");
    source->SaveToFile(file);
    TBitmap loaded;
    loaded.LoadFromFile(file);
    EXPECT_EQ(AllPixels(loaded), AllPixels(*source));
    std::remove(file.c_str());

    // An unknown extension raises when saving, though loading such a name is silently ignored.
    EXPECT_THROW(source->SaveToFile(Testing::TempFileName("saved.xyz")), EFCreateError);
    EXPECT_THROW(source->SaveToFile("/no-such-dir/saved.png"), EFCreateError);
    // An empty bitmap raises here, while SaveToStream just writes nothing for it.
    EXPECT_THROW(TBitmap().SaveToFile(Testing::TempFileName("empty.png")), EInvalidGraphic);
}

} // namespace
} // namespace Lumento
