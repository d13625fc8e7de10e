// SPDX-License-Identifier: MIT
// Speed buttons: the IsPressed setter, staying pressed, groups and their release,
// clicking through groups and a randomised storm of input over grouped buttons.
#include <gtest/gtest.h>

#include <random>
#include <utility>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "tests/ui/RecordingControls.h"

namespace Lumento::Testing {
namespace {

// Drives speed buttons on a form shown in an offscreen window, by setter calls and by simulated
// pointer and key input. Buttons made with AddButton belong to the form and append their hooks to
// a log the test supplies. A test either reads the button state afterwards or compares the log,
// clearing it first so that only the step under test is in it. The fixture builds the form before
// the window that refers to it, so the window is also destroyed first.
class SpeedButtons : public ::testing::Test {
protected:
    SpeedButtons()
    {
        // Click positions in the tests lie in this 300 by 200 area; the random storm also aims up
        // to 10 units outside it.
        form.SetClientWidth(300);
        form.SetClientHeight(200);
        window.Show();
    }

    TForm form { nullptr };
    TOffscreenWindow window { form };
    EventLog log;
};

TEST_F(SpeedButtons, AfterConstructionNothingIsPressedAndTheButtonCannotFocus)
{
    TSpeedButton button(nullptr);
    EXPECT_FALSE(button.CanFocus());
    EXPECT_FALSE(button.IsPressed());
    EXPECT_FALSE(button.StaysPressed());
    EXPECT_EQ(button.DefaultStyleLookupName(), "SpeedButtonstyle");
}

TEST_F(SpeedButtons, TheSetterChangesTheValueOnlyWhileStaysPressed)
{
    auto* a = AddButton(form, log, "A", 0, 0);
    // Without StaysPressed the call leaves the value false; the same call after
    // SetStaysPressed(true) takes effect.
    a->SetIsPressed(true);
    EXPECT_FALSE(a->IsPressed());
    a->SetStaysPressed(true);
    a->SetIsPressed(true);
    EXPECT_TRUE(a->IsPressed());
}

TEST_F(SpeedButtons, SwitchingStaysPressedOffReleasesThroughTheSetter)
{
    auto* a = AddButton(form, log, "A", 0, 0);
    a->SetStaysPressed(true);
    a->SetIsPressed(true);
    // Drops the entry of the press above, so the log holds just the release.
    log.clear();
    a->SetStaysPressed(false);
    EXPECT_FALSE(a->IsPressed());
    EXPECT_EQ(log, (EventLog { "A:set0" }));
}

TEST_F(SpeedButtons, ANonEmptyGroupNameSwitchesStaysPressedOn)
{
    auto* a = AddButton(form, log, "A", 0, 0);
    a->SetGroupName("");
    EXPECT_FALSE(a->StaysPressed());
    a->SetGroupName("g");
    EXPECT_TRUE(a->StaysPressed());
}

TEST_F(SpeedButtons, PressingAGroupMemberReleasesTheOthersOfTheSameFormAndGroupIgnoringCase)
{
    auto* a = AddButton(form, log, "A", 0, 0);
    auto* b = AddButton(form, log, "B", 50, 0);
    auto* other = AddButton(form, log, "Other", 100, 0);
    a->SetGroupName("Group1");
    b->SetGroupName("gROUP1");
    other->SetGroupName("group2");
    // Pressed in advance, so a release that wrongly crossed group names would show.
    other->SetIsPressed(true);
    // A button of another form with the same group name is not part of the group.
    TForm second(nullptr);
    // A log of its own keeps Elsewhere's entries out of the sequence compared below.
    EventLog secondLog;
    auto* elsewhere = AddButton(second, secondLog, "Elsewhere", 0, 0);
    elsewhere->SetGroupName("group1");
    elsewhere->SetIsPressed(true);

    a->SetIsPressed(true);
    log.clear();
    window.Click(60, 10); // presses B
    // Recording buttons log a set only after the base setter returns, so A:set0 ahead of B:set1
    // means A was released before B's own setter had finished. The enter comes first because the
    // click brings the pointer onto B.
    EXPECT_EQ(log, (EventLog { "B:enter1", "A:set0", "B:set1", "B:down1", "B:click1", "B:up1" }));
    EXPECT_FALSE(a->IsPressed());
    EXPECT_TRUE(b->IsPressed());
    EXPECT_TRUE(other->IsPressed());
    EXPECT_TRUE(elsewhere->IsPressed());
}

TEST_F(SpeedButtons, PressingAPressedGroupMemberLeavesItPressedAndAStaysPressedButtonAloneToggles)
{
    auto* grouped = AddButton(form, log, "G", 0, 0);
    grouped->SetGroupName("g");
    auto* single = AddButton(form, log, "S", 50, 0);
    single->SetStaysPressed(true);
    // The single button goes pressed, released, pressed for i = 0, 1, 2, while the grouped one
    // stays pressed throughout.
    for (int i = 0; i < 3; ++i) {
        window.Click(10, 10);
        EXPECT_TRUE(grouped->IsPressed());
        window.Click(60, 10);
        EXPECT_EQ(single->IsPressed(), i % 2 == 0);
    }
}

// A member whose release frees a later member of the group.
class TFreeingButton : public TRecordingButton {
public:
    using TRecordingButton::TRecordingButton;
    // The entry is logged before the victim goes. Victim is cleared by the exchange before the
    // delete runs, so a nested or later release finds null and deletes nothing twice.
    void SetIsPressed(bool value) override
    {
        TRecordingButton::SetIsPressed(value);
        if (!value)
            delete std::exchange(Victim, nullptr);
    }
    TComponent* Victim = nullptr;
};

TEST_F(SpeedButtons, AGroupReleaseThatFreesAnotherMemberIsSurvived)
{
    // Built by hand because AddButton makes plain recording buttons. It joins the form and the
    // group ahead of the victim, so the victim is still to come when the release reaches this
    // member.
    auto* freeing = new TFreeingButton(&form, log);
    freeing->SetName("F");
    freeing->SetParent(&form);
    auto* victim = AddButton(form, log, "V", 50, 0);
    auto* a = AddButton(form, log, "A", 100, 0);
    for (TSpeedButton* button : { static_cast<TSpeedButton*>(freeing), static_cast<TSpeedButton*>(victim),
             static_cast<TSpeedButton*>(a) })
        button->SetGroupName("g");
    freeing->SetIsPressed(true);
    // Set only once the button is pressed, so the first release to find a victim is the one caused
    // by pressing A.
    freeing->Victim = victim;
    log.clear();
    a->SetIsPressed(true);
    EXPECT_EQ(log, (EventLog { "F:set0", "A:set1" }));
    // F and A remain of the three buttons.
    EXPECT_EQ(form.ChildrenCount(), 2);
}

// Clicks through every member of each group; after each click exactly the clicked member
// of its group is pressed and the other group is unchanged.
TEST_F(SpeedButtons, ClickingThroughAGroupLeavesExactlyOneMemberPressed)
{
    std::vector<TRecordingButton*> group1, group2;
    for (int i = 0; i < 5; ++i) {
        group1.push_back(AddButton(form, log, "One" + std::to_string(i), 10 + i * 50.0f, 10));
        // Alternating case must still give a single group.
        group1.back()->SetGroupName(i % 2 == 0 ? "group1" : "GROUP1");
        group2.push_back(AddButton(form, log, "Two" + std::to_string(i), 10 + i * 50.0f, 60));
        group2.back()->SetGroupName("group2");
    }
    // Returns the indices rather than a count, so a failure shows which members were pressed.
    const auto pressed = [](const std::vector<TRecordingButton*>& group) {
        std::vector<int> indices;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (group[i]->IsPressed())
                indices.push_back(static_cast<int>(i));
        }
        return indices;
    };
    // Lands at (115, 65) on Two2, which spans x 110 to 150. Group 2 must then stay at index 2
    // during all clicks on the other row.
    window.Click(10 + 2 * 50 + 5, 65);
    // The first round starts with nothing pressed in group 1; the second starts with One4 pressed
    // and wraps round to One0.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5; ++i) {
            window.Click(10 + i * 50.0f + 5, 15);
            EXPECT_EQ(pressed(group1), std::vector<int> { i });
            EXPECT_EQ(pressed(group2), std::vector<int> { 2 });
        }
    }
}

// Thousands of pointer and key events, fixed seed: at no point is more than one member
// of a group pressed, once pressed a group always keeps one, and plain buttons are
// pressed only while the left button is held on them.
TEST_F(SpeedButtons, RandomInputStormKeepsOneMemberOfEachGroupPressed)
{
    std::vector<TRecordingButton*> groupA, groupB, plain;
    for (int i = 0; i < 4; ++i) {
        groupA.push_back(AddButton(form, log, "A" + std::to_string(i), 5 + i * 70.0f, 5, 60, 40));
        groupA.back()->SetGroupName("a");
        groupB.push_back(AddButton(form, log, "B" + std::to_string(i), 5 + i * 70.0f, 55, 60, 40));
        groupB.back()->SetGroupName(i < 2 ? "b" : "B");
        plain.push_back(AddButton(form, log, "P" + std::to_string(i), 5 + i * 70.0f, 105, 60, 40));
    }
    // Overlapping buttons put hit testing and capture to work as well.
    auto* overlap = AddButton(form, log, "X", 40, 30, 60, 40);
    overlap->SetGroupName("a");
    groupA.push_back(overlap);

    const auto countPressed = [](const std::vector<TRecordingButton*>& group) {
        return std::count_if(
            group.begin(), group.end(), [](const TSpeedButton* b) { return b->IsPressed(); });
    };
    std::mt19937 random(20261220);
    std::uniform_real_distribution<float> x(-10, 310), y(-10, 210);
    // Of the twelve equally likely values, 9 to 11 fall to the default branch, so a quarter of the
    // steps are plain moves.
    std::uniform_int_distribution<int> action(0, 11);
    bool everA = false, everB = false;
    // The test's own record of the left button. Right button events, keys and leaving the window
    // do not change it.
    bool leftHeld = false;
    const std::uint16_t keys[] = { vkReturn, vkEscape, vkTab, vkSpace, 'A' };
    for (int step = 0; step < 5000; ++step) {
        // Nothing here compares the log; clearing it keeps it from growing over the 5000 steps.
        log.clear();
        // Drawn in every step, even when the action needs no position, so the input sequence never
        // depends on how the buttons respond.
        const float px = x(random), py = y(random);
        switch (action(random)) {
        case 0:
        case 1:
            window.Press(px, py);
            leftHeld = true;
            break;
        case 2:
        case 3:
            window.Release(px, py);
            leftHeld = false;
            break;
        case 4:
            window.Click(px, py);
            leftHeld = false;
            break;
        case 5:
            window.Key(keys[step % 5]);
            break;
        case 6:
            window.Press(px, py, TMouseButton::mbRight);
            break;
        case 7:
            window.Release(px, py, TMouseButton::mbRight);
            break;
        case 8:
            window.LeaveWindow();
            break;
        default:
            window.MoveTo(px, py);
            break;
        }
        const auto a = countPressed(groupA), b = countPressed(groupB);
        // Latches at the first press in the group. Until then a count of 0 is accepted, afterwards
        // only exactly 1.
        everA = everA || a > 0;
        everB = everB || b > 0;
        ASSERT_LE(a, 1) << "step " << step;
        ASSERT_LE(b, 1) << "step " << step;
        ASSERT_TRUE(!everA || a == 1) << "step " << step;
        ASSERT_TRUE(!everB || b == 1) << "step " << step;
        for (const TRecordingButton* p : plain) {
            // One-way rule: a pressed plain button needs the held left button, the form's capture
            // and the pointer over it, but these three do not require it to be pressed.
            ASSERT_TRUE(!p->IsPressed() || (leftHeld && form.Captured() == p && p->IsMouseOver()))
                << "step " << step << " " << p->Name();
        }
        ASSERT_TRUE(form.Hovered() == nullptr || form.Hovered()->IsMouseOver()) << "step " << step;
    }
    // Without a press in each group the checks for keeping one member would have passed without
    // testing anything.
    EXPECT_TRUE(everA);
    EXPECT_TRUE(everB);
}

} // namespace
} // namespace Lumento::Testing
