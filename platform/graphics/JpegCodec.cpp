// SPDX-License-Identifier: MIT
// JPEG through libjpeg(-turbo). Its errors arrive by longjmp, so the code between
// setjmp and the library calls keeps its state in plain structs (see PngCodec.cpp).
#include <cairo.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <exception>
#include <vector>

#include <jerror.h>
#include <jpeglib.h>

#include "lumento/platform/graphics/ImageCodecs.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TStream.h"

namespace Lumento {
namespace {

// Progressive files may hold any number of scans, each a pass over the whole picture;
// real files have a dozen at most.
constexpr int MaxJpegScans = 256;
// 512 MiB, handed to libjpeg's memory manager; a progressive picture needs its coefficients
// buffered whole.
constexpr long MaxJpegWorkingMemory = 512L * 1024 * 1024;

// manager must stay first: libjpeg knows only the jpeg_error_mgr, and LongjmpOnJpegError casts its
// address back to the whole struct.
struct TJpegError {
    jpeg_error_mgr manager {};
    std::jmp_buf jump {};
    char message[JMSG_LENGTH_MAX] = {};
};

// libjpeg requires that error_exit does not return, so this formats the message and jumps to the
// setjmp in RunJpegDecode or RunJpegEncode. The jump is valid only while one of those is running.
void LongjmpOnJpegError(j_common_ptr info)
{
    auto* error = reinterpret_cast<TJpegError*>(info->err);
    error->manager.format_message(info, error->message);
    std::longjmp(error->jump, 1);
}

// A warning means corrupt or truncated data that libjpeg would paper over with grey;
// such a file counts as undecodable. Trace messages (level > 0) are ignored.
void FailOnJpegWarning(j_common_ptr info, int level)
{
    if (level < 0)
        LongjmpOnJpegError(info);
}

// Progress callback that libjpeg calls during its passes; reaching scan 257 ends the decoding
// through the error path.
void LimitJpegScans(j_common_ptr info)
{
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > MaxJpegScans)
        LongjmpOnJpegError(info);
}

// ---- decoding ----

struct TJpegDecodeJob {
    jpeg_decompress_struct info {};
    TJpegError error;
    jpeg_progress_mgr progress {};
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
    // A plain pointer, since a longjmp runs no destructors; DecodeJpeg takes ownership after the
    // run, whether it succeeded or not.
    cairo_surface_t* surface = nullptr;
};

// Turns C, M, Y, K into R, G, B, 255 in place, each colour being its light times black's light,
// rounded. Inverted bytes 200 and K 128 give (25600 + 127) / 255 = 100; plain bytes 55 and K 127
// give the same.
void ConvertCmykRow(std::uint8_t* row, int width, bool inverted)
{
    // Adobe writes CMYK inverted (255 = no ink); plain CMYK is the other way round.
    for (int x = 0; x < width; ++x, row += 4) {
        const auto light
            = [inverted](std::uint8_t value) { return inverted ? unsigned { value } : 255u - value; };
        const unsigned k = light(row[3]);
        for (int channel = 0; channel < 3; ++channel)
            row[channel] = static_cast<std::uint8_t>((light(row[channel]) * k + 127) / 255);
        row[3] = 255;
    }
}

// The job belongs to the caller, so its fields survive a longjmp and are cleaned up there. Locals
// here must need no destructor.
bool RunJpegDecode(TJpegDecodeJob& job)
{
    if (setjmp(job.error.jump))
        return false;
    jpeg_create_decompress(&job.info);
    // jpeg_create_decompress clears the struct except err and client_data, so the limit, progress
    // and source are set after it.
    job.info.mem->max_memory_to_use = MaxJpegWorkingMemory;
    job.info.progress = &job.progress;
    jpeg_mem_src(&job.info, job.data, static_cast<unsigned long>(job.size));
    if (jpeg_read_header(&job.info, TRUE) != JPEG_HEADER_OK)
        return false;
    if (!IsBitmapSizeAllowed(job.info.image_width, job.info.image_height))
        return false;
    // libjpeg turns YCCK into CMYK but not CMYK into RGB, so both come out as CMYK for
    // ConvertCmykRow; other pictures are asked for as RGBA.
    const bool cmyk = job.info.jpeg_color_space == JCS_CMYK || job.info.jpeg_color_space == JCS_YCCK;
    job.info.out_color_space = cmyk ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&job.info);
    // Rows are decoded straight into the surface, whose pixels are 4 bytes wide; another component
    // count would not match them.
    if (job.info.output_components != 4)
        return false;
    const int width = static_cast<int>(job.info.output_width);
    const int height = static_cast<int>(job.info.output_height);
    job.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    if (cairo_surface_status(job.surface) != CAIRO_STATUS_SUCCESS)
        return false;
    std::uint8_t* const pixels = cairo_image_surface_get_data(job.surface);
    const int stride = cairo_image_surface_get_stride(job.surface);
    while (job.info.output_scanline < job.info.output_height) {
        JSAMPROW row = pixels + static_cast<std::ptrdiff_t>(job.info.output_scanline) * stride;
        jpeg_read_scanlines(&job.info, &row, 1);
        if (cmyk)
            ConvertCmykRow(row, width, job.info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&job.info);
    return true;
}

// ---- encoding ----

struct TJpegEncodeJob {
    jpeg_compress_struct info {};
    TJpegError error;
    jpeg_destination_mgr destination {};
    cairo_surface_t* surface = nullptr;
    int quality = 90;
    TStream* stream = nullptr;
    std::uint8_t* buffer = nullptr; // BufferBytes
    std::uint8_t* row = nullptr; // width * 3 bytes
    std::exception_ptr streamFailure;
};

constexpr std::size_t JpegBufferBytes = 16384;

TJpegEncodeJob& EncodeJobOf(j_compress_ptr info)
{
    return *static_cast<TJpegEncodeJob*>(info->client_data);
}

void StartJpegDestination(j_compress_ptr info)
{
    TJpegEncodeJob& job = EncodeJobOf(info);
    job.destination.next_output_byte = job.buffer;
    job.destination.free_in_buffer = JpegBufferBytes;
}

// An exception must not cross libjpeg's C frames, so it is kept in the job for EncodeJpeg to
// rethrow.
void PassJpegBytes(j_compress_ptr info, std::size_t count)
{
    TJpegEncodeJob& job = EncodeJobOf(info);
    bool failed = false;
    try {
        job.stream->Write(job.buffer, count);
    } catch (...) {
        job.streamFailure = std::current_exception();
        failed = true;
    }
    // The jump waits until the handler has ended, because a longjmp out of a catch block would
    // skip the end of the exception's handling.
    if (failed)
        ERREXIT(info, JERR_FILE_WRITE);
}

// Writes the full buffer whatever free_in_buffer says, as libjpeg's contract for this callback
// demands, then offers it again from the start.
boolean EmptyJpegBuffer(j_compress_ptr info)
{
    PassJpegBytes(info, JpegBufferBytes);
    StartJpegDestination(info);
    return TRUE;
}

// Writes the part filled since the buffer was last emptied: with 16000 bytes still free, 384 go
// out.
void TermJpegDestination(j_compress_ptr info)
{
    PassJpegBytes(info, JpegBufferBytes - EncodeJobOf(info).destination.free_in_buffer);
}

bool RunJpegEncode(TJpegEncodeJob& job)
{
    if (setjmp(job.error.jump))
        return false;
    jpeg_create_compress(&job.info);
    job.destination.init_destination = StartJpegDestination;
    job.destination.empty_output_buffer = EmptyJpegBuffer;
    job.destination.term_destination = TermJpegDestination;
    job.info.dest = &job.destination;
    job.info.image_width = static_cast<JDIMENSION>(cairo_image_surface_get_width(job.surface));
    job.info.image_height = static_cast<JDIMENSION>(cairo_image_surface_get_height(job.surface));
    job.info.input_components = 3;
    job.info.in_color_space = JCS_RGB;
    // The defaults depend on in_color_space and reset the quantisation tables, so this call stands
    // between setting the one and the quality. TRUE below keeps the tables within baseline's 8-bit
    // values.
    jpeg_set_defaults(&job.info);
    jpeg_set_quality(&job.info, job.quality, TRUE);
    jpeg_start_compress(&job.info, TRUE);
    const std::uint8_t* const pixels = cairo_image_surface_get_data(job.surface);
    const int stride = cairo_image_surface_get_stride(job.surface);
    while (job.info.next_scanline < job.info.image_height) {
        const auto* source = reinterpret_cast<const std::uint32_t*>(
            pixels + static_cast<std::ptrdiff_t>(job.info.next_scanline) * stride);
        for (std::size_t x = 0; x < job.info.image_width; ++x) {
            // Alpha is dropped: 0x80402010 is written as 64, 32, 16.
            job.row[x * 3] = RedOf(source[x]);
            job.row[x * 3 + 1] = GreenOf(source[x]);
            job.row[x * 3 + 2] = BlueOf(source[x]);
        }
        JSAMPROW row = job.row;
        jpeg_write_scanlines(&job.info, &row, 1);
    }
    jpeg_finish_compress(&job.info);
    return true;
}

// Replaces the default output, which prints to stderr.
void SilenceJpegOutput(j_common_ptr)
{
}

void InitJpegError(TJpegError& error)
{
    jpeg_std_error(&error.manager);
    error.manager.error_exit = LongjmpOnJpegError;
    error.manager.output_message = SilenceJpegOutput;
}

} // namespace

TSurfacePtr DecodeJpeg(const std::uint8_t* data, std::size_t size)
{
    if (size < 3 || data[0] != 0xFF || data[1] != 0xD8)
        return nullptr;
    TJpegDecodeJob job;
    job.data = data;
    job.size = size;
    InitJpegError(job.error);
    // Set after InitJpegError, because jpeg_std_error fills in this field too; encoding keeps the
    // default.
    job.error.manager.emit_message = FailOnJpegWarning;
    job.info.err = &job.error.manager;
    job.progress.progress_monitor = LimitJpegScans;
    const bool decoded = RunJpegDecode(job);
    // Needed after a failure as well, since the jump releases nothing that libjpeg allocated.
    jpeg_destroy_decompress(&job.info);
    TSurfacePtr surface(job.surface);
    if (!decoded)
        return nullptr;
    FinishStraightRgbaSurface(surface.get());
    return surface;
}

void EncodeJpeg(cairo_surface_t* surface, TStream& stream, int quality)
{
    // Pending cairo drawing must reach the pixels before they are read directly.
    cairo_surface_flush(surface);
    // Both buffers live outside RunJpegEncode, so a jump inside it does not bypass their
    // destructors.
    std::vector<std::uint8_t> buffer(JpegBufferBytes);
    std::vector<std::uint8_t> row(static_cast<std::size_t>(cairo_image_surface_get_width(surface)) * 3);
    TJpegEncodeJob job;
    job.surface = surface;
    job.quality = quality;
    job.stream = &stream;
    job.buffer = buffer.data();
    job.row = row.data();
    InitJpegError(job.error);
    job.info.err = &job.error.manager;
    job.info.client_data = &job; // kept by jpeg_create_compress
    const bool encoded = RunJpegEncode(job);
    jpeg_destroy_compress(&job.info);
    // Tested first: a failed write also makes encoded false, and the stream's own exception is the
    // one to pass on.
    if (job.streamFailure)
        RethrowStreamFailure(job.streamFailure);
    if (!encoded)
        throw EOutOfResources(std::string("Cannot encode the picture as JPEG: ") + job.error.message);
}

} // namespace Lumento
