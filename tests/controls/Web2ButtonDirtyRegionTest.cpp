// SPDX-License-Identifier: MIT
// What a button paints outside its own rectangle (an unwrapped caption wider than the
// button) is repainted with it: after a hover and a leave the screen is what a full
// repaint gives, at every scale.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

// The caption's rise under the pointer, made while a parent or the button itself holds an
// update bracket (each turn of the window paints, inside it too), and a move of the button
// inside that bracket: after the bracket the screen is what a button made afresh where it
// now is shows, on the hover, the leave and the next hover, whether a picture of the
// hovered face and caption was kept from an earlier hover or is made inside the bracket.
TEST(Web2ButtonDirtyRegion, AHoverAndAMoveInsideAnUpdateLeaveNoStalePicture)
{
    struct TScene {
        TForm Form { nullptr };
        TLayout* Panel = nullptr;
        TWeb2Button* Button = nullptr;
        TOffscreenWindow Window { Form };
        explicit TScene(const TRectF& bounds)
        {
            Form.SetClientWidth(240);
            Form.SetClientHeight(90);
            Form.SetFill(0xFF202020);
            Panel = new TLayout(&Form);
            Panel->SetParent(&Form);
            Panel->SetBounds(10, 10, 220, 70);
            Button = new TWeb2Button(&Form);
            Button->SetParent(Panel);
            Button->SetBounds(bounds.Left, bounds.Top, bounds.Width(), bounds.Height());
            Button->SetText("Apple");
            Window.Show();
        }
        std::vector<TAlphaColor> Screen() { return AllPixels(Window.Pixels()); }
    };
    const TRectF first { 20, 10, 141, 43 }, moved { 40, 20, 161, 53 };
    const auto freshScreen = [](const TRectF& bounds, bool hovered, TPointF pointer) {
        TScene fresh(bounds);
        if (hovered)
            fresh.Window.MoveTo(pointer.X, pointer.Y);
        fresh.Form.PaintAll();
        return fresh.Screen();
    };
    enum class THolder { None, Panel, Button };
    for (const THolder holder : { THolder::None, THolder::Panel, THolder::Button })
        for (const bool move : { false, true })
            for (const bool hoveredBefore : { false, true }) {
                SCOPED_TRACE(std::string(holder == THolder::None ? "no bracket"
                                     : holder == THolder::Panel  ? "panel"
                                                                 : "button")
                    + (move ? ", moved" : "") + (hoveredBefore ? ", hovered before" : ""));
                TScene used(first);
                if (hoveredBefore) {
                    used.Window.MoveTo(80, 35);
                    used.Window.MoveTo(5, 85);
                } else {
                    // A state change after the first paint: the next hover makes a picture.
                    used.Window.MoveTo(5, 85);
                    used.Button->SetIsPressed(true);
                    used.Button->SetIsPressed(false);
                }
                TControl* held = holder == THolder::Panel ? static_cast<TControl*>(used.Panel) : used.Button;
                if (holder != THolder::None)
                    held->BeginUpdate();
                used.Window.MoveTo(80, 35);
                if (move)
                    used.Button->SetBounds(moved.Left, moved.Top, moved.Width(), moved.Height());
                if (holder != THolder::None)
                    held->EndUpdate();
                (void)used.Window.PaintPending();
                const TRectF& now = move ? moved : first;
                EXPECT_EQ(used.Screen(), freshScreen(now, true, { 80, 35 })) << "after the hover";
                used.Window.MoveTo(5, 85);
                EXPECT_EQ(used.Screen(), freshScreen(now, false, {})) << "after the leave";
                used.Window.MoveTo(90, 45);
                EXPECT_EQ(used.Screen(), freshScreen(now, true, { 90, 45 })) << "after the next hover";
            }
}

} // namespace
