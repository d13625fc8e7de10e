// SPDX-License-Identifier: MIT
// The bitmap helpers at a button's size (121 x 33) and four times that on each side,
// beside the floors they are judged against: a plain loop for the mask, memcpy for copies.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include "lumento/Lumento.Helpers.h"
#include "lumento/platform/graphics/GraphicsSettings.h"

namespace Lumento {
namespace {

// Times masking and copying of bitmaps, each next to a bare loop or memcpy over the same number of
// pixels. Two pixel functions supply repeatable patterns, which fill either bitmaps or plain
// arrays, so the masking pair works on equal input. Setup stays outside the timed loops, and each
// run ends by reporting its pixels, which makes the rows comparable as rates.
TAlphaColor PixelAt(int x, int y)
{
    // Alpha runs from 128 to 255, and each colour is taken modulo alpha + 1 so that it never
    // exceeds alpha, as premultiplied pixels require. At (120, 32) alpha is 152 and the colours
    // are 120, 32 and 15.
    const auto alpha = static_cast<std::uint8_t>(128 + (x + y) % 128);
    return MakeColor(alpha, static_cast<std::uint8_t>(x % (alpha + 1)),
        static_cast<std::uint8_t>(y % (alpha + 1)), static_cast<std::uint8_t>((x * y) % (alpha + 1)));
}

TAlphaColor MaskAt(int x, int y)
{
    // The mask value sits in red and stays between 192 and 255; at (10, 5) it is 255 - 35 = 220.
    return MakeColor(255, static_cast<std::uint8_t>(255 - (x * 3 + y) % 64), 0, 0);
}

std::unique_ptr<TBitmap> MakeBitmap(int width, int height, TAlphaColor (*pixel)(int, int))
{
    auto bitmap = std::make_unique<TBitmap>(width, height);
    // Declared after the bitmap, so the mapping ends before the caller can use the result.
    TBitmapMapping map(*bitmap, TMapAccess::maWrite);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            map.Data().SetPixel(x, y, pixel(x, y));
    return bitmap;
}

void SetPixelCounter(benchmark::State& state)
{
    // Call it after the loop, when the iteration count is final: 100 passes at 121 x 33 count
    // 399300 pixels.
    state.SetItemsProcessed(state.iterations() * state.range(0) * state.range(1));
}

void BM_ApplyAlphaMask(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    auto target = MakeBitmap(width, height, PixelAt);
    const auto mask = MakeBitmap(width, height, MaskAt);
    for (auto _ : state) {
        ApplyAlphaMask(*target, *mask);
        benchmark::ClobberMemory();
    }
    SetPixelCounter(state);
}

// The same rule written the obvious way over plain arrays, in place.
void BM_PlainMaskLoop(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::vector<std::uint32_t> target;
    std::vector<std::uint32_t> mask;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            target.push_back(PixelAt(x, y));
            mask.push_back(MaskAt(x, y));
        }
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < target.size(); ++i) {
            // Alpha is scaled by the mask's red and rounded down: 200 with 220 gives 172. The
            // result is written back, so the next pass starts from 172 and gives 148; the work per
            // pixel is the same for any value.
            const std::uint32_t alpha = (target[i] >> 24) * ((mask[i] >> 16) & 0xFF) / 255;
            target[i] = (target[i] & 0x00FFFFFF) | (alpha << 24);
        }
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    SetPixelCounter(state);
}

void CopyBitmapContentWith(benchmark::State& state, bool throughPng)
{
    // The switch is global to the process, so it is put back after the loop for the benchmarks
    // that run later.
    const bool saved = GlobalCopyBitmapsThroughPng;
    GlobalCopyBitmapsThroughPng = throughPng;
    const auto source
        = MakeBitmap(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), PixelAt);
    // Starts without a size and is kept for all passes, so only the first copy meets an empty
    // destination.
    auto destination = std::make_unique<TBitmap>();
    for (auto _ : state) {
        CopyBitmapContent(*destination, *source);
        benchmark::ClobberMemory();
    }
    GlobalCopyBitmapsThroughPng = saved;
    SetPixelCounter(state);
}

void BM_CopyBitmapContentThroughPng(benchmark::State& state)
{
    CopyBitmapContentWith(state, true);
}
void BM_CopyBitmapContentByAssign(benchmark::State& state)
{
    CopyBitmapContentWith(state, false);
}

void BM_MemcpyBitmap(benchmark::State& state)
{
    // Multiplied by four for the bytes of a pixel, to match the bitmap copies above.
    const auto bytes = static_cast<std::size_t>(state.range(0) * state.range(1)) * 4;
    std::vector<std::uint8_t> source(bytes, 0x5A);
    std::vector<std::uint8_t> destination(bytes);
    for (auto _ : state) {
        std::memcpy(destination.data(), source.data(), bytes);
        benchmark::DoNotOptimize(destination.data());
        benchmark::ClobberMemory();
    }
    SetPixelCounter(state);
}

// Shared by all the registrations below, so every helper and its floor run at the same sizes.
void ButtonSizes(benchmark::internal::Benchmark* bench)
{
    bench->Args({ 121, 33 })->Args({ 484, 132 });
}

BENCHMARK(BM_ApplyAlphaMask)->Apply(ButtonSizes);
BENCHMARK(BM_PlainMaskLoop)->Apply(ButtonSizes);
BENCHMARK(BM_CopyBitmapContentThroughPng)->Apply(ButtonSizes);
BENCHMARK(BM_CopyBitmapContentByAssign)->Apply(ButtonSizes);
BENCHMARK(BM_MemcpyBitmap)->Apply(ButtonSizes);

} // namespace
} // namespace Lumento
