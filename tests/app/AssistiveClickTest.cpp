// SPDX-License-Identifier: MIT
// An assistive "click" goes through the form's pointer dispatch: groups, StaysPressed
// and OnClick as for a user's click, the pointer back where it was, and nothing done
// where a user's click could not land. With no accessibility bus nothing starts and
// nothing is printed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <ostream>
#include <string>

#include "lumento/platform/app/AssistiveClick.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TSpeedButton.h"

namespace Lumento {
namespace {

// Clicks one of two grouped buttons on an offscreen form through ClickLikePointer, then checks the
// buttons' state, the recorded clicks and the pointer's place. The constructor lays out the form
// before showing the window, and each OnClick appends to one string, so a missing, extra or
// misordered click shows up in a single comparison. The refusal tests derive from this fixture and
// spoil one condition before the same click, which is why its members are public. The bus tests
// stand apart: they set the process environment and then call TAccessibility.
class AssistiveClick : public ::testing::Test {
public:
    AssistiveClick()
    {
        form.SetClientWidth(300);
        form.SetClientHeight(100);
        // The buttons span x 10 to 100 and 110 to 200, both y 10 to 40, so the point (20, 20) used
        // by the tests lies on the first one.
        information = AddButton("Information", 10);
        contact = AddButton("Contact", 110);
        window.Show();
    }

    TSpeedButton* AddButton(const std::string& text, float x)
    {
        auto* button = new TSpeedButton(&form); // owned by the form
        button->SetParent(&form);
        button->SetBounds(x, 10, 90, 30);
        button->SetText(text);
        button->SetGroupName("tabs");
        // The text is captured by value, since the parameter is gone by the time the button is
        // clicked.
        button->OnClick = [this, text](TObject*) { clicks += text + ";"; };
        return button;
    }

    TForm form { nullptr };
    // The window is built on the form, so it is declared after it and destroyed before it.
    TOffscreenWindow window { form };
    TSpeedButton* information = nullptr;
    TSpeedButton* contact = nullptr;
    std::string clicks;
};

TEST_F(AssistiveClick, PressesInTheGroupAndRunsOnClickLikeAPointer)
{
    // The first button starts pressed, so the click must also release it as the other member of
    // the group.
    information->SetIsPressed(true);
    EXPECT_TRUE(ClickLikePointer(form, *contact));
    EXPECT_TRUE(contact->IsPressed());
    EXPECT_FALSE(information->IsPressed());
    EXPECT_EQ(clicks, "Contact;");
    // The pointer was outside the window and is again.
    EXPECT_FALSE(form.PointerInWindow());
    EXPECT_EQ(form.Hovered(), nullptr);
    EXPECT_FALSE(contact->IsMouseOver());
}

TEST_F(AssistiveClick, PutsThePointerBackWhereItWas)
{
    window.MoveTo(20, 20);
    ASSERT_EQ(form.Hovered(), information);
    EXPECT_TRUE(ClickLikePointer(form, *contact));
    EXPECT_EQ(form.Hovered(), information);
    EXPECT_TRUE(information->IsMouseOver());
    EXPECT_FALSE(contact->IsMouseOver());
    EXPECT_EQ(form.PointerPosition(), (TPointF { 20, 20 }));
}

TEST_F(AssistiveClick, APlainButtonSpringsBack)
{
    // Without a group and with StaysPressed off, nothing holds the button down after the release,
    // yet OnClick still runs once.
    contact->SetGroupName("");
    contact->SetStaysPressed(false);
    EXPECT_TRUE(ClickLikePointer(form, *contact));
    EXPECT_FALSE(contact->IsPressed());
    EXPECT_EQ(clicks, "Contact;");
}

struct TRefusal {
    const char* What;
    std::function<void(AssistiveClick& test)> Arrange;
    // GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
    // would dump the struct's bytes.
    friend void PrintTo(const TRefusal& refusal, std::ostream* out) { *out << refusal.What; }
};

// WithParamInterface is added to the fixture because TestWithParam would bring in a second Test
// base.
class AssistiveClickRefused : public AssistiveClick, public ::testing::WithParamInterface<TRefusal> { };

TEST_P(AssistiveClickRefused, WhereAUsersClickCouldNotLand)
{
    GetParam().Arrange(*this);
    EXPECT_FALSE(ClickLikePointer(form, *contact));
    EXPECT_FALSE(contact->IsPressed());
    EXPECT_EQ(clicks, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, AssistiveClickRefused,
    testing::Values(
        TRefusal { "disabled", [](AssistiveClick& fixture) { fixture.contact->SetEnabled(false); } },
        TRefusal { "hidden", [](AssistiveClick& fixture) { fixture.contact->SetVisible(false); } },
        TRefusal { "covered",
            [](AssistiveClick& fixture) {
                auto* cover = new TRectangle(&fixture.form); // owned by the form
                cover->SetParent(&fixture.form);
                // The cover spans x 100 to 300 over the form's full height, so the whole second
                // button lies beneath it.
                cover->SetBounds(100, 0, 200, 100);
            } },
        TRefusal { "during_a_press", [](AssistiveClick& fixture) { fixture.window.Press(20, 20); } },
        TRefusal { "on_another_form",
            [](AssistiveClick& fixture) {
                auto* other = new TForm(&fixture.form); // owned by the first form
                // Only the parent changes: the button leaves the form that is passed to
                // ClickLikePointer, though that form still owns it.
                fixture.contact->SetParent(other);
            } }),
    [](const testing::TestParamInfo<TRefusal>& param) { return std::string(param.param.What); });

struct TNoBus {
    const char* What;
    const char* SessionBus; // nullptr: none set
    const char* RuntimeFolder;
    const char* AtSpiBus;
    const char* NoBridge;
    friend void PrintTo(const TNoBus& noBus, std::ostream* out) { *out << noBus.What; }
};

class NoAccessibilityBus : public ::testing::TestWithParam<TNoBus> { };

// A null value removes the variable, which is different from setting it to an empty string.
void SetOrClear(const char* name, const char* value)
{
    if (value != nullptr)
        setenv(name, value, 1);
    else
        unsetenv(name);
}

TEST_P(NoAccessibilityBus, StartsNothingAndPrintsNothing)
{
    // All four variables are written for each case, because the environment belongs to the process
    // and would carry over from the case before.
    SetOrClear("DBUS_SESSION_BUS_ADDRESS", GetParam().SessionBus);
    SetOrClear("XDG_RUNTIME_DIR", GetParam().RuntimeFolder);
    SetOrClear("AT_SPI_BUS_ADDRESS", GetParam().AtSpiBus);
    SetOrClear("NO_AT_BRIDGE", GetParam().NoBridge);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(TAccessibility::BusRuns());
    EXPECT_FALSE(TAccessibility::Start());
    EXPECT_FALSE(TAccessibility::Active());
    TForm form(nullptr);
    TOffscreenWindow window(form);
    window.Show();
    // After a refused start the later calls must still return quietly: publishing reports false,
    // and both serving calls come back without printing.
    EXPECT_FALSE(window.PublishAccessible());
    TAccessibility::ServePending();
    TAccessibility::ServeFor(0);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

INSTANTIATE_TEST_SUITE_P(Cases, NoAccessibilityBus,
    testing::Values(TNoBus { "no_session_bus", nullptr, nullptr, nullptr, nullptr },
        TNoBus { "session_bus_gone", "unix:path=/nonexistent/lumento/bus", "/nonexistent", nullptr, nullptr },
        TNoBus { "no_runtime_bus", nullptr, "/nonexistent", nullptr, nullptr },
        TNoBus { "switched_off", nullptr, nullptr, "unix:path=/nonexistent/lumento/a11y", "1" }),
    [](const testing::TestParamInfo<TNoBus>& param) { return std::string(param.param.What); });

} // namespace
} // namespace Lumento
