// SPDX-License-Identifier: MIT
// Layout: Align with Margins and Padding, the caption centring rule, the resize hook
// and the update bracket.
#include <gtest/gtest.h>

#include <cmath>

#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TText.h"
#include "support/PinnedFonts.h"

namespace Lumento::Testing {
namespace {

// Counts its layout passes.
class TCountingLayout : public TLayout {
public:
    using TLayout::TLayout;
    int Realigns = 0;

protected:
    void DoRealign() override
    {
        ++Realigns;
        TLayout::DoRealign();
    }
};

TEST(Align, EachAlignmentPlacesTheChildInsideThePaddingAfterItsMargins)
{
    struct Case {
        TAlignLayout align;
        TRectF expected; // left, top, width, height
    };
    // Parent 200 x 100 with padding 10, 5, 10, 5; child 41 x 20 at (7, 7), margins 1, 2, 3, 4.
    const Case cases[] = {
        { TAlignLayout::alNone, { 7, 7, 41, 20 } },
        { TAlignLayout::alTop, { 11, 7, 176, 20 } },
        { TAlignLayout::alBottom, { 11, 71, 176, 20 } },
        { TAlignLayout::alLeft, { 11, 7, 41, 84 } },
        { TAlignLayout::alRight, { 146, 7, 41, 84 } },
        { TAlignLayout::alClient, { 11, 7, 176, 84 } },
        { TAlignLayout::alContents, { 1, 2, 196, 94 } },
        // box 45 x 26 in 180 x 90: offsets trunc(67.5) = 67 and 32, then the margins
        { TAlignLayout::alCenter, { 78, 39, 41, 20 } },
        { TAlignLayout::alVertCenter, { 11, 39, 176, 20 } },
        { TAlignLayout::alHorzCenter, { 78, 7, 41, 84 } },
        { TAlignLayout::alHorizontal, { 11, 7, 176, 20 } },
        { TAlignLayout::alVertical, { 7, 7, 41, 84 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        TLayout parent(nullptr);
        parent.SetSize(200, 100);
        parent.Padding().SetRect({ 10, 5, 10, 5 });
        auto* child = new TLayout(nullptr);
        child->SetBounds(7, 7, 41, 20);
        child->Margins().SetRect({ 1, 2, 3, 4 });
        child->SetParent(&parent);
        child->SetAlign(c.align);
        EXPECT_EQ(child->Position().X(), c.expected.Left);
        EXPECT_EQ(child->Position().Y(), c.expected.Top);
        EXPECT_EQ(child->Width(), c.expected.Right);
        EXPECT_EQ(child->Height(), c.expected.Bottom);
    }
}

TEST(Align, EdgesStackInChildOrderAndTheClientTakesWhatIsLeft)
{
    TLayout parent(nullptr);
    parent.SetSize(100, 100);
    auto add = [&](TAlignLayout align, float w, float h) {
        auto* c = new TLayout(nullptr);
        c->SetSize(w, h);
        c->SetParent(&parent);
        c->SetAlign(align);
        return c;
    };
    TControl* client = add(TAlignLayout::alClient, 1, 1);
    TControl* top1 = add(TAlignLayout::alTop, 0, 10);
    TControl* top2 = add(TAlignLayout::alTop, 0, 15);
    TControl* left = add(TAlignLayout::alLeft, 20, 0);
    TControl* hidden = add(TAlignLayout::alTop, 0, 30);
    hidden->SetVisible(false);
    EXPECT_EQ(top1->BoundsRect(), (TRectF { 0, 0, 100, 10 }));
    EXPECT_EQ(top2->BoundsRect(), (TRectF { 0, 10, 100, 25 }));
    EXPECT_EQ(left->BoundsRect(), (TRectF { 0, 25, 20, 100 }));
    EXPECT_EQ(client->BoundsRect(), (TRectF { 20, 25, 100, 100 }));
    hidden->SetVisible(true);
    EXPECT_EQ(client->BoundsRect(), (TRectF { 20, 55, 100, 100 }));
}

TEST(Align, ChangesOfSizeMarginsAndPaddingRealignAtOnce)
{
    TLayout parent(nullptr);
    parent.SetSize(100, 50);
    auto* child = new TLayout(nullptr);
    child->SetParent(&parent);
    child->SetAlign(TAlignLayout::alClient);
    parent.SetSize(120, 60);
    EXPECT_EQ(child->BoundsRect(), (TRectF { 0, 0, 120, 60 }));
    child->Margins().SetLeft(5);
    EXPECT_EQ(child->BoundsRect(), (TRectF { 5, 0, 120, 60 }));
    parent.Padding().SetBottom(10);
    EXPECT_EQ(child->BoundsRect(), (TRectF { 5, 0, 120, 50 }));
}

TEST(Align, TheResizeHookRunsAfterTheChangeAndBeforeTheChildrenAreRealigned)
{
    TLayout parent(nullptr);
    parent.SetSize(100, 50);
    auto* child = new TLayout(nullptr);
    child->SetParent(&parent);
    child->SetAlign(TAlignLayout::alClient);
    std::vector<float> seen;
    parent.OnResize = [&](TObject*) {
        seen.push_back(parent.Width());
        seen.push_back(child->Width());
    };
    parent.SetWidth(80);
    parent.SetWidth(80); // no change, no hook
    EXPECT_EQ(seen, (std::vector<float> { 80, 100 }));
    EXPECT_EQ(child->Width(), 80);
}

TEST(Align, TheOutermostEndUpdateRealignsOnce)
{
    TCountingLayout parent(nullptr);
    parent.SetSize(100, 50);
    auto* child = new TLayout(nullptr);
    child->SetParent(&parent);
    child->SetAlign(TAlignLayout::alTop);
    auto* grandchild = new TCountingLayout(nullptr);
    grandchild->SetParent(child);
    parent.Realigns = 0;
    grandchild->Realigns = 0;
    {
        const TControlUpdate outer(parent);
        {
            const TControlUpdate inner(parent);
            child->Margins().SetTop(1);
            child->Margins().SetTop(2);
            parent.SetSize(110, 60);
            grandchild->Padding().SetLeft(3); // a child of an updating control is updating too
            EXPECT_TRUE(grandchild->IsUpdating());
        }
        EXPECT_EQ(parent.Realigns, 0);
        EXPECT_EQ(child->Position().Y(), 0);
    }
    EXPECT_EQ(parent.Realigns, 1);
    EXPECT_EQ(grandchild->Realigns, 1);
    EXPECT_EQ(child->BoundsRect(), (TRectF { 0, 2, 110, 2 }));
    parent.EndUpdate(); // unpaired: ignored
    EXPECT_FALSE(parent.IsUpdating());
}

// The default style of a glossy button: a TText sized to its caption, alCenter inside a
// TImage that fills the button. The caption's box (its size plus its margins) is centred,
// the box's offset truncated to whole units, and the caption placed after the margins.
TEST(Align, ACaptionIsCentredWithItsMarginsTheOffsetTruncated)
{
    PinFonts();
    TLayout button(nullptr);
    auto* image = new TImage(&button);
    image->SetParent(&button);
    image->SetAlign(TAlignLayout::alClient);
    auto* text = new TText(&button);
    text->SetParent(image);
    text->SetAutoSize(true);
    text->SetAlign(TAlignLayout::alCenter);
    text->SetText("Apple");
    button.SetSize(121, 33);

    const TPointF size = text->TextSize();
    ASSERT_GT(size.X, 0);
    EXPECT_EQ(text->Width(), size.X);
    EXPECT_EQ(text->Height(), size.Y);
    for (const TRectF margins :
        { TRectF { 0, 0, 0, 0 }, TRectF { 0, 2, 0, 0 }, TRectF { 3, 1, 1, 0 }, TRectF { 2, -1, 0, 0 } }) {
        text->Margins().SetRect(margins);
        const float boxW = size.X + margins.Left + margins.Right;
        const float boxH = size.Y + margins.Top + margins.Bottom;
        EXPECT_EQ(text->Position().X(), std::trunc((121 - boxW) / 2) + margins.Left);
        EXPECT_EQ(text->Position().Y(), std::trunc((33 - boxH) / 2) + margins.Top);
    }
    // A top margin of 2 takes one unit off each half of the room: the caption moves one down.
    text->Margins().SetRect({});
    const float atZero = text->Position().Y();
    text->Margins().SetTop(2);
    EXPECT_EQ(text->Position().Y() - atZero, 1);
}

TEST(Align, AnAutoSizedCaptionFollowsItsTextAndStaysCentred)
{
    PinFonts();
    TLayout parent(nullptr);
    parent.SetSize(200, 40);
    auto* text = new TText(nullptr);
    text->SetParent(&parent);
    text->SetAutoSize(true);
    text->SetAlign(TAlignLayout::alCenter);
    text->SetText("Go");
    const float shortWidth = text->Width();
    text->SetText("Go a long way");
    EXPECT_GT(text->Width(), shortWidth);
    EXPECT_EQ(text->Position().X(), std::trunc((200 - text->Width()) / 2));
    text->Font().SetSize(20);
    EXPECT_EQ(text->Height(), text->TextSize().Y);
    EXPECT_EQ(text->Position().Y(), std::trunc((40 - text->Height()) / 2));
}

// Text and font set one after the other inside a bracket: the caption takes the size of
// the last of them when the bracket closes, and is centred with it.
TEST(Align, AnAutoSizedCaptionInsideAnUpdateTakesItsSizeAtTheEnd)
{
    PinFonts();
    TLayout parent(nullptr);
    parent.SetSize(200, 40);
    auto* text = new TText(nullptr);
    text->SetParent(&parent);
    text->SetAutoSize(true);
    text->SetAlign(TAlignLayout::alCenter);
    {
        const TControlUpdate update(parent);
        text->SetText("Go");
        text->Font().SetSize(20);
        text->SetText("Go a long way");
    }
    const TPointF size = text->TextSize();
    EXPECT_EQ(text->Width(), size.X);
    EXPECT_EQ(text->Height(), size.Y);
    EXPECT_EQ(text->Position().X(), std::trunc((200 - size.X) / 2));
    EXPECT_EQ(text->Position().Y(), std::trunc((40 - size.Y) / 2));
}

} // namespace
} // namespace Lumento::Testing
