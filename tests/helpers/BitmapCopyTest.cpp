// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <iterator>

#include "PixelGrid.h"
#include "lumento/Lumento.Helpers.h"
#include "lumento/platform/graphics/GraphicsSettings.h"

namespace Lumento {
namespace {

using Testing::MakeBitmap;
using Testing::ReadPixels;

TEST(NewBitmapTest, EachCallGivesItsOwnEmptyBitmap)
{
    const std::unique_ptr<TBitmap> first = NewBitmap();
    const std::unique_ptr<TBitmap> second = NewBitmap();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first.get(), second.get());
    for (const TBitmap* bitmap : { first.get(), second.get() }) {
        EXPECT_EQ(bitmap->Width(), 0);
        EXPECT_EQ(bitmap->Height(), 0);
        EXPECT_TRUE(bitmap->IsEmpty());
    }
}

// Runs each copy test once through PNG and once by assignment.
class CopyBitmapContentTest : public testing::TestWithParam<bool> {
protected:
    void SetUp() override { GlobalCopyBitmapsThroughPng = GetParam(); }
    // The setting is global, so it is put back for the tests that follow.
    void TearDown() override { GlobalCopyBitmapsThroughPng = FSaved; }

private:
    // Initialised when the fixture is constructed, before SetUp, and so holds the value from
    // before the test.
    bool FSaved = GlobalCopyBitmapsThroughPng;
};

// Valid premultiplied pixels: opaque, translucent and fully transparent.
TAlphaColor PremultipliedAt(int x, int y)
{
    // The column decides: x 0, 3, 6 are opaque, x 1, 4 have alpha 128 + y, and x 2, 5 are fully
    // transparent.
    const auto alpha = static_cast<std::uint8_t>(x % 3 == 0 ? 255 : x % 3 == 1 ? 128 + y : 0);
    // Keeps a colour byte from 0 to alpha. The sum is an int, so alpha 255 gives modulo 256
    // without wrapping, and alpha 0 gives modulo 1, hence 0. At x 1, y 1 alpha is 129 and the red
    // value 41 stays 41.
    const auto byte = [&](int v) { return static_cast<std::uint8_t>(v % (alpha + 1)); };
    return MakeColor(alpha, byte(x * 40 + y), byte(y * 60), byte(x * y + 17));
}

TEST_P(CopyBitmapContentTest, DestinationTakesTheSourcesSizeAndPicture)
{
    struct SizeCase {
        const char* Why;
        int DestinationWidth, DestinationHeight;
    };
    const SizeCase cases[] = { { "empty destination", 0, 0 }, { "larger destination", 20, 9 },
        { "same size", 7, 4 }, { "other shape", 3, 8 } };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.Why);
        auto source = MakeBitmap(7, 4, PremultipliedAt);
        // Filled with red so that pixels left over from the old picture would differ from the
        // source's.
        auto destination
            = MakeBitmap(c.DestinationWidth, c.DestinationHeight, [](int, int) { return TAlphaColors::Red; });
        const Testing::PixelGrid sourceBefore = ReadPixels(*source);

        CopyBitmapContent(*destination, *source);

        EXPECT_EQ(destination->Width(), 7);
        EXPECT_EQ(destination->Height(), 4);
        EXPECT_EQ(ReadPixels(*destination), sourceBefore);
        // The copy must not alter its source on either route.
        EXPECT_EQ(ReadPixels(*source), sourceBefore);
    }
}

TEST_P(CopyBitmapContentTest, TheCopyHasTheSourcesScale)
{
    auto source = MakeBitmap(6, 4, PremultipliedAt);
    source->SetBitmapScale(2);
    auto destination = MakeBitmap(3, 3, PremultipliedAt);

    CopyBitmapContent(*destination, *source);

    EXPECT_EQ(destination->BitmapScale(), 2);
    // Six pixels at scale 2 are three units; the pixels themselves are copied one to one, not
    // resampled.
    EXPECT_EQ(destination->UnitWidth(), 3);
    EXPECT_EQ(ReadPixels(*destination), ReadPixels(*source));
}

TEST_P(CopyBitmapContentTest, AnEmptySourceEmptiesTheDestination)
{
    const auto source = NewBitmap();
    // Six wide but without rows: there are no pixels to copy, yet the width must still arrive.
    source->SetSize(6, 0);
    auto destination = MakeBitmap(3, 3, PremultipliedAt);

    CopyBitmapContent(*destination, *source);

    EXPECT_EQ(destination->Width(), 6);
    EXPECT_EQ(destination->Height(), 0);
    EXPECT_TRUE(destination->IsEmpty());
}

TEST_P(CopyBitmapContentTest, CopiesAreIndependentOfTheSource)
{
    auto source = MakeBitmap(5, 5, PremultipliedAt);
    auto destination = NewBitmap();
    CopyBitmapContent(*destination, *source);
    const Testing::PixelGrid copied = ReadPixels(*destination);

    {
        // Writes to the source after the copy. The block ends the mapping before the destination
        // is read.
        TBitmapMapping map(*source, TMapAccess::maWrite);
        ASSERT_TRUE(map);
        map.Data().SetPixel(1, 1, TAlphaColors::White);
    }

    EXPECT_EQ(ReadPixels(*destination), copied);
}

TEST_P(CopyBitmapContentTest, ColourBytesAboveTheirAlphaAreCappedAtIt)
{
    // What a masked face holds: the alpha lowered, the colour bytes left as they were.
    const struct {
        // Each colour byte becomes the smaller of itself and alpha: in 0x40FF2010 only FF exceeds
        // 40 and is lowered to it. In 0x807F0080 the bytes are below or equal to 80, so nothing
        // changes; at alpha 0 all of them drop to 0.
        TAlphaColor Stored, Copied;
    } pixels[] = {
        { 0x00FFFFFF, 0x00000000 },
        { 0x40FF2010, 0x40402010 },
        { 0x80FF80FF, 0x80808080 },
        { 0x807F0080, 0x807F0080 },
        { 0xFFFFFFFF, 0xFFFFFFFF },
    };
    const int count = static_cast<int>(std::size(pixels));
    auto source = MakeBitmap(count, 1, [&](int x, int) { return pixels[x].Stored; });
    auto destination = NewBitmap();
    CopyBitmapContent(*destination, *source);
    const Testing::PixelGrid copied = ReadPixels(*destination);
    const Testing::PixelGrid kept = ReadPixels(*source);
    for (int x = 0; x < count; ++x) {
        SCOPED_TRACE(x);
        EXPECT_EQ(copied.Pixels[static_cast<std::size_t>(x)], pixels[x].Copied);
        // The capping applies to the copy only; the source keeps its bytes as stored.
        EXPECT_EQ(kept.Pixels[static_cast<std::size_t>(x)], pixels[x].Stored);
    }
}

// A source whose colour is within its alpha comes out as itself: the destination shares
// its pixels (no second copy held) and stays apart from it once either is written.
TEST_P(CopyBitmapContentTest, ASourceCutToItsShapeIsSharedUntilWritten)
{
    auto source = MakeBitmap(7, 3, PremultipliedAt);
    source->CapColourAtAlpha();
    // Read after the capping, so both later comparisons are with the pixels that were shared.
    const Testing::PixelGrid original = ReadPixels(*source);
    auto destination = NewBitmap();
    CopyBitmapContent(*destination, *source);
    // Holds with the PNG setting on as well, as this test runs with both values.
    EXPECT_EQ(destination->Surface(), source->Surface());
    EXPECT_EQ(ReadPixels(*destination), original);

    {
        TBitmapMapping map(*destination, TMapAccess::maWrite);
        ASSERT_TRUE(map);
        map.Data().SetPixel(1, 1, TAlphaColors::White);
    }
    EXPECT_EQ(ReadPixels(*source), original);
    // White is itself within its alpha, so it is the write mapping and not the colour that ends
    // the destination's mark. The source was not written and keeps its own.
    EXPECT_FALSE(destination->ColourWithinAlpha());
    EXPECT_TRUE(source->ColourWithinAlpha());
}

// Bool yields false and true, so each TEST_P above runs by both routes; the function puts a
// readable name in place of the index.
INSTANTIATE_TEST_SUITE_P(BothPaths, CopyBitmapContentTest, testing::Bool(),
    [](const testing::TestParamInfo<bool>& path) { return path.param ? "ThroughPng" : "ByAssign"; });

} // namespace
} // namespace Lumento
