// SPDX-License-Identifier: MIT
// The PNG stream round trip that copies a button face on every hover, against cairo's
// own PNG stream functions and a plain memcpy of the pixels.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <cstring>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/TMemoryStream.h"

namespace Lumento {
namespace {

// A face like the glossy buttons paint: gradient, light cap, border, transparent corners.
std::unique_ptr<TBitmap> ButtonFace(int width, int height)
{
    // The bitmap is on the heap and declared before the scene, so the scene closes first on return
    // and the canvas it refers to is still alive when the caller takes over the pointer.
    auto face = std::make_unique<TBitmap>(width, height);
    TCanvas& canvas = face->Canvas();
    TCanvasScene scene(canvas);
    const TRectF bounds { 0, 0, float(width), float(height) };
    canvas.Fill().SetKind(TBrushKind::bkGradient);
    canvas.Fill().Gradient().Color = 0xFFB2FFFF;
    canvas.Fill().Gradient().Color1 = 0xFF7FE0F8;
    canvas.FillRect(bounds, 12, 12, AllCorners, 1);
    // The brush keeps its kind between calls, so it has to leave gradient mode before the cap gets
    // its one translucent colour, alpha 0x50 or 80 of 255.
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(0x50FFFFFF);
    // Read as left, top, right, bottom, a 121 x 33 face gives about -66.6, -16.5, 133.1, 19.8: the
    // cap runs off the top and left, and below 19.8 the gradient stays bare.
    canvas.FillEllipse({ -width * 0.55f, -height * 0.5f, width * 1.1f, height * 0.6f }, 1);
    canvas.Stroke().SetColor(0xC0000000);
    canvas.DrawRectSides(bounds, 12, 12, AllCorners, 1, AllSides);
    return face;
}

// The third argument: 1 reads the bytes back as the copy helper does, as its own.
void BM_PngStreamRoundTrip(benchmark::State& state)
{
    auto source = ButtonFace(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const TChecksums checksums = state.range(2) != 0 ? TChecksums::csSkipOwnBytes : TChecksums::csVerify;
    // One destination serves all passes, while the stream is new each time, so the stream's growth
    // is timed and the bitmap's construction is not.
    TBitmap destination;
    for (auto _ : state) {
        TMemoryStream stream; // as the copy helper does: a new stream each time
        source->SaveToStream(stream);
        // Saving leaves the position behind the last byte written; without this rewind the load
        // would find nothing to read.
        stream.Seek(0, TSeekOrigin::soBeginning);
        destination.LoadFromStream(stream, checksums);
        benchmark::DoNotOptimize(destination.Surface());
    }
}
// Three runs: the small face with both checksum modes, the large one only with the bytes taken as
// its own.
BENCHMARK(BM_PngStreamRoundTrip)->ArgsProduct({ { 121 }, { 33 }, { 0, 1 } })->Args({ 484, 132, 1 });

void BM_PngEncodeOnly(benchmark::State& state)
{
    auto source = ButtonFace(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // Made inside the loop, so allocating and freeing the stream's memory counts as part of
        // encoding.
        TMemoryStream stream;
        source->SaveToStream(stream);
        benchmark::DoNotOptimize(stream.Memory());
    }
}
BENCHMARK(BM_PngEncodeOnly)->Args({ 121, 33 })->Args({ 484, 132 });

void BM_PngDecodeOnly(benchmark::State& state)
{
    auto source = ButtonFace(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    const TChecksums checksums = state.range(2) != 0 ? TChecksums::csSkipOwnBytes : TChecksums::csVerify;
    TMemoryStream stream;
    source->SaveToStream(stream);
    // The encoded size is reported beside the time, because decoding cost depends on it as well as
    // on the pixel count.
    state.counters["bytes"] = static_cast<double>(stream.Size());
    TBitmap destination;
    for (auto _ : state) {
        // The one encoded stream is read again in each pass, so it must go back to the start every
        // time, the first time because of the save above.
        stream.Seek(0, TSeekOrigin::soBeginning);
        destination.LoadFromStream(stream, checksums);
        benchmark::DoNotOptimize(destination.Surface());
    }
}
BENCHMARK(BM_PngDecodeOnly)->ArgsProduct({ { 121 }, { 33 }, { 0, 1 } })->Args({ 484, 132, 0 });

// Cairo hands over the PNG in pieces, and each is appended in order to the vector passed as the
// closure.
cairo_status_t WriteToVector(void* closure, const unsigned char* data, unsigned int length)
{
    auto& bytes = *static_cast<std::vector<unsigned char>*>(closure);
    bytes.insert(bytes.end(), data, data + length);
    return CAIRO_STATUS_SUCCESS;
}

// Borrows the vector, which must outlive the cursor; position counts the bytes already handed out
// and never passes the vector's size.
struct TReadCursor {
    const std::vector<unsigned char>* bytes;
    std::size_t position;
};

cairo_status_t ReadFromVector(void* closure, unsigned char* data, unsigned int length)
{
    auto& cursor = *static_cast<TReadCursor*>(closure);
    // Cairo wants the full length or an error, so a short rest is refused whole: with 1000 bytes
    // and position 996, a request for 8 fails and copies nothing. The subtraction cannot wrap, as
    // position stays within the size.
    if (cursor.bytes->size() - cursor.position < length)
        return CAIRO_STATUS_READ_ERROR;
    std::memcpy(data, cursor.bytes->data() + cursor.position, length);
    cursor.position += length;
    return CAIRO_STATUS_SUCCESS;
}

// For comparison only: this writer wraps colour bytes above alpha, so it is not used.
void BM_CairoPngStreamRoundTrip(benchmark::State& state)
{
    auto source = ButtonFace(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::vector<unsigned char> bytes;
        cairo_surface_write_to_png_stream(source->Surface(), WriteToVector, &bytes);
        TReadCursor cursor { &bytes, 0 };
        // Cairo returns a new surface for each decode, so its creation and destruction are timed
        // here, unlike the reused destination in the round trip above.
        cairo_surface_t* decoded = cairo_image_surface_create_from_png_stream(ReadFromVector, &cursor);
        benchmark::DoNotOptimize(decoded);
        cairo_surface_destroy(decoded);
    }
}
BENCHMARK(BM_CairoPngStreamRoundTrip)->Args({ 121, 33 })->Args({ 484, 132 });

// The copy path when the stream switch is off.
void BM_AssignSameSize(benchmark::State& state)
{
    auto source = ButtonFace(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    // Already has the source's size, so no pass includes a change of dimensions.
    TBitmap destination(source->Width(), source->Height());
    for (auto _ : state) {
        destination.Assign(source.get());
        benchmark::DoNotOptimize(destination.Surface());
    }
}
BENCHMARK(BM_AssignSameSize)->Args({ 121, 33 })->Args({ 484, 132 });

void BM_MemcpyFloor(benchmark::State& state)
{
    // Four bytes a pixel: 121 x 33 gives 15972 bytes, 484 x 132 gives 255552.
    const std::size_t bytes = static_cast<std::size_t>(state.range(0) * state.range(1) * 4);
    std::vector<unsigned char> from(bytes, 0x5A), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        // Makes the compiler treat the copied bytes as read, so it cannot drop or merge the
        // repeated copies.
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_MemcpyFloor)->Args({ 121, 33 })->Args({ 484, 132 });

} // namespace
} // namespace Lumento
