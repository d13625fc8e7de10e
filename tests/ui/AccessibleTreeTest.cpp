// SPDX-License-Identifier: MIT
// What controls tell assistive technologies: roles, names and states by control and
// state, which controls the tree leaves out, and the tree's one-line-per-object text.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <ostream>
#include <string>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/AccessibleTree.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TSpeedButton.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {
namespace {

using enum TAccessibleState;

// Builds small forms in an offscreen window, changes them through the pointer and their
// properties, and checks the roles, names, states and tree text that assistive technologies would
// be given. The fixture holds a 300 by 200 form and its window; tests add their controls and then
// show the window, since nothing counts as showing before that. ButtonStates extends the fixture
// with a table in which each row acts on one button and gives the exact states expected
// afterwards.
class AccessibleTree : public ::testing::Test {
protected:
    AccessibleTree()
    {
        form.SetCaption("Mail");
        form.SetClientWidth(300);
        form.SetClientHeight(200);
    }

    // The form owns the control whatever its parent is, so the returned pointer stays good while
    // the fixture's form lives, and tests never delete it.
    template<class T>
    T* Add(TControl* parent, const std::string& text, float x, float y, float w = 60, float h = 20)
    {
        auto* control = new T(&form); // owned by the form
        control->SetParent(parent);
        control->SetBounds(x, y, w, h);
        // Decided at compile time: a type without SetText, such as a layout, can be added too, and
        // its text argument is then ignored.
        if constexpr (requires { control->SetText(text); })
            control->SetText(text);
        return control;
    }

    // Declared before the window that shows it. Members are destroyed in reverse order, so the
    // window goes while its form still exists.
    TForm form { nullptr };
    TOffscreenWindow window { form };
};

struct TStateCase {
    const char* What;
    // Runs once the window is shown, so it can use the pointer as well as the properties of the
    // button and its parent.
    std::function<void(TSpeedButton& button, TLayout& parent, TOffscreenWindow& window)> Act;
    TAccessibleRole Role;
    TAccessibleStates States;
    friend void PrintTo(const TStateCase& stateCase, std::ostream* out) { *out << stateCase.What; }
};

class ButtonStates : public AccessibleTree, public ::testing::WithParamInterface<TStateCase> { };

TEST_P(ButtonStates, FollowTheButtonsState)
{
    // A parent between the form and the button lets rows disable or hide an ancestor while the
    // button's own settings stay as they were.
    auto* parent = Add<TLayout>(&form, "", 0, 0, 300, 200);
    // Covers 10 to 70 across and 10 to 30 down, so the table's (20, 20) hits the button and (200,
    // 150) misses it.
    auto* button = Add<TSpeedButton>(parent, "Send", 10, 10);
    window.Show();
    GetParam().Act(*button, *parent, window);
    const TAccessibleDescription description = button->AccessibleDescription();
    EXPECT_EQ(description.Role, GetParam().Role);
    EXPECT_EQ(description.Name, "Send");
    // Compares the complete set, so a state too many fails as well as one missing; the tree text
    // on failure spells the states out.
    EXPECT_EQ(description.States.Bits(), GetParam().States.Bits()) << AccessibleTreeText(*button);
}

// The two rows about the parent show how states depend on ancestors. A disabled parent takes
// asEnabled from the button, while a hidden parent takes asShowing but leaves asVisible, which
// reports the button's own setting. In the "held" row asArmed comes from the pointer being over
// the button, as it does in the "hovered" row.
INSTANTIATE_TEST_SUITE_P(Cases, ButtonStates,
    testing::Values(TStateCase { "plain", [](auto&, auto&, auto&) {}, TAccessibleRole::arPushButton,
                        { asEnabled, asVisible, asShowing } },
        TStateCase { "held", [](auto&, auto&, auto& w) { w.Press(20, 20); }, TAccessibleRole::arPushButton,
            { asEnabled, asVisible, asShowing, asPressed, asArmed } },
        TStateCase { "hovered", [](auto&, auto&, auto& w) { w.MoveTo(20, 20); },
            TAccessibleRole::arPushButton, { asEnabled, asVisible, asShowing, asArmed } },
        TStateCase { "toggle", [](auto& b, auto&, auto&) { b.SetStaysPressed(true); },
            TAccessibleRole::arToggleButton, { asEnabled, asVisible, asShowing, asCheckable } },
        TStateCase { "toggled on",
            [](auto& b, auto&, auto& w) {
                b.SetStaysPressed(true);
                w.Click(20, 20);
                // Moves the pointer off, so asArmed is gone and the states left are those that the
                // toggle keeps by itself.
                w.MoveTo(200, 150);
            },
            TAccessibleRole::arToggleButton,
            { asEnabled, asVisible, asShowing, asCheckable, asPressed, asChecked } },
        TStateCase { "parent disabled",
            [](auto&, auto& p, auto& w) {
                // Hovering first makes the row check also that disabling takes asArmed away from a
                // button under the pointer.
                w.MoveTo(20, 20);
                p.SetEnabled(false);
            },
            TAccessibleRole::arPushButton, { asVisible, asShowing } },
        TStateCase { "parent hidden", [](auto&, auto& p, auto&) { p.SetVisible(false); },
            TAccessibleRole::arPushButton, { asEnabled, asVisible } },
        TStateCase { "focusable, focused",
            [](auto& b, auto&, auto&) {
                b.SetCanFocus(true);
                b.Root()->SetFocused(&b);
            },
            TAccessibleRole::arPushButton, { asEnabled, asVisible, asShowing, asFocusable, asFocused } }),
    [](const testing::TestParamInfo<TStateCase>& param) {
        // GoogleTest allows only letters, digits and underscores in these names, so "toggled on"
        // becomes "toggled_on". The cast is needed because isalnum is undefined for negative char
        // values.
        std::string name = param.param.What;
        for (char& c : name)
            c = std::isalnum(static_cast<unsigned char>(c)) != 0 ? c : '_';
        return name;
    });

TEST_F(AccessibleTree, LeavesOutWhatCarriesNothingAndWhatIsHidden)
{
    // The panel and the row inside it carry no text, so neither is listed and the button they hold
    // moves up to be a child of the form.
    auto* panel = Add<TRectangle>(&form, "", 0, 0, 300, 100);
    auto* row = Add<TLayout>(panel, "", 0, 40, 300, 40);
    auto* first = Add<TSpeedButton>(row, "First", 0, 0);
    auto* heading = Add<TText>(&form, "Heading", 0, 120);
    auto* note = Add<TText>(heading, "Note", 0, 20);
    auto* hidden = Add<TSpeedButton>(&form, "Hidden", 100, 120);
    auto* last = Add<TSpeedButton>(&form, "Last", 200, 120);
    hidden->SetVisible(false);
    window.Show();

    // The button's own style (a text inside it) stays out; the text on the label follows it.
    EXPECT_EQ(AccessibleChildren(form), (std::vector<TControl*> { first, heading, note, last }));
    EXPECT_TRUE(AccessibleChildren(*first).empty());
    // The note is a child of the heading in the form but its sibling in this tree, so the heading
    // has no children here.
    EXPECT_TRUE(AccessibleChildren(*heading).empty());
    EXPECT_TRUE(IsInAccessibleTree(form, note));
    EXPECT_FALSE(IsInAccessibleTree(form, hidden));
    EXPECT_FALSE(IsInAccessibleTree(form, row));
    // The row was never in the tree itself, yet hiding it must still take out the button inside
    // it.
    row->SetVisible(false);
    EXPECT_FALSE(IsInAccessibleTree(form, first));
}

TEST_F(AccessibleTree, TextHasOneLinePerObjectInPaintOrder)
{
    // The quotes here and the line break in the next text must come out escaped, or an object
    // would no longer keep to one readable line.
    auto* send = Add<TSpeedButton>(&form, "Send \"now\"", 10, 20, 80, 30);
    Add<TText>(&form, "Two\nlines", 10.5F, 60);
    send->SetEnabled(false);
    window.Show();
    // The second argument is where the form's corner lies, and it is added to each position: the
    // button at 10,20 is written as 110,70 and the label at 10.5,60 as 110.5,110. Sizes are not
    // moved, and a fraction is written only where there is one.
    EXPECT_EQ(AccessibleTreeText(form, { 100, 50 }),
        "frame \"Mail\" [enabled visible showing] 100,50 300x200\n"
        "  push button \"Send \\\"now\\\"\" [visible showing] 110,70 80x30\n"
        "  label \"Two\\nlines\" [enabled visible showing] 110.5,110 60x20\n");
}

TEST_F(AccessibleTree, NothingShowsBeforeTheFormIs)
{
    auto* button = Add<TSpeedButton>(&form, "Send", 10, 10);
    // The form has not been shown yet, so neither the button nor the form itself may claim
    // asShowing, whatever their own settings are.
    EXPECT_FALSE(button->AccessibleDescription().States.Contains(asShowing));
    EXPECT_FALSE(form.AccessibleDescription().States.Contains(asShowing));
    window.Show();
    EXPECT_TRUE(button->AccessibleDescription().States.Contains(asShowing));
}

} // namespace
} // namespace Lumento
