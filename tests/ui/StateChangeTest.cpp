// SPDX-License-Identifier: MIT
// The one state-change path: every writer of hover, press, Enabled and Visible reaches
// the control's answer and then the form's observers, once per control and event.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TLayout.h"
#include "tests/ui/RecordingControls.h"

namespace Lumento::Testing {
namespace {

// Counts its answers, with the state each one saw.
class TAnsweringButton : public TRecordingButton {
public:
    using TRecordingButton::TRecordingButton;
    // One entry for each answer, such as "over pressed" or "- disabled"; the dash stands for a
    // pointer that is not over the button.
    std::vector<std::string> Answers;

protected:
    void DoStateChanged() override
    {
        // The base answers first, so the entry shows the state it leaves behind.
        TRecordingButton::DoStateChanged();
        Answers.push_back(std::string(IsMouseOver() ? "over" : "-") + (IsPressed() ? " pressed" : "")
            + (Enabled() ? "" : " disabled") + (Visible() ? "" : " hidden"));
    }
};

class StateChange : public ::testing::Test {
protected:
    StateChange()
    {
        form.SetClientWidth(200);
        form.SetClientHeight(100);
        a = new TAnsweringButton(&form, log);
        a->SetName("A");
        a->SetParent(&form);
        // Covers x 10 to 50 and y 10 to 30: the tests use (20, 20) as a point on the button and
        // (150, 80) as one off it.
        a->SetBounds(10, 10, 40, 20);
        // Counts notifications by control name, for comparison with the number of answers.
        observer = form.AddStateObserver([this](TControl& control) { ++told[control.Name()]; });
        window.Show();
    }

    TForm form { nullptr };
    TOffscreenWindow window { form };
    EventLog log;
    TAnsweringButton* a = nullptr;
    std::map<std::string, int> told;
    int observer = 0;
};

TEST_F(StateChange, EachWriterIsAnsweredOnceAndThenTheObserversAreTold)
{
    // The cases run in order on the same button, and each starts from the state the previous one
    // left, so they cannot be reordered or run alone.
    const struct {
        const char* Writer;
        std::function<void()> Change;
        std::vector<std::string> Answers;
    } cases[] = {
        { "the pointer enters", [&] { window.MoveTo(20, 20); }, { "over" } },
        { "a press", [&] { window.Press(20, 20); }, { "over pressed" } },
        { "leaving during the press", [&] { window.MoveTo(150, 80); }, { "-" } },
        { "coming back during it", [&] { window.MoveTo(20, 20); }, { "over pressed" } },
        // Leave, capture loss and the flag itself: one answer, after all of them.
        { "disabled under the held press", [&] { a->SetEnabled(false); }, { "- disabled" } },
        { "the release elsewhere", [&] { window.Release(150, 80); }, {} },
        { "enabled away from the pointer", [&] { a->SetEnabled(true); }, { "-" } },
        { "hidden", [&] { a->SetVisible(false); }, { "- hidden" } },
        { "shown under the pointer",
            [&] {
                // Moving over the hidden button must give no answer; the single expected one comes
                // from showing it.
                window.MoveTo(20, 20);
                a->SetVisible(true);
            },
            { "over" } },
        { "stays pressed from code",
            [&] {
                // Only the press is expected to answer, not the switch to StaysPressed. That
                // switch also keeps the button pressed in the next case, where it moves to x 100
                // while the pointer stays at (20, 20).
                a->SetStaysPressed(true);
                a->SetIsPressed(true);
            },
            { "over pressed" } },
        { "moved away from the still pointer", [&] { a->SetBounds(100, 50, 40, 20); }, { "pressed" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Writer);
        a->Answers.clear();
        told.clear();
        c.Change();
        // A copy, as the table is const; the short form "pressed" in the last case is expanded to
        // the recorded "- pressed".
        std::vector<std::string> expected = c.Answers;
        for (std::string& answer : expected)
            if (answer == "pressed")
                answer = "- pressed";
        EXPECT_EQ(a->Answers, expected);
        // A name that was never told reads as 0, which matches the empty list of the release
        // elsewhere.
        EXPECT_EQ(told["A"], static_cast<int>(expected.size()));
    }
}

TEST_F(StateChange, ObserversHearOfControlsThatLeaveTheForm)
{
    std::vector<std::string> seen;
    // Changes to a control that is still on the form match neither branch and are not recorded.
    const int key = form.AddStateObserver([&](TControl& control) {
        if (control.ComponentState().Contains(TComponentStateFlag::csDestroying))
            seen.push_back(control.Name() + " destroyed");
        else if (control.Root() != &form)
            seen.push_back(control.Name() + " taken off");
    });
    auto* b = AddButton(form, log, "B", 100, 10);
    b->SetParent(nullptr);
    // B is already off the form, so deleting it must add no second entry.
    delete b;
    delete a;
    EXPECT_EQ(seen, (std::vector<std::string> { "B taken off", "A destroyed" }));
    // The observer refers to the local list, and the fixture's form outlives this test body, so it
    // is removed here.
    form.RemoveStateObserver(key);
}

TEST_F(StateChange, ObserversMayAddAndRemoveObserversWhileTheyAreTold)
{
    int second = 0, added = 0;
    int secondKey = 0;
    const int first = form.AddStateObserver([&](TControl&) {
        // The key is captured by reference and read when the observer runs, by which time the
        // registration below has filled it in.
        form.RemoveStateObserver(secondKey);
        static_cast<void>(form.AddStateObserver([&](TControl&) { ++added; }));
    });
    secondKey = form.AddStateObserver([&](TControl&) { ++second; });
    a->SetEnabled(false);
    EXPECT_EQ(second, 0); // removed before its turn
    EXPECT_EQ(added, 0); // added during the change: from the next one on
    // Stops further counters from being added, so the next change reaches exactly the one added
    // during the first.
    form.RemoveStateObserver(first);
    a->SetEnabled(true);
    EXPECT_EQ(added, 1);
}

TEST_F(StateChange, AnAnswerThatKeepsChangingTheStateCannotHangTheForm)
{
    // A button that runs away from the pointer when entered, and back when left.
    class TRunaway : public TRecordingButton {
    public:
        using TRecordingButton::TRecordingButton;

    protected:
        void DoStateChanged() override
        {
            TRecordingButton::DoStateChanged();
            // With the pointer at (20, 60) neither place is stable: at x 10 the button is under
            // the pointer and moves off, at x 100 it is not and moves back.
            SetBounds(IsMouseOver() ? 100 : 10, 50, 40, 20);
        }
    };
    auto* runaway = new TRunaway(&form, log);
    runaway->SetParent(&form);
    runaway->SetBounds(10, 50, 40, 20);
    window.MoveTo(20, 60); // returns: the rest waits for the next event
    // Outside both places, so the button ends up not hovered wherever the previous event left it.
    window.MoveTo(190, 95);
    EXPECT_FALSE(runaway->IsMouseOver());
}

} // namespace
} // namespace Lumento::Testing
