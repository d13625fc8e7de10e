// SPDX-License-Identifier: MIT
#include <cairo.h>
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::AllPixels;
using Testing::PixelAt;

TEST(TBitmapTest, NewBitmapIsFullyTransparent)
{
    TBitmap bitmap(7, 3);
    EXPECT_EQ(bitmap.Width(), 7);
    EXPECT_EQ(bitmap.Height(), 3);
    EXPECT_FALSE(bitmap.IsEmpty());
    EXPECT_EQ(AllPixels(bitmap), std::vector<TAlphaColor>(21, 0));
}

TEST(TBitmapTest, SetSizeKeepsPixelsOnlyWhenTheSizeIsUnchanged)
{
    TBitmap bitmap(4, 4);
    bitmap.Canvas().BeginScene();
    bitmap.Canvas().Clear(TAlphaColors::Red);
    bitmap.Canvas().EndScene();
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };

    bitmap.SetSize(4, 4);
    EXPECT_EQ(PixelAt(bitmap, 3, 3), TAlphaColors::Red);
    EXPECT_EQ(changes, 0);

    bitmap.SetSize(5, 4);
    EXPECT_EQ(AllPixels(bitmap), std::vector<TAlphaColor>(20, 0));
    EXPECT_EQ(changes, 1);
}

TEST(TBitmapTest, NegativeSizeCountsAsZero)
{
    TBitmap bitmap(3, 3);
    bitmap.SetSize(-5, 2);
    EXPECT_EQ(bitmap.Width(), 0);
    EXPECT_EQ(bitmap.Height(), 2);
    EXPECT_TRUE(bitmap.IsEmpty());
    EXPECT_EQ(bitmap.Surface(), nullptr);
}

TEST(TBitmapTest, SizesBeyondTheLimitsRaiseAndLeaveTheBitmapAsItWas)
{
    struct Case {
        int width, height;
    };
    for (const Case c : { Case { MaxBitmapSide + 1, 1 }, Case { 1, MaxBitmapSide + 1 },
             Case { MaxBitmapSide, MaxBitmapSide } }) {
        TBitmap bitmap(2, 2);
        try {
            bitmap.SetSize(c.width, c.height);
            ADD_FAILURE() << c.width << " x " << c.height << " was allocated";
        } catch (const EOutOfResources& error) {
            EXPECT_NE(std::string(error.what()).find("16384 pixels on a side"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(bitmap.Width(), 2);
        EXPECT_EQ(bitmap.Height(), 2);
        EXPECT_THROW(TBitmap(c.width, c.height), EOutOfResources);
    }
}

TEST(TBitmapTest, MapGrantsNothingForAnEmptyBitmap)
{
    TBitmap bitmap(0, 5);
    TBitmapData data;
    EXPECT_FALSE(bitmap.Map(TMapAccess::maRead, data));
    EXPECT_EQ(data.Data, nullptr);
    TBitmapMapping mapping(bitmap, TMapAccess::maWrite);
    EXPECT_FALSE(mapping);
}

TEST(TBitmapTest, PixelsWrittenThroughAMappingAreThePictureAndStoredUnconverted)
{
    TBitmap bitmap(3, 2);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    {
        TBitmapMapping mapping(bitmap, TMapAccess::maWrite);
        ASSERT_TRUE(mapping);
        mapping.Data().SetPixel(2, 1, 0x40FF8000); // colour above alpha: kept as is
    }
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PixelAt(bitmap, 2, 1), 0x40FF8000u);

    // The canvas sees the written pixel: copying it elsewhere keeps it.
    TBitmap copy(3, 2);
    copy.Canvas().BeginScene();
    copy.Canvas().ClearRect({ 0, 0, 3, 2 }, 0);
    copy.Canvas().DrawBitmap(bitmap, { 0, 0, 3, 2 }, { 0, 0, 3, 2 }, 1);
    copy.Canvas().EndScene();
    EXPECT_EQ(PixelAt(copy, 2, 1), 0x40FF8000u);
}

TEST(TBitmapTest, AssignTakesSizeAndPicture)
{
    TBitmap source(3, 2);
    Testing::SetAllPixels(source, { 1, 2, 3, 4, 5, 6 });
    TBitmap target(9, 9);
    target.Assign(&source);
    EXPECT_EQ(target.Width(), 3);
    EXPECT_EQ(target.Height(), 2);
    EXPECT_EQ(AllPixels(target), AllPixels(source));

    target.Assign(nullptr);
    EXPECT_TRUE(target.IsEmpty());
    EXPECT_EQ(target.Width(), 0);
}

// Assign shares the picture until one side is written: every way of writing leaves the
// other bitmap's pixels (and scale) as they were.
TEST(TBitmapTest, AnAssignedPictureIsCopiedByTheFirstWriteToEitherSide)
{
    using TWrite = void (*)(TBitmap&);
    const std::pair<const char*, TWrite> writes[] = {
        { "mapping", [](TBitmap& b) { Testing::SetAllPixels(b, std::vector<TAlphaColor>(6, 0xFF0000FFu)); } },
        { "canvas",
            [](TBitmap& b) {
                const TCanvasScene scene(b.Canvas());
                b.Canvas().Clear(0xFF00FF00u);
            } },
        { "scale", [](TBitmap& b) { b.SetBitmapScale(2); } },
    };
    for (const auto& [name, write] : writes)
        for (const bool writeSource : { false, true }) {
            SCOPED_TRACE(std::string(name) + (writeSource ? ", source written" : ", copy written"));
            TBitmap source(3, 2);
            Testing::SetAllPixels(source, { 1, 2, 3, 4, 5, 6 });
            TBitmap copy;
            copy.Assign(&source);
            TBitmap& written = writeSource ? source : copy;
            TBitmap& kept = writeSource ? copy : source;
            write(written);
            EXPECT_EQ(AllPixels(kept), (std::vector<TAlphaColor> { 1, 2, 3, 4, 5, 6 }));
            EXPECT_EQ(kept.BitmapScale(), 1.0f);
            double scaleX = 0, scaleY = 0;
            cairo_surface_get_device_scale(kept.Surface(), &scaleX, &scaleY);
            EXPECT_EQ(scaleX, 1.0);
            if (std::string(name) != "scale") {
                EXPECT_NE(AllPixels(written), AllPixels(kept));
            }
        }
}

// Colour bytes above their alpha (what a mask pass leaves) are capped; the bitmap then
// knows its colour is within its alpha until something writes it.
TEST(TBitmapTest, CappingColourAtAlphaHoldsUntilTheNextWrite)
{
    const std::vector<TAlphaColor> stored { 0x00FFFFFF, 0x40FF2010, 0x80FF80FF, 0x807F0080, 0xFFFFFFFF, 0 };
    const std::vector<TAlphaColor> capped { 0x00000000, 0x40402010, 0x80808080, 0x807F0080, 0xFFFFFFFF, 0 };
    using TWrite = void (*)(TBitmap&);
    const std::pair<const char*, TWrite> writes[] = {
        { "mapping", [](TBitmap& b) { Testing::SetAllPixels(b, std::vector<TAlphaColor>(6, 0x10FFFFFFu)); } },
        { "canvas",
            [](TBitmap& b) {
                const TCanvasScene scene(b.Canvas());
                b.Canvas().Clear(0xFF00FF00u);
            } },
        { "writable surface", [](TBitmap& b) { static_cast<void>(b.WritableSurface()); } },
        { "new size", [](TBitmap& b) { b.SetSize(4, 4); } },
        { "emptied", [](TBitmap& b) { b.Assign(nullptr); } },
    };
    for (const auto& [name, write] : writes) {
        SCOPED_TRACE(name);
        TBitmap bitmap(3, 2);
        Testing::SetAllPixels(bitmap, stored);
        EXPECT_FALSE(bitmap.ColourWithinAlpha());
        bitmap.CapColourAtAlpha();
        EXPECT_EQ(AllPixels(bitmap), capped);
        EXPECT_TRUE(bitmap.ColourWithinAlpha());
        TBitmap shared;
        shared.Assign(&bitmap);
        EXPECT_TRUE(shared.ColourWithinAlpha());
        write(bitmap);
        EXPECT_FALSE(bitmap.ColourWithinAlpha());
        EXPECT_TRUE(shared.ColourWithinAlpha());
        EXPECT_EQ(AllPixels(shared), capped);
    }
}

// AssignCappedAtAlpha shares a source known to be within its alpha, and otherwise gives
// the bitmap its own capped pixels, in its own picture when the size is the same.
TEST(TBitmapTest, AssignCappedAtAlphaSharesOnlyWhatIsAlreadyCapped)
{
    TBitmap source(3, 1);
    Testing::SetAllPixels(source, { 0x40FF2010, 0x80FF80FF, 0xFFFFFFFF });
    source.SetBitmapScale(2);
    TBitmap target(3, 1);
    const cairo_surface_t* own = target.Surface();
    target.AssignCappedAtAlpha(source);
    EXPECT_EQ(target.Surface(), own);
    EXPECT_EQ(AllPixels(target), (std::vector<TAlphaColor> { 0x40402010, 0x80808080, 0xFFFFFFFF }));
    EXPECT_EQ(AllPixels(source), (std::vector<TAlphaColor> { 0x40FF2010, 0x80FF80FF, 0xFFFFFFFF }));
    EXPECT_EQ(target.BitmapScale(), 2.0f);
    EXPECT_TRUE(target.ColourWithinAlpha());

    source.CapColourAtAlpha();
    TBitmap other(5, 5);
    other.AssignCappedAtAlpha(source);
    EXPECT_EQ(other.Surface(), source.Surface());
    EXPECT_EQ(other.Width(), 3);
    EXPECT_EQ(other.BitmapScale(), 2.0f);
}

// The mask pass that caps as well: the alpha scaled by the mask's red, the colour capped
// at the new alpha, the flag set; a mask sharing the picture, or the bitmap itself, is
// read as it was before the pass, and a mask of another size changes nothing.
TEST(TBitmapTest, MaskingAndCappingInOnePassScalesAlphaCapsColourAndKnowsIt)
{
    const std::vector<TAlphaColor> stored { 0xFF804020, 0x80FF80FF, 0xC0C0C0C0, 0xFFFFFFFF, 0x40FF2010 };
    const std::vector<TAlphaColor> mask { 0xFFFF0000, 0xFF800000, 0x00400000, 0xFF000000, 0x00FFFFFF };
    const std::vector<TAlphaColor> masked { 0xFF804020, 0x40404040, 0x30303030, 0, 0x40402010 };
    TBitmap bitmap(5, 1);
    Testing::SetAllPixels(bitmap, stored);
    TBitmap maskBitmap(5, 1);
    Testing::SetAllPixels(maskBitmap, mask);
    TBitmap shared;
    shared.Assign(&bitmap);
    bitmap.MaskAlphaAndCapColour(maskBitmap);
    EXPECT_EQ(AllPixels(bitmap), masked);
    EXPECT_TRUE(bitmap.ColourWithinAlpha());
    EXPECT_EQ(AllPixels(shared), stored);

    // Masked by its own red: alpha x red / 255 of each pixel, from the pixels it held.
    TBitmap itself(2, 1);
    Testing::SetAllPixels(itself, { 0x80FF0000, 0xFF400000 });
    TBitmap held;
    held.Assign(&itself);
    itself.MaskAlphaAndCapColour(itself);
    EXPECT_EQ(AllPixels(itself), (std::vector<TAlphaColor> { 0x80800000, 0x40400000 }));
    held.MaskAlphaAndCapColour(held);
    EXPECT_EQ(AllPixels(held), AllPixels(itself));

    TBitmap other(4, 1);
    Testing::SetAllPixels(other, { 0x40FF2010, 0x40FF2010, 0x40FF2010, 0x40FF2010 });
    other.MaskAlphaAndCapColour(maskBitmap);
    EXPECT_EQ(AllPixels(other), std::vector<TAlphaColor>(4, 0x40FF2010));
    EXPECT_FALSE(other.ColourWithinAlpha());
}

// One pass that copies a picture and draws another over it gives what the copy and the
// canvas give; it writes into the bitmap's own picture, leaves one it shares alone, may
// take itself as either picture, and refuses pictures of two sizes.
TEST(TBitmapTest, AssignBlendedGivesTheCopyWithThePictureDrawnOverIt)
{
    const std::vector<TAlphaColor> under { 0xFF102030, 0x80402010, 0x00000000, 0xC0C0C0C0, 0xFFFFFFFF,
        0x01010101 };
    const std::vector<TAlphaColor> over { 0x50505050, 0x00000000, 0x80FF0000, 0xFF00FF00, 0x20000000,
        0xFEFEFEFE };
    TBitmap below(3, 2), above(3, 2);
    Testing::SetAllPixels(below, under);
    Testing::SetAllPixels(above, over);
    below.SetBitmapScale(1.5f);
    above.SetBitmapScale(1.5f);
    TBitmap expected;
    expected.AssignCopy(below);
    {
        TCanvas& canvas = expected.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(above, { 0, 0, 3, 2 }, { 0, 0, 2, 4.0f / 3 }, 1);
    }

    TBitmap own(3, 2);
    const cairo_surface_t* ownPicture = own.Surface();
    own.AssignBlended(below, above);
    EXPECT_EQ(own.Surface(), ownPicture);
    EXPECT_EQ(AllPixels(own), AllPixels(expected));
    EXPECT_EQ(own.BitmapScale(), 1.5f);
    EXPECT_EQ(AllPixels(below), under);

    TBitmap shared;
    shared.Assign(&own);
    own.AssignBlended(above, below);
    EXPECT_EQ(AllPixels(shared), AllPixels(expected));
    EXPECT_NE(own.Surface(), shared.Surface());

    TBitmap itself;
    itself.Assign(&below);
    itself.AssignBlended(itself, above);
    EXPECT_EQ(AllPixels(itself), AllPixels(expected));
    EXPECT_EQ(AllPixels(below), under);

    TBitmap narrow(2, 2);
    EXPECT_THROW(own.AssignBlended(below, narrow), EInvalidOperation);
    EXPECT_EQ(AllPixels(shared), AllPixels(expected));
}

// AssignCopy gives what Assign gives; it writes into the target's own picture only when
// that is of the source's size and scale and shared with no other bitmap.
TEST(TBitmapTest, AssignCopyReusesOnlyAnUnsharedPictureOfTheSameSizeAndScale)
{
    const std::vector<TAlphaColor> pixels { 1, 2, 3, 4, 5, 6 };
    TBitmap source(3, 2);
    Testing::SetAllPixels(source, pixels);
    const struct {
        const char* Name;
        int Width, Height;
        float Scale;
        bool Shared;
        bool Reused;
    } cases[] = {
        { "own picture", 3, 2, 1, false, true },
        { "shared picture", 3, 2, 1, true, false },
        { "other size", 2, 3, 1, false, false },
        { "other scale", 3, 2, 2, false, false },
        { "empty", 0, 0, 1, false, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TBitmap target(c.Width, c.Height);
        target.SetBitmapScale(c.Scale);
        if (!target.IsEmpty())
            Testing::SetAllPixels(target, std::vector<TAlphaColor>(6, 9));
        TBitmap holder;
        if (c.Shared)
            holder.Assign(&target);
        const cairo_surface_t* before = target.Surface();
        target.AssignCopy(source);
        EXPECT_EQ(target.Width(), 3);
        EXPECT_EQ(target.Height(), 2);
        EXPECT_EQ(target.BitmapScale(), 1.0f);
        EXPECT_EQ(AllPixels(target), pixels);
        EXPECT_EQ(target.Surface() == before, c.Reused);
        if (c.Shared) {
            EXPECT_EQ(AllPixels(holder), std::vector<TAlphaColor>(6, 9));
        }
        Testing::SetAllPixels(target, std::vector<TAlphaColor>(6, 7));
        EXPECT_EQ(AllPixels(source), pixels) << "the source keeps its pixels";
    }
}

TEST(TBitmapTest, ThePictureCannotBeReplacedWhileItsCanvasPaints)
{
    TBitmap bitmap(4, 4);
    TCanvasScene scene(bitmap.Canvas());
    EXPECT_THROW(bitmap.SetSize(8, 8), EInvalidOperation);
    EXPECT_EQ(bitmap.Width(), 4);
}

} // namespace
} // namespace Lumento
