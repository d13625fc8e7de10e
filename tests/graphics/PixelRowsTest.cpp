// SPDX-License-Identifier: MIT
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "lumento/platform/graphics/PixelRows.h"

namespace Lumento {
namespace {

// Rows of every length up to five wide steps and a few, at each start within a step, so
// that each loop and every kind of leftover runs: the result must be what Cairo stores.
TEST(PixelRowsTest, BlendingRowsOfAnyLengthAndStartStoresWhatCairoStores)
{
    constexpr int RowWidth = 48;
    std::vector<std::uint32_t> from(RowWidth), background(RowWidth);
    for (int x = 0; x < RowWidth; ++x) {
        // Opaque, clear and translucent pixels mixed in runs of every length; colour
        // above alpha (which the saturated sum must cap) in a few.
        const std::uint32_t alpha = (x % 7 == 0) ? 255 : (x % 5 == 0) ? 0 : std::uint32_t(x * 37 % 256);
        const std::uint32_t limit = x % 11 == 3 ? 256 : alpha + 1;
        from[std::size_t(x)]
            = alpha << 24 | (x * 91 % limit) << 16 | (x * 53 % limit) << 8 | (x * 17 % limit);
        const std::uint32_t under = std::uint32_t(x * 29 % 256);
        background[std::size_t(x)]
            = under << 24 | (x * 7 % (under + 1)) << 16 | (under / 2) << 8 | (x % (under + 1));
    }
    for (int start = 0; start < 8; ++start) {
        for (int count = 0; start + count <= RowWidth; ++count) {
            SCOPED_TRACE("start " + std::to_string(start) + ", count " + std::to_string(count));
            std::vector<std::uint32_t> blended = background, expected = background;
            BlendRowOver(from.data() + start, blended.data() + start, std::size_t(count));
            if (count > 0) {
                const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, count);
                ASSERT_EQ(stride, count * 4);
                cairo_surface_t* source = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(from.data() + start), CAIRO_FORMAT_ARGB32, count, 1,
                    stride);
                cairo_surface_t* target = cairo_image_surface_create_for_data(
                    reinterpret_cast<unsigned char*>(expected.data() + start), CAIRO_FORMAT_ARGB32, count, 1,
                    stride);
                cairo_t* cr = cairo_create(target);
                cairo_set_source_surface(cr, source, 0, 0);
                cairo_paint(cr);
                cairo_destroy(cr);
                cairo_surface_finish(target);
                cairo_surface_destroy(target);
                cairo_surface_destroy(source);
            }
            ASSERT_EQ(blended, expected);
        }
    }
}

TEST(PixelRowsTest, FillingARowWritesExactlyItsPixels)
{
    for (int count = 0; count <= 13; ++count) {
        std::vector<std::uint32_t> row(16, 0x01020304u);
        FillRow(row.data() + 1, 0xFF336699u, std::size_t(count));
        for (int x = 0; x < 16; ++x)
            EXPECT_EQ(row[std::size_t(x)], x >= 1 && x <= count ? 0xFF336699u : 0x01020304u)
                << count << " at " << x;
    }
}

} // namespace
} // namespace Lumento
