// SPDX-License-Identifier: MIT
// PNG through libpng. libpng reports errors by longjmp, so everything between setjmp
// and the libpng calls lives in plain structs and functions without C++ objects that
// need destruction; ownership is taken back by RAII in the callers.
#include <cairo.h>
#include <libdeflate.h>
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <new>
#include <vector>

#include "lumento/platform/graphics/AlphaConversion.h"
#include "lumento/platform/graphics/ImageCodecs.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TStream.h"

namespace Lumento {
namespace {

// Turns PNG bytes into a 32-bit Cairo surface and a surface back into PNG, with two ways to
// encode. Decoding checks the signature, runs libpng over an in-memory source into a fresh
// surface, then converts the straight RGBA rows in place. Encoding either feeds libpng one
// converted row at a time, or builds the whole file in one buffer and hands it to the stream in a
// single write. The job structs carry state into the C callbacks and carry results and failures
// back out. Both libpng directions and the fast encoder draw their memory from one block cache per
// thread.
constexpr png_alloc_size_t MaxPngChunkBytes = png_alloc_size_t { 8 } * 1024 * 1024;

// An empty handler keeps libpng's default one from printing warnings to stderr.
void IgnorePngWarning(png_structp, png_const_charp)
{
}

// libpng and zlib allocate the same blocks on every call (zlib's deflate state alone is
// about 256 KiB); handing them back from a per-thread cache spares malloc and the kernel
// the work of trimming and growing the heap for each small picture.
class TBlockCache {
public:
    // Reserving every slot up front means push_back in Release cannot reallocate, and so cannot
    // throw inside a libpng callback or a destructor.
    TBlockCache() { FFree.reserve(MaxBlocks); }
    ~TBlockCache()
    {
        for (void* block : FFree)
            std::free(block);
    }
    TBlockCache(const TBlockCache&) = delete;
    TBlockCache& operator=(const TBlockCache&) = delete;

    // Reuses a cached block only when its size matches exactly, otherwise goes to malloc. Returns
    // null on failure and does not throw, because libpng calls it from C. A reused block still
    // holds its old bytes.
    void* Allocate(std::size_t size)
    {
        for (std::size_t i = 0; i < FFree.size(); ++i)
            if (SizeOf(FFree[i]) == size) {
                void* block = FFree[i];
                // Order does not matter in the cache, so the last entry fills the gap and nothing
                // is shifted. It also works when the match is itself the last entry.
                FFree[i] = FFree.back();
                FFree.pop_back();
                FCachedBytes -= size;
                return Payload(block);
            }
        // Without this check size + Header could wrap round to a small number, and the caller
        // would write past a tiny block.
        if (size > std::size_t(-1) - Header)
            return nullptr;
        void* block = std::malloc(size + Header);
        if (block == nullptr)
            return nullptr;
        *static_cast<std::size_t*>(block) = size;
        return Payload(block);
    }

    // Takes a pointer that Allocate returned, or null. The size is read from the header in front
    // of it, so callers need not remember it.
    void Release(void* payload)
    {
        if (payload == nullptr)
            return;
        void* block = static_cast<char*>(payload) - Header;
        const std::size_t size = SizeOf(block);
        // Both limits must hold, or the block goes back to malloc. With 1.5 MiB cached, a 256 KiB
        // block is kept and a 1 MiB block is freed.
        if (FFree.size() < MaxBlocks && FCachedBytes + size <= MaxCachedBytes) {
            FFree.push_back(block);
            FCachedBytes += size;
            return;
        }
        std::free(block);
    }

private:
    // Room in front of the payload for its size. A full maximum alignment is used, not just
    // sizeof(std::size_t), so that the payload stays as well aligned as malloc's own result.
    static constexpr std::size_t Header = alignof(std::max_align_t);
    static constexpr std::size_t MaxBlocks = 32;
    // Counts payload bytes without headers. A 1000 x 1000 picture needs 4,001,000 raw bytes in the
    // fast encoder, more than this limit, so such buffers are freed after use.
    static constexpr std::size_t MaxCachedBytes = std::size_t { 2 } * 1024 * 1024;

    static std::size_t SizeOf(void* block) { return *static_cast<std::size_t*>(block); }
    static void* Payload(void* block) { return static_cast<char*>(block) + Header; }

    std::vector<void*> FFree;
    std::size_t FCachedBytes = 0;
};

TBlockCache& PngBlockCache()
{
    // One cache per thread needs no lock. Its blocks are freed when the thread ends.
    thread_local TBlockCache cache;
    return cache;
}

png_voidp AllocatePngMemory(png_structp, png_alloc_size_t size)
{
    return PngBlockCache().Allocate(size);
}

void FreePngMemory(png_structp, png_voidp memory)
{
    PngBlockCache().Release(memory);
}

// A block of the cache for the span of one call.
class TCachedBlock {
public:
    // Throws where Allocate returns null. The bytes are uninitialised or left over from earlier
    // use, so write them before reading.
    explicit TCachedBlock(std::size_t size)
        : FData(static_cast<std::uint8_t*>(PngBlockCache().Allocate(size)))
    {
        if (FData == nullptr)
            throw std::bad_alloc();
    }
    ~TCachedBlock() { PngBlockCache().Release(FData); }
    TCachedBlock(const TCachedBlock&) = delete;
    TCachedBlock& operator=(const TCachedBlock&) = delete;
    [[nodiscard]] std::uint8_t* Data() const { return FData; }

private:
    std::uint8_t* FData;
};

// ---- decoding ----

struct TPngDecodeJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    TByteSource source;
    TChecksums checksums = TChecksums::csVerify;
    // Set even when creation fails or a later row does, so DecodePng has to take it over whatever
    // RunPngDecode returns.
    cairo_surface_t* surface = nullptr; // created once the header is accepted
};

// libpng requires an error handler not to return. The jump lands at the setjmp in RunPngDecode.
void LongjmpOnPngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void ReadPngBytes(png_structp png, png_bytep out, std::size_t count)
{
    auto& job = *static_cast<TPngDecodeJob*>(png_get_io_ptr(png));
    // A short read has to be an error: libpng takes the buffer as filled once this callback
    // returns.
    if (job.source.Read(out, count) != count)
        png_error(png, "truncated");
}

// Chunks that do not change the pixels we keep; skipping them saves work and
// keeps their parsers away from hostile input.
constexpr png_byte IgnoredPngChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                        "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";

// Decodes into job.surface as straight RGBA bytes; false on any libpng error.
bool RunPngDecode(TPngDecodeJob& job)
{
    // libpng errors below resume here with a nonzero value. Results live in job, not in locals,
    // because locals changed after setjmp are indeterminate after the jump.
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    png_set_read_fn(job.png, &job, ReadPngBytes);
    // Every chunk's CRC already covers the compressed data; the zlib checksum on top
    // would cost as much again as the CRC for stored data.
    png_set_option(job.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
    // Critical and ancillary chunks alike are then used without comparing their CRCs.
    if (job.checksums == TChecksums::csSkipOwnBytes)
        png_set_crc_action(job.png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
    // Limits and chunk handling must be set before png_read_info, which already parses the header
    // and the chunks ahead of the pixels.
    png_set_user_limits(job.png, MaxBitmapSide, MaxBitmapSide);
    png_set_chunk_malloc_max(job.png, MaxPngChunkBytes);
    // A count of zero sets the default for chunks libpng does not know. The second call names
    // known ones: each entry is four letters and a zero byte, so 85 bytes / 5 gives 17 chunks.
    png_set_keep_unknown_chunks(job.png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
    png_set_keep_unknown_chunks(
        job.png, PNG_HANDLE_CHUNK_NEVER, IgnoredPngChunks, static_cast<int>(sizeof IgnoredPngChunks / 5));
    png_read_info(job.png, job.info);

    const png_uint_32 width = png_get_image_width(job.png, job.info);
    const png_uint_32 height = png_get_image_height(job.png, job.info);
    if (!IsBitmapSizeAllowed(width, height))
        return false;
    // Together these bring each colour type and depth to four 8-bit channels: palettes, low-depth
    // grey and tRNS transparency are expanded, 16-bit samples scaled down, grey spread to RGB. The
    // filler adds an opaque alpha only where there is none yet.
    png_set_expand(job.png);
    png_set_scale_16(job.png);
    png_set_gray_to_rgb(job.png);
    png_set_filler(job.png, 0xff, PNG_FILLER_AFTER);
    const int passes = png_set_interlace_handling(job.png);
    png_read_update_info(job.png, job.info);
    // Guards the row writes below: a 10-pixel row must come to exactly 40 bytes to fit the
    // surface.
    if (png_get_rowbytes(job.png, job.info) != std::size_t { width } * 4)
        return false;

    job.surface
        = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(width), static_cast<int>(height));
    if (cairo_surface_status(job.surface) != CAIRO_STATUS_SUCCESS)
        return false;
    std::uint8_t* const pixels = cairo_image_surface_get_data(job.surface);
    const int stride = cairo_image_surface_get_stride(job.surface);
    // An Adam7 picture takes seven passes over the same rows, others take one. Each pass adds its
    // own pixels to what earlier passes left, so the rows must stay untouched between passes.
    for (int pass = 0; pass < passes; ++pass)
        for (png_uint_32 y = 0; y < height; ++y)
            png_read_row(job.png, pixels + static_cast<std::ptrdiff_t>(y) * stride, nullptr);
    // Reads on to IEND, so a file cut off after its last row still fails.
    png_read_end(job.png, nullptr);
    return true;
}

// ---- encoding ----

struct TPngEncodeJob {
    png_structp png = nullptr;
    png_infop info = nullptr;
    cairo_surface_t* surface = nullptr;
    TStream* stream = nullptr;
    // Owned by EncodePng, so a longjmp out of RunPngEncode does not skip its release.
    std::uint8_t* row = nullptr; // width * 4 bytes
    std::exception_ptr streamFailure;
    char message[128] = {};
};

void RecordPngErrorAndLongjmp(png_structp png, png_const_charp message)
{
    auto& job = *static_cast<TPngEncodeJob*>(png_get_error_ptr(png));
    // Copies at most 127 characters. The zeroed array supplies the terminator, which strncpy
    // leaves out for longer messages.
    std::strncpy(job.message, message, sizeof job.message - 1);
    png_longjmp(png, 1);
}

// A C++ exception must not unwind through libpng's C frames, so it is parked in the job and
// EncodePng rethrows it after cleaning up.
void WritePngBytes(png_structp png, png_bytep data, std::size_t count)
{
    auto& job = *static_cast<TPngEncodeJob*>(png_get_io_ptr(png));
    bool failed = false;
    try {
        job.stream->Write(data, count);
    } catch (...) {
        job.streamFailure = std::current_exception();
        failed = true;
    }
    // Outside the handler: longjmp must not leave a catch block.
    if (failed)
        png_error(png, "stream write failed");
}

// Does nothing, but must be passed: given null, libpng installs its default flush, which treats
// the io pointer as a FILE*.
void FlushPngBytes(png_structp)
{
}

bool RunPngEncode(TPngEncodeJob& job)
{
    if (setjmp(png_jmpbuf(job.png)))
        return false;
    const int width = cairo_image_surface_get_width(job.surface);
    const int height = cairo_image_surface_get_height(job.surface);
    const std::uint8_t* const pixels = cairo_image_surface_get_data(job.surface);
    const int stride = cairo_image_surface_get_stride(job.surface);

    png_set_write_fn(job.png, &job, WritePngBytes, FlushPngBytes);
    png_set_IHDR(job.png, job.info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
        PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(job.png, job.info);
    for (int y = 0; y < height; ++y) {
        // The surface itself is left unchanged, each row being converted into the one reused
        // buffer.
        StoredToStraightRgba(
            reinterpret_cast<const std::uint32_t*>(pixels + static_cast<std::ptrdiff_t>(y) * stride), job.row,
            static_cast<std::size_t>(width));
        png_write_row(job.png, job.row);
    }
    png_write_end(job.png, nullptr);
    return true;
}

// ---- the fast encoder, for copies in memory ----
//
// The rows unfiltered, in stored deflate blocks (libdeflate's level 0), framed as PNG
// chunks here: libpng would checksum the same bytes with zlib's CRC-32 and Adler-32,
// which cost several times what libdeflate's folding code does, and the chunk framing
// is all that libpng adds to stored data.

struct TCompressorDeleter {
    void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

// Kept per thread because a libdeflate compressor must not be used by two threads at once.
libdeflate_compressor& StoringCompressor()
{
    thread_local const std::unique_ptr<libdeflate_compressor, TCompressorDeleter> compressor(
        libdeflate_alloc_compressor(0));
    if (!compressor)
        throw std::bad_alloc();
    return *compressor;
}

// PNG stores its integers high byte first: 13 becomes 00 00 00 0D. Returns the position after the
// four bytes.
std::uint8_t* PutBigEndian(std::uint8_t* out, std::uint32_t value)
{
    out[0] = static_cast<std::uint8_t>(value >> 24);
    out[1] = static_cast<std::uint8_t>(value >> 16);
    out[2] = static_cast<std::uint8_t>(value >> 8);
    out[3] = static_cast<std::uint8_t>(value);
    return out + 4;
}

// A chunk whose length and type are at chunk[0..7] and whose data follow: its CRC after the data.
std::uint8_t* FinishChunk(std::uint8_t* chunk, std::size_t dataSize)
{
    // The CRC covers type and data but not the length, hence chunk + 4. An empty IEND checksums 4
    // bytes and ends at chunk + 12.
    return PutBigEndian(chunk + 8 + dataSize, libdeflate_crc32(0, chunk + 4, 4 + dataSize));
}

// Writes the eight bytes before the data and returns where the data go. The array of five is four
// letters and the literal's terminator, which is not copied.
std::uint8_t* StartChunk(std::uint8_t* out, const char (&type)[5], std::size_t dataSize)
{
    out = PutBigEndian(out, static_cast<std::uint32_t>(dataSize));
    std::memcpy(out, type, 4);
    return out + 4;
}

void EncodeStoredPng(cairo_surface_t* surface, TStream& stream)
{
    const int width = cairo_image_surface_get_width(surface);
    const int height = cairo_image_surface_get_height(surface);
    // A picture 2 wide and 3 high has rows of 1 + 8 = 9 bytes, 27 in all.
    const std::size_t rowBytes = 1 + static_cast<std::size_t>(width) * 4; // filter type, then R G B A
    const std::size_t rawBytes = rowBytes * static_cast<std::size_t>(height);
    const TCachedBlock raw(rawBytes);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* row = raw.Data() + rowBytes * static_cast<std::size_t>(y);
        row[0] = PNG_FILTER_VALUE_NONE;
        StoredToStraightRgba(SurfaceRow(surface, y), row + 1, static_cast<std::size_t>(width));
    }

    libdeflate_compressor& compressor = StoringCompressor();
    // Header is the whole IHDR chunk, Framing the length, type and CRC around the IDAT data, End
    // the empty IEND.
    constexpr std::size_t Signature = 8, Header = 8 + 13 + 4, Framing = 8 + 4, End = 12;
    const std::size_t bound = libdeflate_zlib_compress_bound(&compressor, rawBytes);
    const TCachedBlock png(Signature + Header + Framing + bound + End);
    std::uint8_t* out = png.Data();
    constexpr std::uint8_t PngSignature[Signature] = { 0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n' };
    out = std::copy(std::begin(PngSignature), std::end(PngSignature), out);

    std::uint8_t* chunk = out;
    std::uint8_t* data = StartChunk(chunk, "IHDR", 13);
    data = PutBigEndian(data, static_cast<std::uint32_t>(width));
    data = PutBigEndian(data, static_cast<std::uint32_t>(height));
    const std::uint8_t format[5] = { 8, PNG_COLOR_TYPE_RGB_ALPHA, PNG_COMPRESSION_TYPE_BASE,
        PNG_FILTER_TYPE_BASE, PNG_INTERLACE_NONE };
    std::memcpy(data, format, sizeof format);
    out = FinishChunk(chunk, 13);

    chunk = out;
    // The data are compressed straight into their final place, leaving eight bytes for the length
    // and type. Those are filled in afterwards, since the length is only known then, and
    // FinishChunk must come last because it checksums the type too.
    const std::size_t compressed
        = libdeflate_zlib_compress(&compressor, raw.Data(), rawBytes, chunk + 8, bound);
    // libdeflate returns zero when the output does not fit, and a PNG chunk length may not exceed
    // 2^31 - 1.
    if (compressed == 0 || compressed > PNG_UINT_31_MAX)
        throw EOutOfResources("Cannot encode the picture as PNG: it is too large");
    StartChunk(chunk, "IDAT", compressed);
    out = FinishChunk(chunk, compressed);

    chunk = out;
    StartChunk(chunk, "IEND", 0);
    out = FinishChunk(chunk, 0);

    stream.Write(png.Data(), static_cast<std::size_t>(out - png.Data()));
}

} // namespace

// Returns null, without telling the reasons apart, for a wrong signature, broken data, a refused
// size or failed libpng setup.
TSurfacePtr DecodePng(const std::uint8_t* data, std::size_t size, TChecksums checksums)
{
    // The size test comes first so that png_sig_cmp does not read past a short buffer.
    if (size < 8 || png_sig_cmp(data, 0, 8) != 0)
        return nullptr;
    TPngDecodeJob job;
    job.source = TByteSource { data, size };
    job.checksums = checksums;
    job.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, LongjmpOnPngError, IgnorePngWarning,
        nullptr, AllocatePngMemory, FreePngMemory);
    if (job.png == nullptr)
        return nullptr;
    job.info = png_create_info_struct(job.png);
    const bool decoded = job.info != nullptr && RunPngDecode(job);
    png_destroy_read_struct(&job.png, &job.info, nullptr);
    // Taken over before the result is checked, so a half-decoded surface is released too.
    TSurfacePtr surface(job.surface);
    if (!decoded)
        return nullptr;
    FinishStraightRgbaSurface(surface.get());
    return surface;
}

void EncodePng(cairo_surface_t* surface, TStream& stream, TPngCompression compression)
{
    // Finishes pending Cairo drawing before the pixels are read directly.
    cairo_surface_flush(surface);
    if (compression == TPngCompression::pcFast) {
        try {
            EncodeStoredPng(surface, stream);
        } catch (const std::bad_alloc&) {
            throw EOutOfResources("Out of memory while encoding a picture as PNG");
        }
        return;
    }
    std::vector<std::uint8_t> row(static_cast<std::size_t>(cairo_image_surface_get_width(surface)) * 4);
    TPngEncodeJob job;
    job.surface = surface;
    job.stream = &stream;
    job.row = row.data();
    // The job is passed as the error pointer here, since the io pointer is set only later, in
    // RunPngEncode.
    job.png = png_create_write_struct_2(PNG_LIBPNG_VER_STRING, &job, RecordPngErrorAndLongjmp,
        IgnorePngWarning, nullptr, AllocatePngMemory, FreePngMemory);
    if (job.png == nullptr)
        throw EOutOfResources("Out of memory while encoding a picture as PNG");
    job.info = png_create_info_struct(job.png);
    const bool encoded = job.info != nullptr && RunPngEncode(job);
    png_destroy_write_struct(&job.png, &job.info);
    // Comes before the general check: a failed write also leaves encoded false, and the stream's
    // own exception would be lost behind libpng's message.
    if (job.streamFailure)
        RethrowStreamFailure(job.streamFailure);
    // The message is empty when no libpng error was raised, as when png_create_info_struct
    // returned null.
    if (!encoded)
        throw EOutOfResources(std::string("Cannot encode the picture as PNG: ")
            + (job.message[0] != 0 ? job.message : "out of memory"));
}

} // namespace Lumento
