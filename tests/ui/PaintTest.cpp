// SPDX-License-Identifier: MIT
// Painting a form: order, fills, pictures, text placement, dimming, and dirty regions
// that repaint only what changed. Pixels are the stored (premultiplied) values.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TText.h"
#include "support/PinnedFonts.h"
#include "tests/helpers/PixelGrid.h"

namespace Lumento::Testing {
namespace {

// Builds small forms, paints them offscreen and compares single pixels, whole pictures or lists of
// painted rectangles with values worked out by hand. The Painting fixture supplies a white 120 x
// 80 form with a window on it. Tests add controls, usually call Show, then change something and
// read the pixels again. DirtyRegions extends the fixture with two probes that are already
// painted, so paint counts and dirty lists start from a quiet state.
constexpr TAlphaColor Background = 0xFFFFFFFF;
constexpr TAlphaColor Blue = 0xFF0000FF;
constexpr TAlphaColor Green = 0xFF00FF00;

// A square of one colour that counts its paints. Changing Color does not repaint, so a
// test can tell which areas were painted again.
class TPaintProbe : public TControl {
public:
    using TControl::TControl;
    TAlphaColor Color = TAlphaColors::Red;
    int Paints = 0;

protected:
    // Sets the fill kind and colour on each call, so nothing left on the canvas by another control
    // matters. The rectangle is in the probe's own coordinates.
    void Paint(TCanvas& canvas) override
    {
        ++Paints;
        canvas.Fill().SetKind(TBrushKind::bkSolid);
        canvas.Fill().SetColor(Color);
        canvas.FillRect(LocalRect(), 0, 0, {}, 1);
    }
};

// Gives each test a fresh form and window. The window is not shown here, so that tests can add
// their controls before the first paint.
class Painting : public ::testing::Test {
protected:
    Painting()
    {
        form.SetClientWidth(120);
        form.SetClientHeight(80);
        form.SetFill(Background);
    }

    // The form owns the control even when another parent is given, so tests need not delete it. x
    // and y count from the parent's corner: a child at 2, 2 in a parent at 10, 10 lands at 12, 12.
    template<typename T> T* Add(float x, float y, float w, float h, TControl* parent = nullptr)
    {
        auto* control = new T(&form);
        control->SetParent(parent != nullptr ? parent : &form);
        control->SetBounds(x, y, w, h);
        return control;
    }

    // Must stay above the window, which is built on it. Members are destroyed in reverse order, so
    // the window goes first.
    TForm form { nullptr };
    TOffscreenWindow window { form };
};

TEST_F(Painting, LaterChildrenAreDrawnOverEarlierOnesAndChildrenOverTheirParent)
{
    // On the form this covers 10 to 50, the later one 30 to 70 and the inner one 12 to 17. Pixel
    // 35, 35 therefore lies in both squares and shows which was drawn last.
    auto* under = Add<TPaintProbe>(10, 10, 40, 40);
    auto* over = Add<TPaintProbe>(30, 30, 40, 40);
    over->Color = Blue;
    auto* inner = Add<TPaintProbe>(2, 2, 5, 5, under);
    inner->Color = Green;
    window.Show();
    EXPECT_EQ(window.Pixel(25, 25), TAlphaColors::Red);
    EXPECT_EQ(window.Pixel(35, 35), Blue);
    EXPECT_EQ(window.Pixel(65, 65), Blue);
    EXPECT_EQ(window.Pixel(13, 13), Green);
    EXPECT_EQ(window.Pixel(100, 5), Background);
}

TEST_F(Painting, ABitmapFillRepeatsThePictureAtItsOwnSizeFromTheTopLeftCorner)
{
    // Position and size are chosen to be no multiples of the 3 x 2 tile. A pattern counted from
    // the form's corner would be out of step (5 % 3 = 2, 7 % 2 = 1), and the last column and row
    // of tiles are cut off.
    auto* rectangle = Add<TRectangle>(5, 7, 20, 11);
    // An outline would cover the edge pixels that are compared below.
    rectangle->Stroke().SetKind(TBrushKind::bkNone);
    const auto tile = [](int x, int y) {
        return MakeColor(255, static_cast<std::uint8_t>(x * 80), static_cast<std::uint8_t>(y * 120), 7);
    };
    auto picture = MakeBitmap(3, 2, tile);
    rectangle->Fill().Bitmap().Bitmap().Assign(picture.get());
    rectangle->Fill().SetKind(TBrushKind::bkBitmap);
    window.Show();
    for (int y = 0; y < 11; ++y)
        for (int x = 0; x < 20; ++x)
            ASSERT_EQ(window.Pixel(5 + x, 7 + y), tile(x % 3, y % 2)) << x << "," << y;
    // Column 25 (5 + 20) and row 18 (7 + 11) are the first ones past the rectangle.
    EXPECT_EQ(window.Pixel(25, 7), Background);
    EXPECT_EQ(window.Pixel(5, 18), Background);
}

TEST_F(Painting, LoadingTheFillPictureLaterRepaintsTheRectangle)
{
    auto* rectangle = Add<TRectangle>(0, 0, 120, 80);
    rectangle->SetAlign(TAlignLayout::alContents);
    rectangle->Fill().SetKind(TBrushKind::bkNone);
    rectangle->Stroke().SetKind(TBrushKind::bkNone);
    window.Show();
    EXPECT_EQ(window.Pixel(60, 40), Background); // bkNone draws nothing, no outline either
    EXPECT_EQ(window.Pixel(0, 0), Background);
    auto picture = MakeBitmap(4, 4, [](int, int) { return Green; });
    rectangle->Fill().Bitmap().Bitmap().Assign(picture.get());
    rectangle->Fill().SetKind(TBrushKind::bkBitmap);
    // Read without a call to PaintPending, so the change of fill alone must get the rectangle
    // painted.
    EXPECT_EQ(window.Pixel(60, 40), Green);
    EXPECT_EQ(window.Pixel(0, 0), Green);
}

TEST_F(Painting, ASolidRectangleWithAStrokeDrawsItsOutlineInside)
{
    auto* rectangle = Add<TRectangle>(10, 10, 30, 20);
    rectangle->Fill().SetColor(Green);
    rectangle->Stroke().SetColor(Blue);
    rectangle->Stroke().SetThickness(2);
    window.Show();
    EXPECT_EQ(window.Pixel(10, 10), Blue);
    // Column 11 is the second column of the 2-wide outline. An outline centred on the edge would
    // cover columns 9 and 10 instead, failing here and at column 9 below.
    EXPECT_EQ(window.Pixel(11, 20), Blue);
    EXPECT_EQ(window.Pixel(25, 20), Green);
    EXPECT_EQ(window.Pixel(9, 20), Background);
}

TEST_F(Painting, APictureOfTheImagesOwnSizeIsDrawnPixelForPixel)
{
    auto* image = Add<TImage>(7, 3, 16, 9);
    const auto pixel = [](int x, int y) {
        // The largest values are 15 * 15 = 225, 8 * 27 = 216 and 15 * 8 = 120, so no channel wraps
        // and a shifted or smoothed picture shows up as a wrong colour.
        return MakeColor(255, static_cast<std::uint8_t>(x * 15), static_cast<std::uint8_t>(y * 27),
            static_cast<std::uint8_t>((x * y) % 256));
    };
    auto picture = MakeBitmap(16, 9, pixel);
    image->Bitmap().Assign(picture.get());
    window.Show();
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 16; ++x)
            ASSERT_EQ(window.Pixel(7 + x, 3 + y), pixel(x, y)) << x << "," << y;
}

TEST_F(Painting, FitKeepsTheAspectRatioAndCentres)
{
    auto* image = Add<TImage>(0, 0, 40, 40);
    // Scale is the smaller of 40 / 20 and 40 / 10, so 2. The 40 x 20 result leaves 20 rows over,
    // 10 above and 10 below, and covers rows 10 to 29. The blue samples sit one pixel inside its
    // corners.
    auto picture = MakeBitmap(20, 10, [](int, int) { return Blue; });
    image->Bitmap().Assign(picture.get());
    window.Show();
    EXPECT_EQ(window.Pixel(20, 5), Background); // above the fitted 40 x 20 picture
    EXPECT_EQ(window.Pixel(1, 11), Blue);
    EXPECT_EQ(window.Pixel(38, 28), Blue);
    EXPECT_EQ(window.Pixel(20, 35), Background);
    // A new picture repaints the image.
    auto red = MakeBitmap(40, 40, [](int, int) { return TAlphaColors::Red; });
    image->Bitmap().Assign(red.get());
    EXPECT_EQ(window.Pixel(20, 5), TAlphaColors::Red);
}

TEST_F(Painting, TileRepeatsThePictureEvenATinyOneOverALargeImage)
{
    auto* image = Add<TImage>(0, 0, 120, 80);
    image->SetWrapMode(TImageWrapMode::iwTile);
    // Even columns are blue and odd ones green, which is why 117 is expected green and 118 blue.
    auto picture = MakeBitmap(2, 1, [](int x, int) { return x == 0 ? Blue : Green; });
    image->Bitmap().Assign(picture.get());
    window.Show();
    EXPECT_EQ(window.Pixel(0, 0), Blue);
    EXPECT_EQ(window.Pixel(117, 79), Green);
    // At this size one draw per 2 x 1 tile would mean 128 million draws, though the form still
    // shows only 120 x 80.
    image->SetSize(16000, 16000); // one pass over the area, not a draw per tile
    window.PaintPending();
    EXPECT_EQ(window.Pixel(118, 40), Blue);
}

TEST_F(Painting, DisabledControlsAreDimmedAndOpacityBlends)
{
    auto* disabled = Add<TPaintProbe>(0, 0, 20, 20);
    disabled->SetEnabled(false);
    auto* half = Add<TPaintProbe>(30, 0, 20, 20);
    half->SetOpacity(0.5f);
    auto* hidden = Add<TPaintProbe>(60, 0, 20, 20);
    hidden->SetVisible(false);
    window.Show();
    const TAlphaColor dimmed = window.Pixel(10, 10);
    // Red over white keeps the red channel at 255 at any opacity, so the green channel tells how
    // much white shows through: 255 * 0.5 gives about 128 for the half-transparent probe.
    EXPECT_EQ(RedOf(dimmed), 255);
    EXPECT_NEAR(GreenOf(dimmed), 255 * (1 - DisabledOpacity), 1);
    const TAlphaColor blended = window.Pixel(40, 10);
    EXPECT_NEAR(GreenOf(blended), 128, 1);
    EXPECT_EQ(window.Pixel(70, 10), Background);
    // Hidden means that Paint is not called at all, not merely that nothing shows.
    EXPECT_EQ(hidden->Paints, 0);
}

TEST_F(Painting, ClipChildrenCutsAChildAtItsParentsEdge)
{
    auto* parent = Add<TPaintProbe>(10, 10, 20, 20);
    parent->Color = Green;
    // Spans 25 to 45 on the form while the parent ends at 30. Pixel 40, 40 is thus in the child
    // only, and 28, 28 in both.
    Add<TPaintProbe>(15, 15, 20, 20, parent); // reaches past the parent's right and bottom edges
    window.Show();
    EXPECT_EQ(window.Pixel(40, 40), TAlphaColors::Red); // outside the parent, drawn
    parent->SetClipChildren(true); // repaints the child's part outside as well
    EXPECT_EQ(window.Pixel(40, 40), Background);
    EXPECT_EQ(window.Pixel(28, 28), TAlphaColors::Red);
}

TEST_F(Painting, TextIsCentredInItsBoxByDefault)
{
    PinFonts();
    auto* text = Add<TText>(10, 10, 100, 60);
    text->SetText("Wide");
    text->Font().SetSize(20);
    text->SetColor(TAlphaColors::Black);
    // Returns the smallest rectangle around the dark pixels, with right and bottom one past the
    // last. It reads the window anew on each call, so it sees the alignment set just before.
    const auto inkBox = [&] {
        // Starts inside out, beyond the 120 x 80 form, so the first dark pixel sets all four
        // sides. Without any ink the width stays negative and the check on the centred width
        // fails.
        TRect ink { 1000, 1000, -1, -1 };
        const PixelGrid grid = ReadPixels(window.Pixels());
        for (int y = 0; y < grid.Height; ++y) {
            for (int x = 0; x < grid.Width; ++x) {
                // Black on white: a pixel counts as ink when it is more than about half covered,
                // which ignores faint antialiased edges.
                if (GreenOf(grid.Pixels[static_cast<std::size_t>(y * grid.Width + x)]) < 128) {
                    ink = { std::min(ink.Left, x), std::min(ink.Top, y), std::max(ink.Right, x + 1),
                        std::max(ink.Bottom, y + 1) };
                }
            }
        }
        return ink;
    };
    window.Show();
    const TRect centred = inkBox();
    ASSERT_GT(centred.Width(), 20);
    EXPECT_NEAR(centred.Left - 10, 110 - centred.Right, 2); // equal room left and right

    // The height left over in the box. Centring puts half of it above the text, so going from top
    // to centre moves the ink by room / 2, and from top to bottom by all of it.
    const float room = 60 - text->TextSize().Y;
    text->SetVertTextAlign(TTextAlign::taLeading);
    const TRect top = inkBox();
    text->SetVertTextAlign(TTextAlign::taTrailing);
    const TRect bottom = inkBox();
    EXPECT_NEAR(centred.Top - top.Top, room / 2, 1);
    EXPECT_NEAR(bottom.Top - top.Top, room, 1);
    text->SetHorzTextAlign(TTextAlign::taLeading);
    EXPECT_LE(inkBox().Left - 10, 3);
}

TEST_F(Painting, WordWrapBreaksLongTextIntoLinesInsideTheWidth)
{
    PinFonts();
    auto* text = Add<TText>(0, 0, 60, 80);
    text->SetText("one two three four");
    text->SetColor(TAlphaColors::Black);
    window.Show();
    int lastInkColumn = 0;
    const PixelGrid grid = ReadPixels(window.Pixels());
    for (int y = 0; y < grid.Height; ++y)
        for (int x = 0; x < grid.Width; ++x)
            if (GreenOf(grid.Pixels[static_cast<std::size_t>(y * grid.Width + x)]) < 128)
                lastInkColumn = std::max(lastInkColumn, x);
    // The form is 120 wide, so ink running past the text's 60 would be visible and counted.
    EXPECT_LT(lastInkColumn, 60);
    EXPECT_GT(text->TextSize().X, 60); // unwrapped it would not fit
}

// Text set from code is drawn as its valid UTF-8 would be (each bad byte as U+FFFD) and
// cut between characters after MaxDrawnTextBytes, with nothing on standard error.
TEST_F(Painting, TextFromCodeIsDrawnAsValidUtf8UpToTheDrawnLimit)
{
    PinFonts();
    const std::string replacement = "\xEF\xBF\xBD";
    const auto repeated = [](const std::string& part, std::size_t times) {
        std::string text;
        text.reserve(part.size() * times);
        for (std::size_t i = 0; i < times; ++i)
            text += part;
        return text;
    };
    // Each row pairs a given string with the valid text it must look like. Replacement goes byte
    // by byte: the two bytes of a cut-off sequence give two marks, the three of an encoded
    // surrogate three. The nul row passes its length, since a plain literal would end at the nul.
    // For the last row take a limit of 8: "a" and three two-byte characters make 7 bytes, and a
    // fourth would need bytes 8 and 9, so 8 / 2 - 1 = 3 are drawn.
    const struct {
        const char* name;
        std::string given;
        std::string drawnAs;
    } rows[] = {
        { "Latin-1 byte", "caf\xE9 au lait", "caf" + replacement + " au lait" },
        { "stray continuation",
            "a\x80\x80"
            "b",
            "a" + replacement + replacement + "b" },
        { "truncated sequence", "ab\xE2\x82", "ab" + replacement + replacement },
        { "surrogate", "\xED\xA0\x80x", replacement + replacement + replacement + "x" },
        { "nul byte", std::string("a\0b", 3), "a" + replacement + "b" },
        { "twenty megabytes", std::string(20 << 20, 'W'), std::string(MaxDrawnTextBytes, 'W') },
        // After the ASCII letter, byte MaxDrawnTextBytes is the second of a two-byte character.
        { "cut between characters", "a" + repeated("\xC3\xA9", MaxDrawnTextBytes),
            "a" + repeated("\xC3\xA9", MaxDrawnTextBytes / 2 - 1) },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Deleted at the end of the pass, although the form is the owner, so the next row starts
        // with an empty form. The given text takes the top 40 rows and the expected one the 40
        // below.
        const std::unique_ptr<TText> given(Add<TText>(0, 0, 120, 40));
        given->SetWordWrap(false);
        given->SetText(row.given);
        const std::unique_ptr<TText> expected(Add<TText>(0, 40, 120, 40));
        expected->SetWordWrap(false);
        expected->SetText(row.drawnAs);
        ::testing::internal::CaptureStderr();
        // Measured and painted while standard error is captured, so a warning from either step is
        // caught. The capture must be ended before the next row starts another.
        const TPointF size = given->TextSize();
        form.PaintAll();
        const std::string errors = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(errors, "");
        EXPECT_EQ(size, expected->TextSize());
        const PixelGrid grid = ReadPixels(form.BackBuffer());
        // Both boxes have the same size and alignment, so row y of the upper half must equal row y
        // + 40 exactly.
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < grid.Width; ++x)
                ASSERT_EQ(grid.Pixels[static_cast<std::size_t>(y * grid.Width + x)],
                    grid.Pixels[static_cast<std::size_t>((y + 40) * grid.Width + x)])
                    << x << ", " << y;
    }
}

// A text keeps its layout from paint to paint: whatever changes after a paint, the
// repainted text must look as one that had the final settings from the start.
TEST_F(Painting, TextChangedAfterAPaintLooksAsOneMadeThatWay)
{
    PinFonts();
    struct TCase {
        const char* Name;
        std::function<void(TText&)> Change;
    };
    const TCase cases[] = {
        { "text", [](TText& t) { t.SetText("Other words, longer"); } },
        { "font size", [](TText& t) { t.Font().SetSize(17); } },
        { "font style",
            [](TText& t) {
                t.Font().SetStyle({ TFontStyle::fsBold, TFontStyle::fsUnderline });
            } },
        { "font family", [](TText& t) { t.Font().SetFamily("DejaVu Sans Mono"); } },
        { "narrower", [](TText& t) { t.SetWidth(45); } },
        { "word wrap off", [](TText& t) { t.SetWordWrap(false); } },
        { "aligned right", [](TText& t) { t.SetHorzTextAlign(TTextAlign::taTrailing); } },
        { "auto size", [](TText& t) { t.SetAutoSize(true); } },
    };
    // Paints the form once when paintFirst, then changes the text and paints it all (an
    // unwrapped line reaches outside the text's own area, which is all that is dirty).
    const auto paint = [](const std::function<void(TText&)>& change, bool paintFirst) {
        // Hides the fixture's form on purpose: a new form for each call means that no layout is
        // carried over from another case.
        TForm form(nullptr);
        form.SetClientWidth(120);
        form.SetClientHeight(80);
        form.SetFill(Background);
        auto* text = new TText(&form);
        text->SetParent(&form);
        text->SetBounds(5, 5, 70, 60);
        text->SetText("one two three four");
        text->SetColor(TAlphaColors::Black);
        // This paint gives the text a layout for the old settings, which the change must then make
        // invalid.
        if (paintFirst)
            form.PaintAll();
        change(*text);
        form.PaintAll();
        return ReadPixels(form.BackBuffer());
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Name);
        const PixelGrid fresh = paint(c.Change, false);
        // Without this check a change with no visible effect would pass the comparison below even
        // if the old layout were still in use.
        EXPECT_NE(fresh, paint([](TText&) {}, false)); // the change shows
        EXPECT_EQ(paint(c.Change, true), fresh);
    }
}

// --- dirty regions ---

class DirtyRegions : public Painting {
protected:
    // Showing the window paints both probes, so the counts are cleared afterwards and from then on
    // tell only of repaints. The probes lie far apart, so their dirty areas do not merge by
    // accident.
    DirtyRegions()
    {
        left = Add<TPaintProbe>(0, 0, 20, 20);
        right = Add<TPaintProbe>(80, 40, 30, 30);
        window.Show();
        left->Paints = right->Paints = 0;
    }
    TPaintProbe* left = nullptr;
    TPaintProbe* right = nullptr;
};

TEST_F(DirtyRegions, ARepaintOfOneControlRepaintsOnlyItsRectangle)
{
    left->Color = Blue;
    // Both colours change but only one probe is repainted: the left one keeping its old red on
    // screen proves that it was left alone.
    right->Color = Blue;
    right->Repaint();
    EXPECT_EQ(window.PaintPending(), (std::vector<TRect> { { 80, 40, 110, 70 } }));
    EXPECT_EQ(right->Paints, 1);
    EXPECT_EQ(left->Paints, 0);
    EXPECT_EQ(window.Pixel(90, 50), Blue);
    EXPECT_EQ(window.Pixel(10, 10), TAlphaColors::Red); // not repainted
}

TEST_F(DirtyRegions, OverlappingRectanglesMergeAndSeparateOnesStaySeparate)
{
    // Covers 100 to 120 by 60 to 80 and shares a 10 x 10 corner with the right probe. The two are
    // expected back as their union, 80, 40 to 120, 80.
    auto* overlapping = Add<TPaintProbe>(100, 60, 20, 20);
    // Uses up the dirty area made by adding the control, so that only the three repaints below are
    // counted.
    window.PaintPending();
    right->Repaint();
    overlapping->Repaint();
    left->Repaint();
    std::vector<TRect> painted = window.PaintPending();
    // Sorted because the test does not depend on the order in which areas are returned.
    std::sort(painted.begin(), painted.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    EXPECT_EQ(painted, (std::vector<TRect> { { 0, 0, 20, 20 }, { 80, 40, 120, 80 } }));
}

TEST_F(DirtyRegions, NothingIsMarkedWhileUpdatingHiddenOrWithoutAForm)
{
    {
        // Needs a name: an unnamed temporary would end the update before Repaint runs. The request
        // is dropped, not postponed, as nothing is pending after the block either.
        const TControlUpdate update(*right);
        right->Repaint();
    }
    auto* parent = Add<TPaintProbe>(40, 0, 10, 10);
    auto* child = Add<TPaintProbe>(0, 0, 5, 5, parent);
    window.PaintPending();
    parent->SetVisible(false);
    // Hiding the parent makes its area dirty. That is painted here, so anything found at the end
    // could only come from the repaints that follow.
    window.PaintPending();
    child->Repaint();
    // Has neither owner nor parent, so there is no form to mark and Repaint must simply do
    // nothing.
    TPaintProbe loose(nullptr);
    loose.Repaint();
    EXPECT_TRUE(window.PaintPending().empty());
    EXPECT_EQ(right->Paints, 0);
}

TEST_F(DirtyRegions, MovingAControlRepaintsWhereItWasAndWhereItIs)
{
    // The 30 x 30 probe goes from 80, 40 to 50, 10. Old and new places touch only at the point 80,
    // 40, so two areas are expected and not one merged area.
    right->Position().SetPoint({ 50, 10 });
    std::vector<TRect> painted = window.PaintPending();
    std::sort(painted.begin(), painted.end(), [](const TRect& a, const TRect& b) { return a.Left < b.Left; });
    EXPECT_EQ(painted, (std::vector<TRect> { { 50, 10, 80, 40 }, { 80, 40, 110, 70 } }));
    EXPECT_EQ(window.Pixel(90, 60), Background);
    EXPECT_EQ(window.Pixel(60, 20), TAlphaColors::Red);
}

TEST_F(DirtyRegions, AChildOutsideItsParentIsPaintedWhenOnlyItsAreaIsDirtyAndRepaintedWithIt)
{
    auto* outside = Add<TPaintProbe>(0, 50, 10, 10, left); // below its parent, as a heading's child
    window.PaintPending();
    outside->Color = Green;
    outside->Repaint();
    window.PaintPending();
    EXPECT_EQ(window.Pixel(5, 55), Green);
    EXPECT_EQ(left->Paints, 0); // its parent's own area was not dirty
    // Marks the probe's own area and that of the child lying outside it. The two stay separate,
    // since one ends at row 20 and the other begins at row 50.
    left->Repaint();
    std::vector<TRect> painted = window.PaintPending();
    std::sort(painted.begin(), painted.end(), [](const TRect& a, const TRect& b) { return a.Top < b.Top; });
    EXPECT_EQ(painted, (std::vector<TRect> { { 0, 0, 20, 20 }, { 0, 50, 10, 60 } }));
    // The child has to vanish along with its parent, so the area outside the parent must be
    // cleared too.
    left->SetVisible(false);
    EXPECT_EQ(window.Pixel(5, 55), Background);
}

TEST_F(DirtyRegions, ResizingTheFormRepaintsEverything)
{
    window.ResizeClient(150, 90);
    EXPECT_EQ(window.LastPainted(), (std::vector<TRect> { { 0, 0, 150, 90 } }));
    EXPECT_EQ(window.Pixels().Width(), 150);
    // One paint for the whole resize, not one for the width and another for the height.
    EXPECT_EQ(left->Paints, 1);
}

} // namespace
} // namespace Lumento::Testing
