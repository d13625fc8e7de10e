// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::AllPixels;
using Testing::PixelAt;

// Opaque, so the premultiplied pixel has the same value as the colour and can be compared
// directly.
constexpr TAlphaColor Blue = 0xFF0000FF;

// Takes the rectangle in canvas units, not pixels. The scene lasts until the function returns, so
// it has ended before a caller reads the pixels.
void FillUnits(TBitmap& bitmap, const TRectF& rect, TAlphaColor color)
{
    TCanvas& canvas = bitmap.Canvas();
    const TCanvasScene scene(canvas);
    canvas.Fill().SetKind(TBrushKind::bkSolid);
    canvas.Fill().SetColor(color);
    canvas.FillRect(rect, 0, 0, {}, 1);
}

// The product is truncated, not the unit size: 10.9 at 1.5 is 16.35 and gives 16, while truncating
// first would give 15. Likewise 438 at 1.25 is 547.5 and gives 547. Negative and NaN sizes give 0.
TEST(BitmapScaleTest, UnitSizeTimesTheScaleTruncatedIsThePixelSize)
{
    struct Case {
        float width, height, scale;
        int pixelWidth, pixelHeight;
    };
    for (const Case c : { Case { 10, 4, 1, 10, 4 }, Case { 10.9f, 4.9f, 1, 10, 4 }, Case { 10, 4, 2, 20, 8 },
             Case { 10.9f, 4, 1.5f, 16, 6 }, Case { 597, 438, 1.25f, 746, 547 }, Case { 0.4f, 3, 2, 0, 6 },
             Case { -3, 3, 2, 0, 6 }, Case { std::nanf(""), 3, 2, 0, 6 } }) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.scale);
        TBitmap bitmap;
        bitmap.SetUnitSize(c.width, c.height, c.scale);
        EXPECT_EQ(bitmap.Width(), c.pixelWidth);
        EXPECT_EQ(bitmap.Height(), c.pixelHeight);
        EXPECT_EQ(bitmap.BitmapScale(), c.scale);
        // The canvas reports units worked out from the whole pixels, not the size asked for: 746
        // pixels at 1.25 are 596.8 units, not 597.
        EXPECT_FLOAT_EQ(bitmap.Canvas().Width(), static_cast<float>(c.pixelWidth) / c.scale);
        EXPECT_FLOAT_EQ(bitmap.Canvas().Height(), static_cast<float>(c.pixelHeight) / c.scale);
    }
}

// Both setters must refuse a zero, negative, NaN or infinite scale before they change anything, so
// the bitmap stays 6 pixels wide at scale 2.
TEST(BitmapScaleTest, ABadScaleRaisesAndChangesNothing)
{
    for (const float scale : { 0.0f, -1.0f, std::nanf(""), std::numeric_limits<float>::infinity() }) {
        SCOPED_TRACE(scale);
        TBitmap bitmap;
        bitmap.SetUnitSize(3, 2, 2);
        EXPECT_THROW(bitmap.SetUnitSize(5, 5, scale), EInvalidOperation);
        EXPECT_THROW(bitmap.SetBitmapScale(scale), EInvalidOperation);
        EXPECT_EQ(bitmap.Width(), 6);
        EXPECT_EQ(bitmap.BitmapScale(), 2);
    }
}

// The scale itself is valid here, but the size is too large. Storing the scale before the size is
// accepted would leave the old pixels with a new scale.
TEST(BitmapScaleTest, ASizeItCannotTakeKeepsTheOldSizeAndScale)
{
    TBitmap bitmap;
    bitmap.SetUnitSize(3, 2, 2);
    EXPECT_THROW(bitmap.SetUnitSize(MaxBitmapSide, MaxBitmapSide, 4), EOutOfResources);
    EXPECT_EQ(bitmap.Width(), 6);
    EXPECT_EQ(bitmap.Height(), 4);
    EXPECT_EQ(bitmap.BitmapScale(), 2);
}

// At scale 2 the unit rectangle from (1, 1) to (2, 3) covers pixel columns 2 to 3 and rows 2 to 5.
// Its edges fall on pixel borders, so no pixel is partly covered.
TEST(BitmapScaleTest, TheCanvasPaintsInUnitsOntoDevicePixels)
{
    TBitmap bitmap;
    bitmap.SetUnitSize(4, 4, 2);
    FillUnits(bitmap, { 1, 1, 2, 3 }, Blue);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const bool inside = x >= 2 && x < 4 && y >= 2 && y < 6;
            EXPECT_EQ(PixelAt(bitmap, x, y), inside ? Blue : 0u) << x << "," << y;
        }
    }
}

TEST(BitmapScaleTest, SetSizeAssignAndTheCodecsKeepOrCarryTheScale)
{
    TBitmap source;
    source.SetUnitSize(3, 2, 2);
    FillUnits(source, { 0, 0, 1, 1 }, Blue);

    TBitmap sized;
    sized.SetBitmapScale(1.5f);
    // SetSize counts pixels and leaves the scale alone: 9 pixels at 1.5 make 6 units.
    sized.SetSize(9, 9);
    EXPECT_EQ(sized.BitmapScale(), 1.5f);
    EXPECT_FLOAT_EQ(sized.UnitWidth(), 6);

    // Assign takes the scale with the picture, also onto a bitmap of the same pixel size.
    TBitmap samePixelSize(6, 4);
    TBitmap otherPixelSize(1, 1);
    for (TBitmap* target : { &samePixelSize, &otherPixelSize }) {
        target->Assign(&source);
        EXPECT_EQ(target->BitmapScale(), 2);
        EXPECT_EQ(AllPixels(*target), AllPixels(source));
    }

    // A stream holds pixels only: what decodes it keeps its own scale.
    TMemoryStream stream;
    source.SaveToStream(stream);
    // Writing leaves the position at the end, so the stream must be rewound before it is read.
    stream.Seek(0, TSeekOrigin::soBeginning);
    TBitmap decoded;
    // This scale differs from the source's 2 and from the initial 1, so neither could pass for the
    // kept one.
    decoded.SetBitmapScale(1.25f);
    decoded.LoadFromStream(stream);
    EXPECT_EQ(decoded.Width(), 6);
    EXPECT_EQ(decoded.BitmapScale(), 1.25f);
    EXPECT_EQ(PixelAt(decoded, 1, 1), Blue);

    TBitmap reset;
    reset.Assign(&source);
    // Assigning null also drops the scale taken from the source.
    reset.Assign(nullptr);
    EXPECT_EQ(reset.BitmapScale(), 1);
}

TEST(BitmapScaleTest, ScaledPicturesAreDrawnPixelForPixelAtTheirOwnScale)
{
    // A checkerboard at scale 2 shows every pixel: any resampling would blur it.
    TBitmap picture;
    picture.SetUnitSize(3, 3, 2);
    {
        // The inner block releases the mapping before the picture is drawn.
        TBitmapMapping map(picture, TMapAccess::maWrite);
        for (int y = 0; y < 6; ++y)
            for (int x = 0; x < 6; ++x)
                map.Data().SetPixel(x, y, (x + y) % 2 == 0 ? Blue : TAlphaColors::White);
    }
    // The source rectangle is in the picture's pixels, the target in canvas units. Units 1 to 4 at
    // scale 2 are pixels 2 to 7, six each way, so each picture pixel lands on one target pixel.
    const TRectF pixels { 0, 0, 6, 6 };

    TBitmap drawn;
    drawn.SetUnitSize(5, 5, 2);
    {
        TCanvas& canvas = drawn.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(picture, pixels, { 1, 1, 4, 4 }, 1);
    }
    TBitmap filled;
    filled.SetUnitSize(5, 5, 2);
    {
        TCanvas& canvas = filled.Canvas();
        const TCanvasScene scene(canvas);
        canvas.Fill().SetKind(TBrushKind::bkBitmap);
        canvas.Fill().Bitmap().Bitmap().Assign(&picture);
        // The picture's own size is 3 x 3 units, so a tile at original size also maps pixel for
        // pixel.
        canvas.Fill().Bitmap().WrapMode = TWrapMode::wmTileOriginal;
        canvas.FillRect({ 1, 1, 4, 4 }, 0, 0, {}, 1);
    }
    for (TBitmap* result : { &drawn, &filled }) {
        for (int y = 0; y < 10; ++y) {
            for (int x = 0; x < 10; ++x) {
                const bool inside = x >= 2 && x < 8 && y >= 2 && y < 8;
                const TAlphaColor expected = !inside ? 0u
                    : ((x - 2) + (y - 2)) % 2 == 0   ? Blue
                                                     : TAlphaColors::White;
                ASSERT_EQ(PixelAt(*result, x, y), expected)
                    << (result == &drawn ? "DrawBitmap " : "bitmap brush ") << x << "," << y;
            }
        }
    }

    // On a canvas at scale 1 the same picture takes its unit size: 3 x 3 pixels.
    TBitmap small(5, 5);
    {
        TCanvas& canvas = small.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(picture, pixels, { 1, 1, 4, 4 }, 1);
    }
    // Six picture pixels shrink into three here, so the colours may blend and only the opacity is
    // checked. Pixel 4 lies just past the drawn area and stays transparent.
    EXPECT_EQ(AlphaOf(PixelAt(small, 1, 1)), 255);
    EXPECT_EQ(AlphaOf(PixelAt(small, 3, 3)), 255);
    EXPECT_EQ(PixelAt(small, 4, 4), 0u);
}

// The source rectangle starts at pixel 2, the picture's right half. Read as units it would start
// at the right edge of a picture only 2 units wide and miss the blue. The target is 2 x 2 pixels,
// hence four values.
TEST(BitmapScaleTest, APartOfAScaledPictureIsTakenInItsPixels)
{
    TBitmap picture;
    picture.SetUnitSize(2, 1, 2);
    FillUnits(picture, { 1, 0, 2, 1 }, Blue); // the right half: pixels 2 and 3
    TBitmap target;
    target.SetUnitSize(1, 1, 2);
    {
        TCanvas& canvas = target.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(picture, { 2, 0, 4, 2 }, { 0, 0, 1, 1 }, 1);
    }
    EXPECT_EQ(AllPixels(target), std::vector<TAlphaColor>(4, Blue));
}

// The bitmap is 8 x 4 pixels with its left half blue, and the copy fills units 2 to 4, which are
// pixels 4 to 7. If the scale fell back to 1 during the draw, the copy would land on pixels 2 to 3
// and the right half would not be filled.
TEST(BitmapScaleTest, DrawingABitmapOntoItselfKeepsItsScale)
{
    TBitmap bitmap;
    bitmap.SetUnitSize(4, 2, 2);
    FillUnits(bitmap, { 0, 0, 2, 2 }, Blue);
    {
        TCanvas& canvas = bitmap.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(bitmap, { 0, 0, 4, 4 }, { 2, 0, 4, 2 }, 1);
    }
    EXPECT_EQ(AllPixels(bitmap), std::vector<TAlphaColor>(32, Blue));
}

} // namespace
} // namespace Lumento
