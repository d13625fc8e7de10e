// SPDX-License-Identifier: MIT
// An offscreen form on a running accessibility bus, read and clicked by a client in a
// process of its own: the client sees the tree that the form describes, line for line,
// and hears the state changes of its click. Needs the bus: the test command runs it
// under dbus-run-session with the bus launcher started.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TEmbeddedWindow.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/AccessibleTree.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TSpeedButton.h"
#include "lumento/platform/ui/TText.h"
#include "support/TTempFolder.h"

extern char** environ;

namespace Lumento {
namespace {

// Runs the client with its standard output in a file while this process serves the bus
// (the client's questions are answered only while it does). onReady runs once the client
// has printed "ready". Returns the client's output.
std::string RunClient(const std::vector<std::string>& arguments, const Testing::TTempFolder& folder,
    const std::function<void()>& onReady = {})
{
    std::vector<std::string> line { LUMENTO_ATSPI_PYTHON, LUMENTO_TEST_DATA "/atspi_tree_client.py" };
    line.insert(line.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (std::string& argument : line)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    const std::string output = folder.File("client.txt");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    pid_t client = 0;
    const int failed = posix_spawn(&client, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return "cannot start " + line[0];
    int status = 0;
    bool ready = !onReady;
    while (waitpid(client, &status, WNOHANG) == 0) {
        TAccessibility::ServeFor(20);
        if (!ready) {
            std::ostringstream sofar;
            sofar << std::ifstream(output).rdbuf();
            ready = sofar.str().find("ready\n") != std::string::npos;
            if (ready)
                onReady();
        }
    }
    std::ostringstream text;
    text << std::ifstream(output).rdbuf();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        text << "client failed with status " << status;
    return text.str();
}

class AccessibleOffscreen : public ::testing::Test {
protected:
    AccessibleOffscreen()
    {
        form.SetCaption("Offscreen mail");
        form.SetClientWidth(320);
        form.SetClientHeight(120);
        auto* heading = new TText(&form); // the controls are owned by the form
        heading->SetParent(&form);
        heading->SetBounds(10, 0, 300, 20);
        heading->SetText("Folders");
        auto* row = new TLayout(&form);
        row->SetParent(&form);
        row->SetBounds(0, 30, 320, 40);
        inbox = AddButton(row, "Inbox", 10, "folders");
        sent = AddButton(row, "Sent", 110, "folders");
        AddButton(&form, "Delete", 10, "")->SetEnabled(false);
        AddButton(&form, "Secret", 110, "")->SetVisible(false);
        inbox->SetIsPressed(true);
        window.Show();
    }

    TSpeedButton* AddButton(TControl* parent, const std::string& text, float x, const std::string& group)
    {
        auto* button = new TSpeedButton(&form);
        button->SetParent(parent);
        button->SetBounds(x, parent == &form ? 80 : 0, 90, 30);
        button->SetText(text);
        button->SetGroupName(group);
        return button;
    }

    TForm form { nullptr };
    TOffscreenWindow window { form };
    TSpeedButton* inbox = nullptr;
    TSpeedButton* sent = nullptr;
    Testing::TTempFolder folder;
};

TEST_F(AccessibleOffscreen, TheClientSeesTheFormsTreeAndHearsItsClick)
{
    ASSERT_TRUE(TAccessibility::BusRuns()) << "no accessibility bus on this session";
    ASSERT_TRUE(window.PublishAccessible());
    const std::string before = AccessibleTreeText(form);
    const std::string output = RunClient({ form.Caption(), "click", "Sent", "checked", "1" }, folder);

    EXPECT_TRUE(sent->IsPressed());
    EXPECT_FALSE(inbox->IsPressed());
    const std::string after = AccessibleTreeText(form);
    EXPECT_NE(before, after);
    EXPECT_EQ(output.substr(0, before.size()), before) << output;
    EXPECT_EQ(output.substr(output.size() - std::min(output.size(), after.size())), after) << output;
    for (const char* event : { "event Sent pressed 1\n", "event Sent checked 1\n" })
        EXPECT_NE(output.find(event), std::string::npos) << event << " not heard in\n" << output;
    EXPECT_NE(before.find("push button \"Delete\" [visible showing]"), std::string::npos) << before;
    EXPECT_EQ(before.find("Secret"), std::string::npos) << before;
}

TEST_F(AccessibleOffscreen, APlainButtonIsHeardPressedAndReleased)
{
    int clicks = 0;
    TSpeedButton* archive = AddButton(&form, "Archive", 210, "");
    archive->OnClick = [&clicks](TObject*) { ++clicks; };
    ASSERT_TRUE(window.PublishAccessible());
    const std::string output = RunClient({ form.Caption(), "click", "Archive", "pressed", "0" }, folder);
    EXPECT_EQ(clicks, 1);
    const std::size_t pressed = output.find("event Archive pressed 1\n");
    EXPECT_NE(pressed, std::string::npos) << output;
    EXPECT_NE(output.find("event Archive pressed 0\n", pressed), std::string::npos) << output;
}

TEST_F(AccessibleOffscreen, NamesThatAreNotUtf8ReachTheClientWithReplacementCharacters)
{
    AddButton(&form, std::string("Bad \xff\xfe name\xc3"), 210, "");
    ASSERT_TRUE(window.PublishAccessible());
    const std::string output = RunClient({ form.Caption() }, folder);
    EXPECT_NE(output.find("push button \"Bad \xEF\xBF\xBD\xEF\xBF\xBD name\xEF\xBF\xBD\" [enabled"),
        std::string::npos)
        << output;
}

TEST_F(AccessibleOffscreen, ChangesMadeByCodeReachTheClient)
{
    ASSERT_TRUE(window.PublishAccessible());
    // While the client listens: a new button, a new caption and a state.
    const std::string output = RunClient({ form.Caption(), "watch" }, folder, [this] {
        AddButton(&form, "Archive", 210, "");
        form.SetCaption("Offscreen mail (2)");
        sent->SetIsPressed(true);
        window.MoveTo(0, 0); // a turn of the loop announces what changed
    });
    const std::string heard = "ready\nadded push button \"Archive\"\n";
    EXPECT_NE(output.find(heard), std::string::npos) << output;
    const std::size_t after = output.find(heard) + heard.size();
    EXPECT_EQ(output.substr(std::min(after, output.size())), AccessibleTreeText(form)) << output;
}

// A form embedded in a caller's SDL window is published as an offscreen one is: the same
// tree, at its place in that window, and a click that acts as the mouse's.
TEST(AccessibleEmbedded, TheClientSeesTheSameTreeAtTheFormsPlaceAndClicksIt)
{
    ASSERT_TRUE(TAccessibility::BusRuns()) << "no accessibility bus on this session";
    TForm form(nullptr);
    form.SetCaption("Embedded mail");
    form.SetClientWidth(220);
    form.SetClientHeight(40);
    TSpeedButton* buttons[2] = {};
    for (int i = 0; i < 2; ++i) {
        buttons[i] = new TSpeedButton(&form); // owned by the form
        buttons[i]->SetParent(&form);
        buttons[i]->SetBounds(10 + 100 * static_cast<float>(i), 5, 90, 30);
        buttons[i]->SetText(i == 0 ? "Inbox" : "Sent");
        buttons[i]->SetGroupName("folders");
    }
    buttons[0]->SetIsPressed(true);
    TEmbeddedWindow embedded(form, TPointF { 100, 50 });
    ASSERT_TRUE(embedded.PublishAccessible());
    const std::string before = AccessibleTreeText(form, TPointF { 100, 50 });
    Testing::TTempFolder folder;
    const std::string output = RunClient({ form.Caption(), "click", "Sent", "checked", "1" }, folder);

    EXPECT_TRUE(buttons[1]->IsPressed());
    EXPECT_FALSE(buttons[0]->IsPressed());
    EXPECT_EQ(output.substr(0, before.size()), before) << output;
    EXPECT_NE(output.find("event Sent checked 1\n"), std::string::npos) << output;
}

} // namespace
} // namespace Lumento
