// SPDX-License-Identifier: MIT
#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "support/BitmapProbe.h"

namespace Lumento {
namespace {

using Testing::AllPixels;
using Testing::ChannelDistance;
using Testing::PixelAt;

// Paints through TCanvas and compares the stored pixels with known values, with a second paint by
// the canvas, or with Cairo doing the same on a twin bitmap. Tests on CanvasTest paint inside a
// scene that is open for the whole test; the others open their own, since paint calls outside a
// scene leave the pixels alone. Brush and clear colours are straight while stored pixels are
// premultiplied, so a translucent colour reads back with smaller colour bytes. Exact comparison is
// used where both sides must round alike, and a tolerance of a level or more elsewhere.
constexpr TAlphaColor Blue = 0xFF0000FF;

// A transparent bitmap with an open scene on its canvas.
class CanvasTest : public ::testing::Test {
protected:
    explicit CanvasTest(int width = 20, int height = 20)
        : FBitmap(width, height)
        , FScene(FBitmap.Canvas())
    {
    }
    TCanvas& Canvas() { return FBitmap.Canvas(); }
    // Reads back while the scene is still open, so a test can paint and check in turn.
    TAlphaColor Pixel(int x, int y) { return PixelAt(FBitmap, x, y); }
    std::uint8_t Alpha(int x, int y) { return AlphaOf(Pixel(x, y)); }
    void SolidFill(TAlphaColor color)
    {
        Canvas().Fill().SetKind(TBrushKind::bkSolid);
        Canvas().Fill().SetColor(color);
    }
    void SolidStroke(TAlphaColor color, float thickness)
    {
        Canvas().Stroke().SetKind(TBrushKind::bkSolid);
        Canvas().Stroke().SetColor(color);
        Canvas().Stroke().SetThickness(thickness);
    }

    // Must be declared before FScene: members are built in this order and destroyed in reverse, so
    // the scene closes while the bitmap and its canvas still exist.
    TBitmap FBitmap;
    TCanvasScene FScene;
};

// One zero side is enough for BeginScene to refuse, although the height stays 10. The calls after
// it then run with no open scene and must leave the bitmap empty.
TEST(TCanvasSceneTest, AZeroSizedCanvasOpensNoSceneAndPaintsNothing)
{
    TBitmap bitmap(0, 10);
    TCanvas& canvas = bitmap.Canvas();
    EXPECT_EQ(canvas.Width(), 0);
    EXPECT_EQ(canvas.Height(), 10);
    EXPECT_FALSE(canvas.BeginScene());
    EXPECT_FALSE(canvas.IsPainting());
    canvas.Clear(TAlphaColors::Red);
    canvas.FillRect({ 0, 0, 5, 5 }, 1, 1, AllCorners, 1);
    canvas.FillEllipse({ 0, 0, 5, 5 }, 1);
    canvas.EndScene(); // unmatched: harmless
    EXPECT_TRUE(bitmap.IsEmpty());
}

// BeginScene is left out on purpose: all 16 pixels must still be the transparent 0 of a new
// bitmap.
TEST(TCanvasSceneTest, PaintingOutsideASceneHasNoEffect)
{
    TBitmap bitmap(4, 4);
    bitmap.Canvas().Clear(TAlphaColors::Red);
    bitmap.Canvas().FillRect({ 0, 0, 4, 4 }, 0, 0, AllCorners, 1);
    EXPECT_EQ(AllPixels(bitmap), std::vector<TAlphaColor>(16, 0));
}

// Scenes nest, and two begins need two ends. The inner end leaves the canvas painting and reports
// nothing; the outer one fires OnChange once, however much was painted between them.
TEST(TCanvasSceneTest, OnlyTheOutermostEndSceneReportsTheChange)
{
    TBitmap bitmap(4, 4);
    int changes = 0;
    bitmap.OnChange = [&] { ++changes; };
    TCanvas& canvas = bitmap.Canvas();
    ASSERT_TRUE(canvas.BeginScene());
    ASSERT_TRUE(canvas.BeginScene());
    canvas.Clear(TAlphaColors::Red);
    canvas.EndScene();
    EXPECT_EQ(changes, 0);
    EXPECT_TRUE(canvas.IsPainting());
    canvas.EndScene();
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(PixelAt(bitmap, 0, 0), TAlphaColors::Red);
}

TEST_F(CanvasTest, ClearAndClearRectReplaceWithoutBlending)
{
    Canvas().Clear(TAlphaColors::Red);
    // Blending would let the red beneath show through; replacing gives 255 * 128 / 255 = 128 in
    // every channel.
    Canvas().Clear(0x80FFFFFF);
    EXPECT_EQ(Pixel(5, 5), 0x80808080u); // straight white at half alpha, stored premultiplied

    // Right and bottom are exclusive: pixel 5 is cleared and pixel 6 keeps the earlier colour.
    Canvas().ClearRect({ 2, 2, 6, 6 }, TAlphaColors::Null);
    EXPECT_EQ(Pixel(2, 2), 0u);
    EXPECT_EQ(Pixel(5, 5), 0u);
    EXPECT_EQ(Pixel(6, 6), 0x80808080u);
    EXPECT_EQ(Pixel(1, 3), 0x80808080u);
}

TEST_F(CanvasTest, FillsBlendStraightColoursOverThePicture)
{
    // Half-transparent red on nothing gives alpha 128 and red 128. The second fill adds 128 to
    // what shows through, 128 * 127 / 255 = 64, which makes 192, or 0xC0. The tolerance of 1
    // allows for rounding.
    SolidFill(0x80FF0000);
    Canvas().FillRect({ 0, 0, 20, 20 }, 0, 0, AllCorners, 1);
    EXPECT_LE(ChannelDistance(Pixel(10, 10), 0x80800000), 1);
    Canvas().FillRect({ 0, 0, 20, 20 }, 0, 0, AllCorners, 1);
    EXPECT_LE(ChannelDistance(Pixel(10, 10), 0xC0C00000), 1);
}

TEST_F(CanvasTest, OpacityScalesTheFill)
{
    SolidFill(TAlphaColors::Black);
    Canvas().FillRect({ 0, 0, 20, 20 }, 0, 0, AllCorners, 0.5f);
    EXPECT_NEAR(Alpha(10, 10), 128, 1);
    // A brush of kind bkNone paints nothing. Had the second fill been painted at full opacity,
    // alpha would have risen to 255 instead of staying near 128.
    Canvas().Fill().SetKind(TBrushKind::bkNone);
    Canvas().FillRect({ 0, 0, 20, 20 }, 0, 0, AllCorners, 1);
    EXPECT_NEAR(Alpha(10, 10), 128, 1);
}

TEST_F(CanvasTest, RadiiBeyondHalfTheSideActAsHalf)
{
    struct Case {
        float xRadius, yRadius, clampedX, clampedY;
    };
    // On a 20 x 10 rectangle the limits are 10 across and 5 down. Each radius is limited by
    // itself: 100, 3 acts as 10, 3 and keeps its small vertical radius, and 4, 50 acts as 4, 5.
    for (const Case c : { Case { 100, 100, 10, 5 }, Case { 100, 3, 10, 3 }, Case { 4, 50, 4, 5 } }) {
        TBitmap clamped(20, 10), reference(20, 10);
        for (auto [bitmap, rx, ry] : { std::tuple { &clamped, c.xRadius, c.yRadius },
                 std::tuple { &reference, c.clampedX, c.clampedY } }) {
            TCanvasScene scene(bitmap->Canvas());
            bitmap->Canvas().Fill().SetColor(TAlphaColors::Black);
            bitmap->Canvas().FillRect({ 0, 0, 20, 10 }, rx, ry, AllCorners, 1);
        }
        // Both bitmaps go through the same fill code, so after clamping they must agree to the
        // byte.
        EXPECT_EQ(AllPixels(clamped), AllPixels(reference)) << c.xRadius << ", " << c.yRadius;
        EXPECT_LT(AlphaOf(PixelAt(clamped, 0, 0)), 64) << "the corner stays rounded";
    }
}

// With radius 8 the arc's centre is at 8, 8. The nearest point of the corner pixel, 1, 1, is about
// 9.9 away, so a rounded corner pixel is wholly uncovered and a square one wholly covered; no
// tolerance is needed.
TEST_F(CanvasTest, OnlyCornersInTheSetAreRounded)
{
    struct Corner {
        TCorner corner;
        int x, y;
    };
    const Corner all[] = { { TCorner::crTopLeft, 0, 0 }, { TCorner::crTopRight, 19, 0 },
        { TCorner::crBottomLeft, 0, 19 }, { TCorner::crBottomRight, 19, 19 } };
    SolidFill(TAlphaColors::Black);
    for (const Corner& rounded : all) {
        // Without this the square corners of the previous round would still be black.
        Canvas().Clear(0);
        Canvas().FillRect({ 0, 0, 20, 20 }, 8, 8, TCorners { rounded.corner }, 1);
        for (const Corner& probe : all)
            EXPECT_EQ(Alpha(probe.x, probe.y), probe.corner == rounded.corner ? 0 : 255)
                << "rounded " << rounded.x << "," << rounded.y << " probe " << probe.x << "," << probe.y;
    }
}

// A single zero radius is enough to turn rounding off, as the pair 0, 8 shows, and so is an empty
// corner set with both radii given. In each case all 400 pixels must be fully opaque.
TEST_F(CanvasTest, ZeroRadiiOrNoCornersFillThePlainRectangle)
{
    SolidFill(TAlphaColors::Black);
    for (auto [rx, ry, corners] : { std::tuple { 0.f, 0.f, AllCorners }, std::tuple { 0.f, 8.f, AllCorners },
             std::tuple { 8.f, 8.f, TCorners {} } }) {
        Canvas().Clear(0);
        Canvas().FillRect({ 0, 0, 20, 20 }, rx, ry, corners, 1);
        EXPECT_EQ(AllPixels(FBitmap), std::vector<TAlphaColor>(400, TAlphaColors::Black));
    }
}

// The gradient spans the shape's rows 4 to 15, not the bitmap's. A row takes the colour at its
// centre, so the first is already 0.5 / 12 of the way, about 11 levels from pure red. Row 10 is
// 6.5 / 12 down, about 10 levels past the even mix. Hence the tolerance of 12.
TEST_F(CanvasTest, GradientRunsFromTheShapesTopEdgeToItsBottomEdge)
{
    Canvas().Fill().SetKind(TBrushKind::bkGradient);
    Canvas().Fill().Gradient().Color = TAlphaColors::Red;
    Canvas().Fill().Gradient().Color1 = Blue;
    Canvas().FillRect({ 0, 4, 20, 16 }, 0, 0, AllCorners, 1);
    EXPECT_LE(ChannelDistance(Pixel(10, 4), TAlphaColors::Red), 12);
    EXPECT_LE(ChannelDistance(Pixel(10, 15), Blue), 12);
    EXPECT_LE(ChannelDistance(Pixel(10, 10), 0xFF800080), 12);
    EXPECT_EQ(Pixel(0, 4), Pixel(19, 4)) << "vertical only";
    EXPECT_EQ(Pixel(10, 3), 0u);
}

// A thickness of 2 about the edge at y = 4 covers 3 to 5, which is rows 3 and 4 in full and
// nothing of rows 2 and 5.
TEST_F(CanvasTest, StrokeIsCentredOnTheOutline)
{
    SolidStroke(TAlphaColors::Black, 2);
    Canvas().DrawRectSides({ 4, 4, 16, 16 }, 0, 0, AllCorners, 1, AllSides);
    EXPECT_EQ(Alpha(10, 3), 255);
    EXPECT_EQ(Alpha(10, 4), 255);
    EXPECT_EQ(Alpha(10, 2), 0);
    EXPECT_EQ(Alpha(10, 5), 0);
    EXPECT_EQ(Alpha(3, 3), 255) << "square corners are joined, not notched";
}

// The rectangle lies on the bitmap's border, so the outer half of each stroke falls outside and a
// one-pixel line remains. Probing the middle of all four sides shows that the sides not in the set
// stay empty.
TEST_F(CanvasTest, EachSideInTheSetIsStrokedIntoItsSquareCorners)
{
    struct Case {
        TSide side;
        int midX, midY;
    };
    const Case sides[] = { { TSide::sdTop, 10, 0 }, { TSide::sdLeft, 0, 10 }, { TSide::sdBottom, 10, 19 },
        { TSide::sdRight, 19, 10 } };
    SolidStroke(TAlphaColors::Black, 2);
    for (const Case& stroked : sides) {
        Canvas().Clear(0);
        Canvas().DrawRectSides({ 0, 0, 20, 20 }, 0, 0, AllCorners, 1, TSides { stroked.side });
        for (const Case& probe : sides)
            EXPECT_EQ(Alpha(probe.midX, probe.midY), probe.side == stroked.side ? 255 : 0)
                << "stroked " << int(stroked.side) << " probe " << int(probe.side);
    }
    // One side alone must reach the full length, corner pixels included, even though the sides
    // that would meet it there are not drawn.
    Canvas().Clear(0);
    Canvas().DrawRectSides({ 0, 0, 20, 20 }, 0, 0, AllCorners, 1, TSides { TSide::sdTop });
    EXPECT_EQ(Alpha(0, 0), 255);
    EXPECT_EQ(Alpha(19, 0), 255);
}

// The side set is empty, so whatever is painted comes from the arcs. The centre of pixel 1, 1 is
// about 6.4 from the arc's centre at 6, 6, which lies inside the stroke's band from 5 to 7.
TEST_F(CanvasTest, RoundedCornerArcsAreStrokedWhateverTheSides)
{
    SolidStroke(TAlphaColors::Black, 2);
    Canvas().DrawRectSides(
        { 0, 0, 20, 20 }, 6, 6, TCorners { TCorner::crTopLeft, TCorner::crBottomRight }, 1, TSides {});
    EXPECT_GT(Alpha(1, 1), 128) << "top-left arc";
    EXPECT_GT(Alpha(18, 18), 128) << "bottom-right arc";
    EXPECT_EQ(Alpha(19, 0), 0) << "square corner, no side";
    EXPECT_EQ(Alpha(10, 0), 0);
    EXPECT_EQ(Alpha(0, 10), 0);
}

// The outline of a tab open at the bottom: two rounded corners on top, and side strokes that run
// down to the very last row with no bottom line between them.
TEST_F(CanvasTest, TabOutlineLeavesTheOpenSideUnstroked)
{
    SolidStroke(TAlphaColors::Black, 2);
    Canvas().DrawRectSides({ 0, 0, 20, 20 }, 6, 6, TCorners { TCorner::crTopLeft, TCorner::crTopRight }, 1,
        TSides { TSide::sdTop, TSide::sdLeft, TSide::sdRight });
    EXPECT_EQ(Alpha(10, 0), 255);
    EXPECT_EQ(Alpha(0, 19), 255) << "the left side runs into the square bottom-left corner";
    EXPECT_EQ(Alpha(19, 19), 255);
    EXPECT_EQ(Alpha(10, 19), 0);
}

TEST_F(CanvasTest, StrokeOpacityScalesTheStroke)
{
    SolidStroke(TAlphaColors::Black, 2);
    // Opacity has to apply to the outline as a whole. Two half-opaque sides painted one after the
    // other would leave about 191 in the corner pixel instead of 128.
    Canvas().DrawRectSides({ 0, 0, 20, 20 }, 0, 0, AllCorners, 0.5f, AllSides);
    EXPECT_NEAR(Alpha(0, 0), 128, 1) << "overlapping sides at a corner do not add up";
    EXPECT_NEAR(Alpha(10, 0), 128, 1);
}

TEST_F(CanvasTest, EllipseIsInscribedAndClippedToTheBitmap)
{
    SolidFill(TAlphaColors::Black);
    Canvas().FillEllipse({ 0, 0, 20, 20 }, 1);
    EXPECT_EQ(Alpha(10, 10), 255);
    EXPECT_EQ(Alpha(0, 0), 0);
    EXPECT_GT(Alpha(10, 0), 200);

    Canvas().Clear(0);
    // A circle about 10, 10 with radius 40. The bitmap's corners are only about 14 from the
    // centre, so every pixel is covered although the shape reaches beyond all four edges.
    Canvas().FillEllipse({ -30, -30, 50, 50 }, 1);
    EXPECT_EQ(AllPixels(FBitmap), std::vector<TAlphaColor>(400, TAlphaColors::Black));
}

TEST_F(CanvasTest, DrawBitmapBlendsSourceOverPixelForPixel)
{
    TBitmap source(20, 20);
    std::vector<TAlphaColor> picture(400);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // The step of 7 wraps at 256 and so spreads many alphas over the picture. Red equals alpha
        // and green is half of it, which keeps the colours validly premultiplied. Blue is 0, so
        // the blue found later comes from the background alone.
        const auto alpha = static_cast<std::uint8_t>(i * 7 % 256);
        picture[i] = MakeColor(alpha, alpha, static_cast<std::uint8_t>(alpha / 2), 0);
    }
    Testing::SetAllPixels(source, picture);
    // Over transparent pixels source-over adds nothing from below, so the source must arrive byte
    // for byte.
    Canvas().DrawBitmap(source, { 0, 0, 20, 20 }, { 0, 0, 20, 20 }, 1);
    EXPECT_EQ(AllPixels(FBitmap), picture);

    // Pixel 1 has alpha 7, red 7 and green 3; over opaque blue it should become alpha 255 with the
    // same red and green and 255 - 7 = 248 blue.
    Canvas().Clear(Blue);
    Canvas().DrawBitmap(source, { 0, 0, 20, 20 }, { 0, 0, 20, 20 }, 1);
    const std::vector<TAlphaColor> blended = AllPixels(FBitmap);
    for (std::size_t i = 0; i < picture.size(); ++i) {
        // Over opaque blue: the source's colour plus the blue that shows through.
        const TAlphaColor expected = MakeColor(255, RedOf(picture[i]), GreenOf(picture[i]),
            static_cast<std::uint8_t>(255 - AlphaOf(picture[i])));
        ASSERT_LE(ChannelDistance(blended[i], expected), 1) << i;
    }
}

TEST_F(CanvasTest, DrawBitmapScalesToTheTargetRectangle)
{
    TBitmap source(2, 2);
    Testing::SetAllPixels(
        source, { TAlphaColors::Black, TAlphaColors::Black, TAlphaColors::Black, TAlphaColors::Black });
    // Two pixels are stretched over ten. The outermost target pixels must be fully black and their
    // neighbours empty, so scaling may not fade the picture at its border by mixing in transparent
    // pixels from beyond it.
    Canvas().DrawBitmap(source, { 0, 0, 2, 2 }, { 5, 5, 15, 15 }, 1);
    EXPECT_EQ(Pixel(5, 5), TAlphaColors::Black);
    EXPECT_EQ(Pixel(14, 14), TAlphaColors::Black);
    EXPECT_EQ(Pixel(15, 15), 0u);
    EXPECT_EQ(Pixel(4, 10), 0u);
}

TEST_F(CanvasTest, ShapesAreAntialiased)
{
    SolidFill(TAlphaColors::Black);
    // The right edge cuts column 10 in half, so its alpha is 255 / 2, about 128.
    Canvas().FillRect({ 0, 0, 10.5f, 20 }, 0, 0, AllCorners, 1);
    EXPECT_NEAR(Alpha(10, 5), 128, 1);
}

TEST_F(CanvasTest, PaintsInTheCallersUserSpaceAndLeavesItUnchanged)
{
    cairo_t* context = Canvas().Context();
    ASSERT_NE(context, nullptr);
    // The caller's own transform and clip, set directly on the context: user 0 to 5 becomes device
    // 10 to 15. The canvas must paint within both and hand the context back as it found it.
    cairo_translate(context, 10, 10);
    cairo_rectangle(context, 0, 0, 5, 5);
    cairo_clip(context);
    cairo_matrix_t before;
    cairo_get_matrix(context, &before);

    SolidFill(TAlphaColors::Black);
    SolidStroke(TAlphaColors::Black, 3);
    // The rectangles reach device 18, beyond the clip's edge at 15, so pixel 16, 16 would be
    // painted if the clip were ignored.
    Canvas().FillRect({ 0, 0, 8, 8 }, 0, 0, AllCorners, 0.5f);
    Canvas().DrawRectSides({ 0, 0, 8, 8 }, 2, 2, AllCorners, 1, AllSides);
    Canvas().Clear(TAlphaColors::Red);

    cairo_matrix_t after;
    cairo_get_matrix(context, &after);
    EXPECT_EQ(after.x0, before.x0);
    EXPECT_EQ(after.xx, before.xx);
    // Clear replaces pixels instead of blending them; the operator that blends must be in force
    // again afterwards, or the caller's own drawing on the context would change its meaning.
    EXPECT_EQ(cairo_get_operator(context), CAIRO_OPERATOR_OVER);
    EXPECT_EQ(Pixel(12, 12), TAlphaColors::Red);
    EXPECT_EQ(Pixel(16, 16), 0u) << "outside the caller's clip";
    EXPECT_EQ(Pixel(2, 2), 0u);
}

// The largest difference of a channel between two bitmaps (255 for two sizes).
int WorstChannelDistance(TBitmap& actual, TBitmap& expected)
{
    const auto a = AllPixels(actual);
    const auto e = AllPixels(expected);
    // A difference in size must fail the comparison, and 255 is above every tolerance the tests
    // pass.
    if (a.size() != e.size())
        return 255;
    int worst = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        worst = std::max(worst, ChannelDistance(a[i], e[i]));
    return worst;
}

// A fill or stroke through a shape's coverage against the fill or stroke itself, over a
// picture that is not empty (a gradient), on whole bitmaps. Translucent brushes and
// pictures blend by the same rule either way and match exactly; Cairo blends an opaque
// colour into antialiased edges by a rule of its own that rounds differently (and in
// pieces where an outline's pieces meet), so there it may differ by a level or two.
TEST(ShapeCoverageTest, PaintingThroughACoverageGivesTheFillsAndStrokesPixels)
{
    // The shapes put edges both on and between device pixels: an inset of 1 at scale 1.5 lands at
    // 1.5. The last one has no sides, so its stroke consists of the corner arcs alone.
    const struct {
        const char* Name;
        float Scale;
        TRectF Rect;
        float XRadius, YRadius;
        TCorners Corners;
        TSides Sides;
    } shapes[] = {
        { "rounded", 1, { 0, 0, 61, 23 }, 12, 12, AllCorners, AllSides },
        { "inset, scale 1.5", 1.5f, { 1, 1, 60, 22 }, 12, 12, AllCorners, AllSides },
        { "square", 1, { 0.5f, 2, 58.25f, 20.5f }, 0, 0, AllCorners, AllSides },
        { "tab, scale 2", 2, { 0, 0, 61, 23 }, 6, 9, TCorners { TCorner::crTopLeft, TCorner::crTopRight },
            TSides { TSide::sdTop, TSide::sdLeft, TSide::sdRight } },
        { "radii beyond half", 1, { 0, 0, 61, 23 }, 80, 80, AllCorners, TSides {} },
    };
    const struct {
        const char* Name;
        TBrushKind Kind;
        TAlphaColor Color;
        int Tolerance;
    } brushes[] = {
        { "translucent", TBrushKind::bkSolid, 0x40FFFFFF, 0 },
        { "opaque", TBrushKind::bkSolid, 0xFF197A92, 2 },
        { "gradient", TBrushKind::bkGradient, 0, 0 },
    };
    for (const auto& shape : shapes)
        for (const auto& brush : brushes)
            for (const bool stroked : { false, true }) {
                SCOPED_TRACE(
                    std::string(shape.Name) + ", " + brush.Name + (stroked ? ", stroked" : ", filled"));
                // Both bitmaps get the same size, background and brush; they differ just in the
                // last call, which paints directly on one and through a coverage on the other.
                TBitmap direct, through;
                for (TBitmap* bitmap : { &direct, &through }) {
                    bitmap->SetUnitSize(61, 23, shape.Scale);
                    TCanvas& canvas = bitmap->Canvas();
                    const TCanvasScene scene(canvas);
                    // The background uses the same fill brush as the filled shapes, so it has to
                    // be painted before that brush takes on the settings under test.
                    canvas.Fill().SetKind(TBrushKind::bkGradient);
                    canvas.Fill().Gradient().Color = 0xC0B2FFFF;
                    canvas.Fill().Gradient().Color1 = 0xFF7FE0F8;
                    canvas.FillRect({ 0, 0, 61, 23 }, 0, 0, AllCorners, 1);
                    // A reference to the canvas's own brush: the direct calls are not passed a
                    // brush, so settings made on a copy would not reach them.
                    TBrush& used = stroked ? static_cast<TBrush&>(canvas.Stroke()) : canvas.Fill();
                    used.SetKind(brush.Kind);
                    used.SetColor(brush.Color);
                    used.Gradient().Color = 0xFFFF0000;
                    used.Gradient().Color1 = 0x800000FF;
                    // Set before the coverage is made, because RectSidesCoverage is given no
                    // thickness and has to find it on the stroke brush.
                    canvas.Stroke().SetThickness(shape.Scale == 1 ? 1.0f : 2.0f);
                    const TRectF& r = shape.Rect;
                    // A coverage describes the shape and receives its paint separately, in
                    // PaintThrough, while the direct calls use the canvas's fill or stroke.
                    if (bitmap == &direct && stroked)
                        canvas.DrawRectSides(r, shape.XRadius, shape.YRadius, shape.Corners, 1, shape.Sides);
                    else if (bitmap == &direct)
                        canvas.FillRect(r, shape.XRadius, shape.YRadius, shape.Corners, 1);
                    else if (stroked)
                        canvas.PaintThrough(canvas.RectSidesCoverage(
                                                r, shape.XRadius, shape.YRadius, shape.Corners, shape.Sides),
                            used);
                    else
                        canvas.PaintThrough(
                            canvas.RectCoverage(r, shape.XRadius, shape.YRadius, shape.Corners), used);
                }
                EXPECT_LE(WorstChannelDistance(through, direct), brush.Tolerance);
            }
}

// A fully covered inside is written straight into the pixels for a solid or a gradient
// that runs straight down: the same bytes as Cairo's fill, for every alpha of the colour,
// over pixels of every kind, inside a clip, and at a fractional scale.
TEST(ShapeCoverageTest, AFullyCoveredInsideTakesCairosBytesForEveryAlphaAndInsideAClip)
{
    // Paints one bitmap in either way from the same start, so that the through flag is the sole
    // difference between the two results compared.
    const auto paint = [](TBitmap& bitmap, float scale, bool clipped, bool through,
                           const std::function<void(TBrush&)>& setBrush) {
        bitmap.SetUnitSize(40, 12, scale);
        TCanvas& canvas = bitmap.Canvas();
        const TCanvasScene scene(canvas);
        // Below: every alpha from clear to opaque across, colour within it.
        canvas.Fill().SetKind(TBrushKind::bkGradient);
        canvas.Fill().Gradient().Color = 0x00FF8000;
        canvas.Fill().Gradient().Color1 = 0xFF3070FF;
        // Turns the gradient sideways, so that alpha rises along each row and every row of the
        // rectangle crosses the whole range below it.
        canvas.Fill().Gradient().StopPosition = { 1, 0 };
        canvas.FillRect({ 0, 0, 40, 12 }, 0, 0, AllCorners, 1);
        // Puts the direction back to straight down. The brushes called gradient down do not set it
        // themselves and would otherwise inherit the sideways one.
        canvas.Fill().Gradient().StopPosition = { 0, 1 };
        // At scale 1.5 the clip covers device pixels 6, 3 to 45, 18. Whole pixels matter: a clip
        // through a pixel would add partial coverage, which this test does not mean to compare.
        if (clipped)
            canvas.IntersectClip({ 4, 2, 30, 12 }); // whole device pixels at both scales
        setBrush(canvas.Fill());
        const TRectF rect { 2, 1, 38, 11 };
        if (through)
            canvas.PaintThrough(canvas.RectCoverage(rect, 0, 0, AllCorners), canvas.Fill());
        else
            canvas.FillRect(rect, 0, 0, AllCorners, 1);
    };
    // Compares four times for a brush, at two scales with and without the clip, on fresh bitmaps.
    // A failed ASSERT_EQ leaves this lambda alone, so the brushes after it are still tried.
    const auto expectSame = [&](const std::string& name, const std::function<void(TBrush&)>& setBrush) {
        for (const float scale : { 1.0f, 1.5f })
            for (const bool clipped : { false, true }) {
                TBitmap filled, through;
                paint(filled, scale, clipped, false, setBrush);
                paint(through, scale, clipped, true, setBrush);
                ASSERT_EQ(AllPixels(through), AllPixels(filled))
                    << name << ", scale " << scale << (clipped ? ", clipped" : "");
            }
    };
    // Covers both ends too: alpha 0, where nothing may change, and alpha 255, where nothing may
    // show through.
    for (int alpha = 0; alpha < 256; ++alpha)
        expectSame("solid, alpha " + std::to_string(alpha), [alpha](TBrush& brush) {
            brush.SetKind(TBrushKind::bkSolid);
            brush.SetColor(MakeColor(static_cast<std::uint8_t>(alpha), 0xC3, 0x5A, 0x0F));
        });
    expectSame("gradient down, translucent", [](TBrush& brush) {
        brush.SetKind(TBrushKind::bkGradient);
        brush.Gradient().Color = 0x20FFFFFF;
        brush.Gradient().Color1 = 0xE0102030;
    });
    expectSame("gradient down, opaque", [](TBrush& brush) {
        brush.SetKind(TBrushKind::bkGradient);
        brush.Gradient().Color = 0xFFB2FFFF;
        brush.Gradient().Color1 = 0xFF7FE0F8;
    });
    // With the stop at 1, 1 the colour also changes along a row, so this is not a gradient that
    // runs straight down, yet it must give the same bytes.
    expectSame("gradient across", [](TBrush& brush) {
        brush.SetKind(TBrushKind::bkGradient);
        brush.Gradient().Color = 0xFFFF0000;
        brush.Gradient().Color1 = 0x800000FF;
        brush.Gradient().StopPosition = { 1, 1 };
    });
}

// A shape larger than the edge pixels the canvas keeps between calls paints its edges from
// a picture of its own.
TEST(ShapeCoverageTest, AGradientThroughALargeShapeGivesTheFillsPixels)
{
    TBitmap filled(1100, 1000), through(1100, 1000);
    for (TBitmap* bitmap : { &filled, &through }) {
        TCanvas& canvas = bitmap->Canvas();
        const TCanvasScene scene(canvas);
        canvas.Fill().SetKind(TBrushKind::bkGradient);
        canvas.Fill().Gradient().Color = 0xFFB2FFFF;
        canvas.Fill().Gradient().Color1 = 0x807FE0F8;
        // The left and bottom edges lie on half pixels and the corners are arcs, so the shape has
        // partly covered pixels on straight and curved edges alike.
        const TRectF rect { 0.5f, 1, 1099, 999.5f };
        if (bitmap == &through)
            canvas.PaintThrough(canvas.RectCoverage(rect, 40, 30, AllCorners), canvas.Fill());
        else
            canvas.FillRect(rect, 40, 30, AllCorners, 1);
    }
    // Cairo's fill rounds a few antialiased pixels of the arcs by a level otherwise, at
    // this size through any picture.
    EXPECT_LE(WorstChannelDistance(through, filled), 1);
    // The tolerance above is meant for the edges; deep inside the shape the two results have to be
    // identical.
    EXPECT_EQ(PixelAt(through, 550, 500), PixelAt(filled, 550, 500));
}

TEST(ShapeCoverageTest, ACoverageRaisesOnABitmapOfAnotherSizeScaleOrTransform)
{
    TBitmap made(30, 10);
    // Declared outside the block because it must outlive the scene and be used on other canvases
    // once that scene has closed.
    TShapeCoverage coverage;
    {
        TCanvas& canvas = made.Canvas();
        const TCanvasScene scene(canvas);
        coverage = canvas.RectCoverage({ 0, 0, 30, 10 }, 4, 4, AllCorners);
    }
    ASSERT_FALSE(coverage.IsEmpty());
    TBitmap wider(31, 10);
    TBitmap scaled;
    // 15 x 5 units at scale 2 are 30 x 10 pixels, exactly the size of the first bitmap. The scale
    // is therefore the one thing that can make the coverage unfit here.
    scaled.SetUnitSize(15, 5, 2);
    for (TBitmap* other : { &wider, &scaled }) {
        TCanvas& canvas = other->Canvas();
        const TCanvasScene scene(canvas);
        EXPECT_THROW(canvas.PaintThrough(coverage, canvas.Fill()), EInvalidOperation);
    }
    TBitmap same(30, 10);
    TCanvas& canvas = same.Canvas();
    const TCanvasScene scene(canvas);
    // Size and scale match this time, so the shift by one unit alone must be refused. After moving
    // back the same coverage is accepted, which also shows that the refused call left the canvas
    // usable.
    canvas.Translate(1, 0);
    EXPECT_THROW(canvas.PaintThrough(coverage, canvas.Fill()), EInvalidOperation);
    canvas.Translate(-1, 0);
    canvas.Fill().SetColor(TAlphaColors::Black);
    canvas.PaintThrough(coverage, canvas.Fill());
    EXPECT_EQ(PixelAt(same, 15, 5), TAlphaColors::Black);
    EXPECT_EQ(PixelAt(same, 0, 0), 0u) << "outside the rounded corner";
    EXPECT_TRUE(TShapeCoverage().IsEmpty());
}

} // namespace
} // namespace Lumento

namespace Lumento {
namespace {

// Saved states, moves and clips as a control tree paints them, against Cairo doing the
// same with its own save and restore on a twin bitmap: after each step the clip's bounds
// must be Cairo's to the bit and a clear must reach exactly Cairo's pixels, whether the
// canvas kept the clip itself or had to ask.
struct TClipStep {
    // CairoPaint: a rectangle larger than the bitmap, which Cairo fills.
    enum TKind { Save, Restore, Move, Clip, Layer, EndLayer, RawClip, CairoPaint } Kind;
    TRectF Rect {}; // Move: Left and Top
};

// Steps run in order on one canvas, with rectangles in units relative to the moves made so far.
// Each Restore needs a Save still open, since cairo_restore without one puts the context into an
// error state that spoils the later steps.
struct TClipCase {
    const char* Name;
    float Scale;
    std::vector<TClipStep> Steps;
};

// In the first case the child moved by 12, 5 clips to 12, 5 to 32, 13, inside the dirty rectangle.
// At scale 2 the half units still end on whole pixels: the first clip covers 7, 4 to 64, 21. The
// fractional case leaves the grid, as its second clip starts at 5 * 1.5 = 7.5. In the case with
// nothing left two disjoint clips meet in an empty one, which the Restore must undo.
const TClipCase ClipCases[] = {
    { "a dirty rectangle, then a child moved into it", 1,
        { { TClipStep::Save }, { TClipStep::Clip, { 10, 4, 60, 20 } }, { TClipStep::Save },
            { TClipStep::Move, { 12, 5 } }, { TClipStep::Save }, { TClipStep::Clip, { 0, 0, 20, 8 } },
            { TClipStep::Restore }, { TClipStep::Restore }, { TClipStep::Restore } } },
    { "clips at scale 2 with half units", 2,
        { { TClipStep::Save }, { TClipStep::Move, { 1.5f, 0.5f } },
            { TClipStep::Clip, { 2, 1.5f, 30.5f, 10 } }, { TClipStep::Save }, { TClipStep::Move, { 3, 2 } },
            { TClipStep::Clip, { -5, -5, 8.25f, 40 } }, { TClipStep::Restore },
            { TClipStep::Clip, { 0, 0, 100, 3 } }, { TClipStep::Restore } } },
    { "a fractional scale", 1.5f,
        { { TClipStep::Save }, { TClipStep::Clip, { 2, 2, 40, 14 } }, { TClipStep::Move, { 1, 1 } },
            { TClipStep::Save }, { TClipStep::Clip, { 4, 0, 30, 9 } }, { TClipStep::Restore },
            { TClipStep::Restore } } },
    { "off the grid, then back on it", 1,
        { { TClipStep::Save }, { TClipStep::Clip, { 3.5f, 2, 50, 20 } }, { TClipStep::Save },
            { TClipStep::Clip, { 0, 0, 30, 10 } }, { TClipStep::Restore }, { TClipStep::Restore },
            { TClipStep::Clip, { 5, 5, 25, 15 } } } },
    { "Cairo painting between the clips", 1.5f,
        { { TClipStep::Save }, { TClipStep::Clip, { 2, 2, 50, 20 } }, { TClipStep::Save },
            { TClipStep::Move, { 4, 2 } }, { TClipStep::Clip, { 0, 0, 20, 8 } }, { TClipStep::CairoPaint },
            { TClipStep::Restore }, { TClipStep::Clip, { 6, 0, 30, 10 } }, { TClipStep::Save },
            { TClipStep::Clip, { 8, 4, 12, 6 } }, { TClipStep::Restore }, { TClipStep::CairoPaint },
            { TClipStep::Save }, { TClipStep::Save }, { TClipStep::Clip, { 10, 0, 11, 30 } },
            { TClipStep::Restore }, { TClipStep::Clip, { 0, 5, 64, 6 } }, { TClipStep::Restore },
            { TClipStep::CairoPaint }, { TClipStep::Restore }, { TClipStep::CairoPaint } } },
    { "nothing left", 1,
        { { TClipStep::Save }, { TClipStep::Clip, { 10, 10, 20, 20 } }, { TClipStep::Clip, { 30, 0, 40, 5 } },
            { TClipStep::Restore }, { TClipStep::Clip, { 0, 0, 8, 8 } } } },
    { "a layer and a clip through the context", 1,
        { { TClipStep::Save }, { TClipStep::Move, { 4, 3 } }, { TClipStep::Layer },
            { TClipStep::Clip, { 0, 0, 20, 10 } }, { TClipStep::EndLayer }, { TClipStep::Save },
            { TClipStep::RawClip, { 2, 2, 12, 12 } }, { TClipStep::Restore }, { TClipStep::Restore },
            { TClipStep::Save }, { TClipStep::RawClip, { 0, 0, 9, 9 } }, { TClipStep::Move, { 1, 1 } },
            { TClipStep::Restore } } },
};

TEST(CanvasClipTest, SavedStatesMovesAndClipsEndWhereCairosOwnDo)
{
    for (const TClipCase& c : ClipCases) {
        SCOPED_TRACE(c.Name);
        TBitmap bitmap, twin;
        bitmap.SetUnitSize(64, 24, c.Scale);
        twin.SetUnitSize(64, 24, c.Scale);
        TCanvas& canvas = bitmap.Canvas();
        const TCanvasScene scene(canvas);
        // The twin has the same unit size and scale, so both contexts take the same coordinates.
        cairo_t* cr = cairo_create(twin.WritableSurface());
        // The colour changes before each paint, so pixels missed by one side keep an older colour
        // and show up. The steps are small enough that no channel overflows in the longest case,
        // which keeps alpha at 255 and lets the twin paint with alpha 1.
        TAlphaColor colour = 0xFF102030;
        for (std::size_t i = 0; i < c.Steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const TClipStep& step = c.Steps[i];
            const TRectF& r = step.Rect;
            switch (step.Kind) {
            case TClipStep::Save:
                canvas.SaveState();
                cairo_save(cr);
                break;
            case TClipStep::Restore:
                canvas.RestoreState();
                cairo_restore(cr);
                break;
            case TClipStep::Move:
                canvas.Translate(r.Left, r.Top);
                cairo_translate(cr, r.Left, r.Top);
                break;
            case TClipStep::Clip:
                canvas.IntersectClip(r);
                // Cairo wants a width and height where the canvas takes right and bottom edges.
                cairo_rectangle(cr, r.Left, r.Top, r.Width(), r.Height());
                cairo_clip(cr);
                break;
            case TClipStep::Layer:
                canvas.BeginLayer(0.5f);
                cairo_push_group(cr);
                break;
            case TClipStep::EndLayer:
                canvas.EndLayer(0.5f, false);
                // cairo_pop_group hands over a pattern that the caller owns; it is dropped
                // unpainted. That does not disturb the comparison: no clip is in force after this
                // step in the table, so the clear below covers whatever the layer left.
                cairo_pattern_destroy(cairo_pop_group(cr));
                break;
            case TClipStep::CairoPaint:
                colour += 0x00050301;
                // Reaches past the bitmap on every side, so the current clip alone decides which
                // pixels change. The 300 given to Cairo below is the width from -100 to 200.
                canvas.ClearRect({ -100, -100, 200, 200 }, colour);
                cairo_save(cr);
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_rgba(
                    cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0, 1);
                cairo_rectangle(cr, -100, -100, 300, 300);
                cairo_fill(cr);
                cairo_restore(cr);
                break;
            case TClipStep::RawClip:
                // Clips directly on the context, around IntersectClip, so the canvas has to learn
                // of the new clip from Cairo before it answers ClipBounds or clears.
                for (cairo_t* context : { canvas.Context(), cr }) {
                    cairo_rectangle(context, r.Left, r.Top, r.Width(), r.Height());
                    cairo_clip(context);
                }
                break;
            }
            double left = 0, top = 0, right = 0, bottom = 0;
            // Cairo reports in user space as doubles. They are narrowed to float, the type of
            // ClipBounds, and then compared without tolerance.
            cairo_clip_extents(cr, &left, &top, &right, &bottom);
            const TRectF bounds = canvas.ClipBounds();
            EXPECT_EQ(bounds.Left, float(left));
            EXPECT_EQ(bounds.Top, float(top));
            EXPECT_EQ(bounds.Right, float(right));
            EXPECT_EQ(bounds.Bottom, float(bottom));
            if (step.Kind == TClipStep::Layer)
                continue;
            // Makes the clip visible in the pixels: bounds can agree while the pixels reached
            // differ, and a clear in a new colour shows exactly which ones were.
            colour += 0x00030507;
            canvas.Clear(colour);
            cairo_save(cr);
            cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
            cairo_set_source_rgba(
                cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0, BlueOf(colour) / 255.0, 1);
            cairo_paint(cr);
            cairo_restore(cr);
            // Cairo may hold back drawing on a surface, so both are flushed before their pixels
            // are read directly.
            cairo_surface_flush(cairo_get_target(cr));
            cairo_surface_flush(bitmap.Surface());
            ASSERT_EQ(AllPixels(bitmap), AllPixels(twin));
        }
        cairo_destroy(cr);
    }
}

// Every alpha with colour bytes up to it (and, in the last rows, above it, as a mask
// pass leaves them), over a destination of varied pixels: pictures drawn pixel for pixel
// and clears must store what Cairo itself stores, whichever way the canvas paints them.
struct TDirectPathCase {
    const char* Name;
    float Scale;
    TPointF Offset; // units
    std::vector<TRectF> Clips; // units; all of them, in turn
};

std::vector<TAlphaColor> PicturePixels(int width, int height)
{
    std::vector<TAlphaColor> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // In a picture 256 wide each column has its own alpha. The limit keeps the bytes at or
            // below it except in the last two rows: at x = 3, y = 0 alpha is 3, the limit 4, and
            // the bytes are 21 % 4 = 1, 39 % 4 = 3 and 87 % 4 = 3.
            const unsigned alpha = static_cast<unsigned>(x) & 0xFF;
            const unsigned limit = y >= height - 2 ? 256 : alpha + 1;
            const auto byte = [&](unsigned k) { return static_cast<std::uint8_t>((x * k + y * 31) % limit); };
            pixels.push_back(MakeColor(static_cast<std::uint8_t>(alpha), byte(7), byte(13), byte(29)));
        }
    return pixels;
}

std::vector<TAlphaColor> BackgroundPixels(int width, int height)
{
    std::vector<TAlphaColor> pixels;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            // The remainder by alpha + 1 keeps colour within alpha and avoids dividing by zero
            // where alpha is 0. At x = 1, y = 0 alpha is 5 and the bytes are 3, 5 and 5.
            const auto alpha = static_cast<std::uint8_t>((x * 5 + y * 11) % 256);
            const auto byte
                = [&](unsigned k) { return static_cast<std::uint8_t>((x * k + y) % (alpha + 1u)); };
            pixels.push_back(MakeColor(alpha, byte(3), byte(17), byte(23)));
        }
    return pixels;
}

// The same operation, painted by Cairo on its own into a copy of the target.
template<typename TPaint>
std::vector<TAlphaColor> CairoReference(TBitmap& target, const TDirectPathCase& c, TPaint paint)
{
    TBitmap reference;
    // Assign shares the picture until one side is written, so asking for the writable surface
    // below gives the reference its own pixels and the target stays as it was.
    reference.Assign(&target);
    cairo_t* cr = cairo_create(reference.WritableSurface());
    // All rectangles go into one path that is clipped once, so the clip is their union. Clipping
    // after each would intersect them, and the two separate rectangles of the second case would
    // leave nothing to paint.
    for (const TRectF& clip : c.Clips)
        cairo_rectangle(cr, clip.Left, clip.Top, clip.Width(), clip.Height());
    cairo_clip(cr);
    paint(cr);
    cairo_destroy(cr);
    cairo_surface_mark_dirty(reference.WritableSurface());
    return AllPixels(reference);
}

// Offsets in units become whole pixels in all cases but one: 3, 2.5 at scale 2 is 6, 5, and 2, 2
// at scale 1.5 is 3, 3, while 3.5 at scale 1 is not whole. Clips leave the grid independently of
// that: 3 * 1.5 = 4.5 in the fractional case.
const TDirectPathCase DirectPathCases[] = {
    { "whole pixels", 1, { 3, 2 }, { { 0, 0, 300, 24 } } },
    { "clipped to two rectangles", 1, { 3, 2 }, { { 10, 1, 90, 9 }, { 150, 12, 270, 22 } } },
    { "at scale 2", 2, { 3, 2.5f }, { { 4, 3, 200, 11 } } },
    { "at a fractional scale", 1.5f, { 2, 2 }, { { 3, 2, 180, 13 } } },
    { "half a pixel off", 1, { 3.5f, 2 }, { { 0, 0, 300, 24 } } },
    { "a clip off the pixel grid", 1, { 3, 2 }, { { 10.25f, 1, 90, 9.5f } } },
};

TEST(CanvasDirectPathTest, APictureDrawnPixelForPixelStoresWhatCairoStores)
{
    for (const TDirectPathCase& c : DirectPathCases) {
        SCOPED_TRACE(c.Name);
        TBitmap picture(256, 12);
        Testing::SetAllPixels(picture, PicturePixels(256, 12));
        picture.SetBitmapScale(c.Scale);
        TBitmap target;
        target.SetUnitSize(300, 24, c.Scale);
        Testing::SetAllPixels(target, BackgroundPixels(target.Width(), target.Height()));
        // The size in units makes one picture pixel cover one target pixel: at scale 2 the 256
        // pixels are 128 units wide and run from 3 to 131.
        const TRectF placed { c.Offset.X, c.Offset.Y, c.Offset.X + picture.UnitWidth(),
            c.Offset.Y + picture.UnitHeight() };
        // Has to run before the canvas paints, because the reference starts from the pixels the
        // target holds now.
        const std::vector<TAlphaColor> expected = CairoReference(target, c, [&](cairo_t* cr) {
            // Needed because of the pad mode below, which repeats the border pixels without end;
            // cairo_paint would otherwise smear them over the rest of the clip.
            cairo_rectangle(cr, placed.Left, placed.Top, placed.Width(), placed.Height());
            cairo_clip(cr);
            cairo_set_source_surface(cr, picture.Surface(), c.Offset.X, c.Offset.Y);
            cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
            cairo_pattern_set_extend(cairo_get_source(cr), CAIRO_EXTEND_PAD);
            cairo_paint(cr);
        });
        {
            TCanvas& canvas = target.Canvas();
            const TCanvasScene scene(canvas);
            // The same union of rectangles as in the reference, set on the context itself, so the
            // canvas meets a clip it did not make.
            for (const TRectF& clip : c.Clips)
                cairo_rectangle(canvas.Context(), clip.Left, clip.Top, clip.Width(), clip.Height());
            cairo_clip(canvas.Context());
            // The source rectangle is in the picture's pixels and the target rectangle in units;
            // mixing them up would go unnoticed at scale 1.
            canvas.DrawBitmap(picture, { 0, 0, float(picture.Width()), float(picture.Height()) }, placed, 1);
        }
        const std::vector<TAlphaColor> painted = AllPixels(target);
        int worst = 0;
        for (std::size_t i = 0; i < painted.size(); ++i)
            worst = std::max(worst, ChannelDistance(painted[i], expected[i]));
        // Off the pixel grid Cairo filters the picture itself.
        const bool aligned = c.Offset.X * c.Scale == std::floor(c.Offset.X * c.Scale)
            && c.Offset.Y * c.Scale == std::floor(c.Offset.Y * c.Scale);
        if (aligned)
            EXPECT_EQ(painted, expected);
        else
            EXPECT_LE(worst, 1);
    }
}

TEST(CanvasDirectPathTest, ClearStoresWhatCairoStoresAndSparesOnlyWholePixelsInside)
{
    // An opaque colour, a clear one whose white must vanish when premultiplied, and a translucent
    // one, which would blend with the background if the clear did not replace.
    for (const TAlphaColor colour : { 0xFF3366CCu, 0x00FFFFFFu, 0x80FF8040u }) {
        for (const TDirectPathCase& c : DirectPathCases) {
            SCOPED_TRACE(std::string(c.Name) + " " + std::to_string(colour));
            TBitmap target;
            target.SetUnitSize(300, 24, c.Scale);
            const std::vector<TAlphaColor> before = BackgroundPixels(target.Width(), target.Height());
            Testing::SetAllPixels(target, before);
            // A full clear with nothing spared. Outside the clip it still holds the background, so
            // the comparison below also catches a clear that runs past the clip.
            const std::vector<TAlphaColor> cleared = CairoReference(target, c, [&](cairo_t* cr) {
                cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
                cairo_set_source_rgba(cr, RedOf(colour) / 255.0, GreenOf(colour) / 255.0,
                    BlueOf(colour) / 255.0, AlphaOf(colour) / 255.0);
                cairo_paint(cr);
            });
            // Fractional edges on purpose: at scale 1 the pixels wholly inside are columns 21 to
            // 119 and rows 3 to 9. Column 20 and row 10 are merely touched and must be cleared.
            const TRectF spared { 20.5f, 3, 120, 10.75f };
            {
                TCanvas& canvas = target.Canvas();
                const TCanvasScene scene(canvas);
                for (const TRectF& clip : c.Clips)
                    cairo_rectangle(canvas.Context(), clip.Left, clip.Top, clip.Width(), clip.Height());
                cairo_clip(canvas.Context());
                canvas.ClearSparing(colour, spared);
            }
            const std::vector<TAlphaColor> painted = AllPixels(target);
            const int width = target.Width();
            for (std::size_t i = 0; i < painted.size(); ++i) {
                const int x = static_cast<int>(i) % width, y = static_cast<int>(i) / width;
                // A pixel counts as inside only if all four of its edges are, measured in device
                // pixels, hence the + 1 for its far edges and the factor c.Scale.
                const bool inside = x >= spared.Left * c.Scale && x + 1 <= spared.Right * c.Scale
                    && y >= spared.Top * c.Scale && y + 1 <= spared.Bottom * c.Scale;
                // Spared pixels may be kept or cleared; every other pixel is cleared.
                if (!inside || painted[i] != before[i]) {
                    ASSERT_EQ(painted[i], cleared[i]) << "at " << x << ", " << y;
                }
            }
        }
    }
}

} // namespace
} // namespace Lumento
