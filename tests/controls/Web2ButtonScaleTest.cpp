// SPDX-License-Identifier: MIT
// The glossy faces at display scales above 1: painted at the device scale, crisp, and
// rebuilt when the scale changes.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "ButtonProbes.h"
#include "lumento/platform/ui/TForm.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

constexpr TGlossyStyle SquareStyle()
{
    TGlossyStyle style;
    style.XRadius = 0;
    style.YRadius = 0;
    return style;
}

// Where the left edge of a face is done. Its double border is 1.5 units wide; from the
// device pixel that holds the border's inner side on, a crisply painted face shows the
// inside colour (read 20 units in, on a row below the light cap), and the pixels before
// it differ from it. Returns the first column from which every pixel up to the reading
// point has the inside colour.
int EdgeEnd(TBitmap& face, float scale)
{
    const int row = static_cast<int>(face.Height() * 0.8);
    const int inside = static_cast<int>(20 * scale);
    const TAlphaColor body = PixelAt(face, inside, row);
    int end = inside;
    while (end > 0 && ChannelDistance(PixelAt(face, end - 1, row), body) <= 3)
        --end;
    return end;
}

// The device pixel that holds the inner side of the border, 1.5 units in.
int BorderEnd(float scale)
{
    return static_cast<int>(std::ceil(1.5 * scale));
}

TGlossyFaces Paint(const TGlossyStyle& style, float scale, float width = 121, float height = 33)
{
    return TGlossyPainter(style, TFaceGeometry { width, height, scale }).PaintFaces();
}

} // namespace

TEST(Web2ButtonAtScale, FacesArePaintedInDevicePixelsAtTheScale)
{
    const struct {
        float Scale;
        int Width, Height;
    } cases[] = { { 1, 121, 33 }, { 1.25f, 151, 41 }, { 1.5f, 181, 49 }, { 2, 242, 66 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Scale);
        const TGlossyFaces faces = Paint(TGlossyStyle {}, c.Scale);
        for (const TBitmap* face : { faces.Normal.get(), faces.Over.get(), faces.Down.get() }) {
            EXPECT_EQ(face->Width(), c.Width);
            EXPECT_EQ(face->Height(), c.Height);
            EXPECT_EQ(face->BitmapScale(), c.Scale);
        }
    }
}

TEST(Web2ButtonAtScale, AStraightEdgeEndsWithinTheDevicePixelWhereItLies)
{
    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f }) {
        SCOPED_TRACE(scale);
        const TGlossyFaces faces = Paint(SquareStyle(), scale);
        for (TBitmap* face : { faces.Over.get(), faces.Down.get() }) {
            EXPECT_LE(EdgeEnd(*face, scale), BorderEnd(scale));
            // There is an edge: the outermost pixel is the border's, not the inside's.
            const int row = static_cast<int>(face->Height() * 0.8);
            EXPECT_GT(ChannelDistance(PixelAt(*face, 0, row), PixelAt(*face, 40, row)), 20);
        }
    }
}

TEST(Web2ButtonAtScale, AFacePaintedAt1xAndScaledUpIsNotCrisp)
{
    // The measure above tells the two apart: the 1x face drawn twice as large with a
    // good filter spreads its border over more device pixels.
    const TGlossyFaces at1x = Paint(SquareStyle(), 1);
    TBitmap scaledUp;
    scaledUp.SetUnitSize(121, 33, 2);
    {
        TCanvas& canvas = scaledUp.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(*at1x.Down, TRectF { 0, 0, 121, 33 }, TRectF { 0, 0, 121, 33 }, 1, false);
    }
    EXPECT_GT(EdgeEnd(scaledUp, 2), BorderEnd(2));

    const TGlossyFaces at2x = Paint(SquareStyle(), 2);
    EXPECT_LE(EdgeEnd(*at2x.Down, 2), BorderEnd(2));
}

TEST(Web2ButtonAtScale, AButtonPaintsAtItsFormsScaleAndRepaintsWhenItChanges)
{
    TForm form(nullptr);
    form.SetClientWidth(200);
    form.SetClientHeight(100);
    // Both leave the form before the form goes.
    TOpenWeb2Button plain(nullptr);
    TOpenWeb2Button* button = &plain;
    button->SetParent(&form);
    button->SetBounds(10, 10, 121, 33);
    TOpenWeb2TabButton tabButton(nullptr);
    TOpenWeb2TabButton* tab = &tabButton;
    tab->SetParent(&form);
    tab->SetBounds(10, 50, 125, 30);
    for (const float scale : { 2.0f, 1.5f, 1.0f }) {
        SCOPED_TRACE(scale);
        form.SetDisplayScale(scale);
        const TGlossyFaces expected = AsHeld(Paint(TGlossyStyle {}, scale));
        EXPECT_EQ(button->FButton->BitmapScale(), scale);
        EXPECT_TRUE(SamePixels(*button->FButton, *expected.Normal));
        EXPECT_TRUE(SamePixels(*button->FButtonOver, *expected.Over));
        EXPECT_TRUE(SamePixels(*button->FButtonDown, *expected.Down));
        const TGlossyFaces tabExpected
            = AsHeld(Paint(TabStyle(TGlossyStyle {}, TSide::sdTop), scale, 125, 30));
        EXPECT_TRUE(SamePixels(*tab->FButtonDown, *tabExpected.Down));
        EXPECT_EQ(button->FButton->Width(), static_cast<int>(121 * scale));
        // The layers are let go once the faces are made.
        EXPECT_TRUE(button->FButtonMask->IsEmpty());
    }
}

TEST(Web2ButtonAtScale, AButtonTakenToAFormOfAnotherScaleRepaintsThere)
{
    TForm atOne(nullptr);
    TForm atTwo(nullptr);
    atTwo.SetDisplayScale(2);
    TOpenWeb2Button plain(nullptr); // leaves the forms before they go
    TOpenWeb2Button* button = &plain;
    button->SetParent(&atOne);
    button->SetBounds(0, 0, 121, 33);
    EXPECT_EQ(button->FButton->Width(), 121);
    button->SetParent(&atTwo);
    EXPECT_EQ(button->FButton->Width(), 242);
    EXPECT_TRUE(SamePixels(*button->FButton, *AsHeld(Paint(TGlossyStyle {}, 2)).Normal));
}
