// SPDX-License-Identifier: MIT
// Pointer and key dispatch of a form: enter and leave, press, capture, release and
// click, hit testing, dialog keys, focus and cursors.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TLayout.h"
#include "tests/ui/RecordingControls.h"

namespace Lumento::Testing {
namespace {

// Drives a form through an off-screen window with scripted moves, presses and keys, then compares
// the shared event log with the exact sequence expected. An entry is the button's name, the event
// and a number: the mouse-over state for enter and leave, the pressed state for down, click and
// up, the key code for keys. The log keeps growing through a test, so steps that lead up to the
// checked one are followed by a clear. Tests may delete the buttons, which are held as plain
// pointers, and each test gets a fresh fixture.
class FormInput : public ::testing::Test {
protected:
    FormInput()
    {
        form.SetClientWidth(200);
        form.SetClientHeight(100);
        a = AddButton(form, log, "A", 10, 10);
        b = AddButton(form, log, "B", 100, 10);
        window.Show();
    }

    // The form is declared before the window because the window is built on it. Destruction runs
    // the other way, so the window goes first.
    TForm form { nullptr };
    TOffscreenWindow window { form };
    EventLog log;
    TRecordingButton* a = nullptr;
    TRecordingButton* b = nullptr;
};

TEST_F(FormInput, EnterAndLeaveFollowThePointerWithIsMouseOverSetBeforeEnterAndClearedBeforeLeave)
{
    window.MoveTo(20, 20);
    window.MoveTo(25, 22); // moving inside sends nothing new
    window.MoveTo(110, 20);
    // This point lies over neither button, so B is left and nothing is entered in its place.
    window.MoveTo(150, 80);
    window.MoveTo(110, 20);
    window.LeaveWindow();
    EXPECT_EQ(log, (EventLog { "A:enter1", "A:leave0", "B:enter1", "B:leave0", "B:enter1", "B:leave0" }));
    EXPECT_FALSE(b->IsMouseOver());
    EXPECT_EQ(form.Hovered(), nullptr);
}

TEST_F(FormInput, PressAndReleaseTable)
{
    struct Case {
        const char* name;
        std::vector<TPointF> path; // press at the first point, move along, release at the last
        EventLog expected;
    };
    // In the last case the pointer ends over B while A holds the capture. A gets no click, as the
    // release is outside it, and B is entered only once the capture has ended, so its enter
    // follows A's up.
    const std::vector<Case> cases = {
        { "release inside clicks before MouseUp", { { 20, 20 } }, { "A:down1", "A:click1", "A:up0" } },
        { "release outside does not click", { { 20, 20 }, { 150, 80 } }, { "A:down1", "A:leave0", "A:up0" } },
        { "leaving and coming back clicks", { { 20, 20 }, { 150, 80 }, { 22, 22 } },
            { "A:down1", "A:leave0", "A:enter1", "A:click1", "A:up0" } },
        { "a captured press ignores other controls", { { 20, 20 }, { 110, 20 } },
            { "A:down1", "A:leave0", "A:up0", "B:enter1" } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window.MoveTo(c.path.front().X, c.path.front().Y);
        // Drops the enter caused by the move above, and whatever parking the pointer after the
        // previous case logged.
        log.clear();
        window.Press(c.path.front().X, c.path.front().Y);
        for (std::size_t i = 1; i < c.path.size(); ++i)
            window.MoveTo(c.path[i].X, c.path[i].Y);
        window.Release(c.path.back().X, c.path.back().Y);
        EXPECT_EQ(log, c.expected);
        EXPECT_FALSE(a->IsPressed());
        EXPECT_EQ(form.Captured(), nullptr);
        // Parks the pointer on an empty spot, so that the next case enters A afresh.
        window.MoveTo(190, 90);
    }
}

TEST_F(FormInput, WhilePressedOutsideAPlainButtonIsNotPressedAndInsideItIsAgain)
{
    window.Press(20, 20);
    EXPECT_TRUE(a->IsPressed());
    window.MoveTo(150, 80);
    // The button still has the capture here. IsPressed needs both the held press and the pointer
    // inside, which is why it comes back below without a second press.
    EXPECT_FALSE(a->IsPressed());
    EXPECT_FALSE(a->IsMouseOver());
    window.MoveTo(20, 20);
    EXPECT_TRUE(a->IsPressed());
    EXPECT_TRUE(a->IsMouseOver());
    window.Release(20, 20);
    EXPECT_FALSE(a->IsPressed());
}

TEST_F(FormInput, RightButtonPressesNothingAndDoesNotClick)
{
    window.Click(20, 20, TMouseButton::mbRight);
    // Click moves the pointer there first, hence the enter. The zero after down shows that the
    // right button never sets the pressed state.
    EXPECT_EQ(log, (EventLog { "A:enter1", "A:down0", "A:up0" }));
}

TEST_F(FormInput, OnClickMayFreeTheButtonThatRanIt)
{
    // The button is destroyed while its own click is being dispatched. The form must notice this
    // before going on, so the log ends at the click and has no up.
    a->OnClick = [this](TObject*) { delete a; };
    window.Click(20, 20);
    EXPECT_EQ(log, (EventLog { "A:enter1", "A:down1", "A:click1" }));
    EXPECT_EQ(form.Hovered(), nullptr);
    EXPECT_EQ(form.Captured(), nullptr);
    window.Click(110, 20); // the form still works
    EXPECT_EQ(log.back(), "B:up0");
}

TEST_F(FormInput, OnClickMayFreeTheForm)
{
    // Made on the heap because its own button deletes it. The window is a local that outlives the
    // form and has to let go of it.
    auto* owned = new TForm(nullptr);
    TOffscreenWindow second(*owned);
    // The pointer is captured by value, so the handler does not depend on the fixture to find the
    // form.
    AddButton(*owned, log, "C", 0, 0)->OnClick = [owned](TObject*) { delete owned; };
    second.Show();
    second.Click(5, 5);
    EXPECT_EQ(second.Form(), nullptr);
    EXPECT_EQ(log.back(), "C:click1");
}

TEST_F(FormInput, DestroyingTheHoveredOrCapturedControlLeavesNoReference)
{
    window.MoveTo(20, 20);
    window.Press(20, 20);
    delete a;
    EXPECT_EQ(form.Hovered(), nullptr);
    EXPECT_EQ(form.Captured(), nullptr);
    // The release arrives with nothing captured and nothing under the pointer, and must be
    // harmless. The enter of B afterwards shows that no stale capture still holds the pointer.
    window.Release(20, 20);
    window.MoveTo(110, 20);
    EXPECT_EQ(log.back(), "B:enter1");
}

TEST_F(FormInput, HidingACapturedPlainButtonReleasesItAndLeavesIt)
{
    window.Press(20, 20);
    a->SetVisible(false);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_FALSE(a->IsMouseOver());
    EXPECT_EQ(form.Captured(), nullptr);
    window.Release(20, 20);
    // Hiding sends the leave at once. The release that follows has no target, so there is neither
    // a click nor an up.
    EXPECT_EQ(log, (EventLog { "A:enter1", "A:down1", "A:leave0" }));
}

TEST_F(FormInput, AHeldControlThatStopsBeingATargetIsLeftAndLosesItsCapture)
{
    delete a; // each case makes its own
    // Covers y 60 to 100 across the whole form. It serves as the parent in two of the cases and
    // stays clear of the point 20, 20 used by the others.
    auto* panel = new TLayout(&form);
    panel->SetParent(&form);
    panel->SetBounds(0, 60, 200, 40);
    // Moving the button keeps it a valid target, so it holds the capture and still gets the up,
    // though no click. The re-parented button keeps its bounds of 10, 10, now counted from the
    // panel, so it lands at 10, 70 and is no longer under the pointer. A destroyed one can log
    // nothing.
    const struct {
        const char* Path;
        std::function<void()> Change;
        EventLog Expected; // from the change through the release
        bool StillCaptured;
    } cases[] = {
        { "hidden", [&] { a->SetVisible(false); }, { "A:leave0" }, false },
        { "disabled", [&] { a->SetEnabled(false); }, { "A:leave0" }, false },
        { "its parent hidden", [&] { panel->SetVisible(false); }, { "A:leave0" }, false },
        { "re-parented", [&] { a->SetParent(panel); }, { "A:leave0" }, false },
        { "moved away", [&] { a->SetBounds(100, 40, 40, 20); }, { "A:leave0", "A:up0" }, true },
        { "destroyed", [&] { delete a; }, {}, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Path);
        // The changes in the table read the member a when they run, so each acts on the button
        // made here.
        a = AddButton(form, log, "A", 10, 10);
        if (std::string(c.Path) == "its parent hidden") {
            a->SetParent(panel);
            a->SetBounds(10, 0, 40, 20);
        }
        // An earlier case hides the panel, and the re-parented case needs it visible.
        panel->SetVisible(true);
        // Gives 20, 20 for a button on the form and 20, 70 for the one inside the panel, whose top
        // is at 60.
        const TPointF at = a->LocalToAbsolute({ 10, 10 });
        window.MoveTo(at.X, at.Y);
        window.Press(at.X, at.Y);
        log.clear();
        // Kept for comparing addresses alone, since the last case frees the button.
        TControl* const before = a;
        c.Change();
        EXPECT_EQ(form.Captured() == before, c.StillCaptured);
        EXPECT_EQ(form.Hovered(), nullptr);
        window.Release(at.X, at.Y);
        EXPECT_EQ(log, c.Expected);
        EXPECT_EQ(form.Captured(), nullptr);
        if (std::string(c.Path) != "destroyed") {
            EXPECT_FALSE(a->IsPressed());
            EXPECT_FALSE(a->IsMouseOver());
            delete a;
        }
        // Parks the pointer near the top, because the lower part of the form belongs to the panel
        // here.
        window.MoveTo(190, 5);
    }
}

TEST_F(FormInput, AControlThatComesUnderAStillPointerIsEntered)
{
    window.MoveTo(20, 20);
    log.clear();
    b->SetBounds(15, 15, 40, 20); // B lies above A
    EXPECT_EQ(log, (EventLog { "A:leave0", "B:enter1" }));
    EXPECT_EQ(form.Hovered(), b);

    // One over the other: the click that frees the top one enters the one below.
    log.clear();
    b->OnClick = [this](TObject*) { delete b; };
    // The pointer does not move after the press, so A can be entered only if the form looks again
    // at what lies under it once B is gone. B is freed inside its click and logs no leave or up.
    window.Click(20, 20);
    EXPECT_EQ(log, (EventLog { "B:down1", "B:click1", "A:enter1" }));
    EXPECT_EQ(form.Hovered(), a);
}

TEST_F(FormInput, HitTestTakesTheTopmostVisibleEnabledControlWithHitTestOn)
{
    auto* over = AddButton(form, log, "Over", 10, 10); // created last: on top of A
    window.MoveTo(20, 20);
    EXPECT_EQ(form.Hovered(), over);
    over->SetHitTest(false);
    // Each step moves the pointer by one unit, so that a new hit test runs with the changed
    // setting.
    window.MoveTo(21, 20);
    EXPECT_EQ(form.Hovered(), a);
    over->SetHitTest(true);
    over->SetEnabled(false);
    window.MoveTo(22, 20);
    EXPECT_EQ(form.Hovered(), a);
    a->SetVisible(false);
    window.MoveTo(23, 20);
    // Over is disabled and A is hidden, and the form does not count as a hovered control itself,
    // so the result is null.
    EXPECT_EQ(form.Hovered(), nullptr);
    window.Click(23, 20);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Over:click1"), 0);
}

TEST_F(FormInput, ChildrenOfAControlAreHitOnlyWithHitTestOn)
{
    auto* layout = new TLayout(&form);
    layout->SetParent(&form);
    layout->SetBounds(0, 50, 200, 50);
    auto* inner = AddButton(form, log, "Inner", 10, 5);
    // The button keeps its position of 10, 5, now counted from the layout, which puts it at 10, 55
    // on the form.
    inner->SetParent(layout);
    window.MoveTo(20, 60);
    EXPECT_EQ(form.Hovered(), inner);
    window.MoveTo(150, 60);
    EXPECT_EQ(form.Hovered(), layout);
    // The point tested next is over the layout alone, with no button there, so the hit falls
    // through to the form and gives null.
    layout->SetHitTest(false);
    window.MoveTo(151, 60);
    EXPECT_EQ(form.Hovered(), nullptr);
}

TEST_F(FormInput, DialogKeysGoToTheFocusedControlFirstThenToTheOthersUntilConsumed)
{
    auto* c = AddButton(form, log, "C", 10, 50);
    b->SetCanFocus(true);
    form.SetFocused(b);
    // C comes last, after the focused B and then A, so all three hear the key although C consumes
    // it.
    c->ConsumeKey = vkReturn;
    window.Key(vkReturn);
    EXPECT_EQ(log, (EventLog { "B:key13", "A:key13", "C:key13" }));

    log.clear();
    window.Key(vkEscape);
    // C consumes only Return, so Escape passes through the same order with no taker.
    EXPECT_EQ(log, (EventLog { "B:key27", "A:key27", "C:key27" }));

    log.clear();
    // B has the focus and is asked first, so consuming the key here keeps it from A and C.
    b->ConsumeKey = vkEscape;
    window.Key(vkEscape);
    EXPECT_EQ(log, (EventLog { "B:key27" }));

    log.clear();
    window.Key('A');
    EXPECT_TRUE(log.empty()); // not a dialog key
}

TEST_F(FormInput, DialogKeysSkipHiddenAndDisabledControls)
{
    a->SetVisible(false);
    b->SetEnabled(false);
    auto* c = AddButton(form, log, "C", 10, 50);
    window.Key(vkReturn);
    // Nothing has the focus, and C is the only button that is both visible and enabled.
    EXPECT_EQ(log, (EventLog { "C:key13" }));
    (void)c;
}

TEST_F(FormInput, TabMovesTheFocusByTabOrderAmongControlsThatCanFocus)
{
    window.Key(vkTab);
    EXPECT_EQ(form.Focused(), nullptr); // speed buttons cannot take the focus
    auto* c = AddButton(form, log, "C", 10, 50);
    for (TControl* control :
        { static_cast<TControl*>(a), static_cast<TControl*>(b), static_cast<TControl*>(c) })
        control->SetCanFocus(true);
    // The orders differ from the order of creation, so the walk is B, C, A and then round to B
    // again. With no focus to start from, the first Tab takes the lowest.
    a->SetTabOrder(2);
    b->SetTabOrder(0);
    c->SetTabOrder(1);
    window.Key(vkTab);
    EXPECT_EQ(form.Focused(), b);
    window.Key(vkTab);
    EXPECT_EQ(form.Focused(), c);
    window.Key(vkTab);
    EXPECT_EQ(form.Focused(), a);
    window.Key(vkTab);
    EXPECT_EQ(form.Focused(), b);
    // Going back from B, the lowest, wraps round to A, the highest.
    window.Key(vkTab, 0, { TShiftStateFlag::ssShift });
    EXPECT_EQ(form.Focused(), a);
}

TEST_F(FormInput, TheCursorIsTheFirstSetOneFromTheControlUnderThePointerUp)
{
    auto* layout = new TLayout(&form);
    layout->SetParent(&form);
    layout->SetBounds(0, 50, 200, 50);
    layout->SetCursor(crCross);
    auto* inner = AddButton(form, log, "Inner", 10, 5);
    inner->SetParent(layout);
    a->SetCursor(crHandPoint);

    window.MoveTo(20, 20);
    EXPECT_EQ(window.Cursor(), crHandPoint);
    window.MoveTo(20, 60);
    EXPECT_EQ(window.Cursor(), crCross); // the inner button has none of its own
    inner->SetCursor(crIBeam);
    // The pointer has not moved since the last check, so setting a cursor must reach the window at
    // once.
    EXPECT_EQ(window.Cursor(), crIBeam);
    window.MoveTo(190, 20);
    EXPECT_EQ(window.Cursor(), crDefault);
    window.Press(20, 20);
    window.MoveTo(190, 20);
    EXPECT_EQ(window.Cursor(), crHandPoint); // the captured control keeps its cursor
}

TEST_F(FormInput, ClickGivesANonZeroModalResultToTheForm)
{
    a->SetModalResult(2);
    int clicks = 0;
    a->OnClick = [&](TObject* sender) {
        EXPECT_EQ(sender, a);
        // Checked inside the handler because the form must already have the result when OnClick
        // runs.
        EXPECT_EQ(form.FormModalResult(), 2);
        ++clicks;
    };
    window.Click(20, 20);
    // Without this count, a handler that was never called would let the checks inside it pass
    // unnoticed.
    EXPECT_EQ(clicks, 1);
}

TEST_F(FormInput, MouseEventsCarryLocalCoordinatesAndTheButtonInTheShiftState)
{
    std::vector<TPointF> points;
    TShiftState downShift;
    a->OnMouseDown = [&](TObject*, TMouseButton, TShiftState shift, float x, float y) {
        downShift = shift;
        points.push_back({ x, y });
    };
    a->OnMouseMove = [&](TObject*, TShiftState, float x, float y) { points.push_back({ x, y }); };
    a->OnMouseUp = [&](TObject*, TMouseButton, TShiftState, float x, float y) { points.push_back({ x, y }); };
    window.MoveTo(15, 12);
    // Only Ctrl is passed in. The left button must be added to the shift state on the way to the
    // handler.
    window.Press(15, 12, TMouseButton::mbLeft, { TShiftStateFlag::ssCtrl });
    window.MoveTo(70, 90); // captured: still told, outside its area
    window.Release(70, 90);
    // The button's corner is at 10, 10, so 15, 12 becomes 5, 2, once for the move and once for the
    // press. Then 70, 90 becomes 60, 80 for the captured move and the release.
    EXPECT_EQ(points, (std::vector<TPointF> { { 5, 2 }, { 5, 2 }, { 60, 80 }, { 60, 80 } }));
    EXPECT_TRUE(downShift.Contains(TShiftStateFlag::ssLeft));
    EXPECT_TRUE(downShift.Contains(TShiftStateFlag::ssCtrl));
}

TEST_F(FormInput, ClosingRunsOnCloseAndClosesTheWindow)
{
    int closes = 0;
    form.OnClose = [&](TObject*) { ++closes; };
    // The handler only counts, so closing the window and hiding the form are the form's own doing.
    window.RequestClose();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(window.IsClosed());
    EXPECT_FALSE(form.IsShown());
}

} // namespace
} // namespace Lumento::Testing
