// SPDX-License-Identifier: MIT
// What a button paints outside its own rectangle (an unwrapped caption wider than the
// button) is repainted with it: after a hover and a leave the screen is what a full
// repaint gives, at every scale.
#include <gtest/gtest.h>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/ui/TLayout.h"
#include "support/BitmapProbe.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

TEST(Web2ButtonDirtyRegion, ACaptionWiderThanItsButtonLeavesNoStalePixels)
{
    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f }) {
        SCOPED_TRACE(scale);
        TForm form(nullptr);
        form.SetClientWidth(320);
        form.SetClientHeight(80);
        form.SetFill(0xFF202020);
        auto* button = new TWeb2Button(&form);
        button->SetParent(&form);
        button->SetBounds(140, 20, 40, 30);
        button->SetText("A caption far wider than the button it is on");
        button->SetFontColor(TAlphaColors::White);
        TOffscreenWindow window(form);
        form.SetDisplayScale(scale);
        window.Show();

        // The caption rises a unit under the pointer and comes back after it.
        const std::vector<TAlphaColor> before = AllPixels(window.Pixels());
        window.MoveTo(160, 35);
        const std::vector<TAlphaColor> hovered = AllPixels(window.Pixels());
        ASSERT_NE(hovered, before) << "the hover shows";
        window.MoveTo(5, 5);
        const std::vector<TAlphaColor> left = AllPixels(window.Pixels());
        form.PaintAll();
        EXPECT_EQ(left, AllPixels(window.Pixels())) << "the leave repainted all the caption it moved";

        // The same for the hovered picture.
        window.MoveTo(160, 35);
        const std::vector<TAlphaColor> hoveredAgain = AllPixels(window.Pixels());
        form.PaintAll();
        EXPECT_EQ(hoveredAgain, AllPixels(window.Pixels())) << "the hover repainted all the caption it moved";
    }
}

// A face changed while a parent holds an update bracket (code that changes several
// controls at once) is on the screen after it, as when nothing holds one.
TEST(Web2ButtonDirtyRegion, AFaceChangedInsideAParentsUpdateIsRepainted)
{
    for (const bool bracket : { false, true }) {
        SCOPED_TRACE(bracket ? "inside an update" : "alone");
        TForm form(nullptr);
        form.SetClientWidth(200);
        form.SetClientHeight(80);
        form.SetFill(0xFF202020);
        auto* panel = new TLayout(&form);
        panel->SetParent(&form);
        panel->SetBounds(10, 10, 180, 60);
        auto* button = new TWeb2Button(&form);
        button->SetParent(panel);
        button->SetBounds(20, 10, 121, 33);
        button->SetText("Held");
        button->SetStaysPressed(true);
        TOffscreenWindow window(form);
        window.Show();
        const std::vector<TAlphaColor> before = AllPixels(window.Pixels());
        if (bracket)
            panel->BeginUpdate();
        button->SetIsPressed(true);
        if (bracket)
            panel->EndUpdate();
        const std::vector<TAlphaColor> shown = AllPixels(window.Pixels());
        ASSERT_NE(shown, before) << "the down face shows";
        form.PaintAll();
        EXPECT_EQ(shown, AllPixels(window.Pixels()));
    }
}

} // namespace
