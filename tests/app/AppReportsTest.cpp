// SPDX-License-Identifier: MIT
// The application's reports, seen from outside: a fixture program is run in each mode
// with SDL's headless driver (no message box can show there, so standard error
// carries every report).
#include <gtest/gtest.h>

#include <filesystem>

#include "../tools/ToolTestSupport.h"
#include "lumento/platform/app/LeakReport.h"

using namespace Lumento;

namespace {

// Runs the fixture program once per mode and judges it by its exit status, standard output and
// standard error. RunFixture adds the sanitizer options to the environment a test hands it and
// passes the mode as the program's argument; the test then searches the streams captured in
// TProcessResult. Only the first test needs no process: it calls LeakReportText directly and pins
// the exact text that the leak mode is later searched for.
const std::string Fixture = LUMENTO_APP_FIXTURE;

TProcessResult RunFixture(const std::string& mode, std::vector<std::string> environment,
    const std::filesystem::path& folder = std::filesystem::temp_directory_path())
{
    // The leak mode leaves objects alive on purpose, so the sanitizer's own leak check is off
    // there; its report would spoil the expected exit status of 0. In the other modes the check
    // stays on. The vector is taken by value, so the shared Headless list is not changed.
    environment.push_back(
        "ASAN_OPTIONS=halt_on_error=1:detect_leaks=" + std::string(mode == "leak" ? "0" : "1"));
    return RunProcess(Fixture, { mode }, folder, environment);
}

const std::vector<std::string> Headless = { "SDL_VIDEODRIVER=offscreen", "DISPLAY=", "WAYLAND_DISPLAY=" };

TEST(LeakReportText, ListsClassesWithCountsAndIsEmptyWhenNothingIsLeft)
{
    EXPECT_EQ(LeakReportText({}), "");
    // The text keeps the order given, puts a blank line after the heading and ends without a line
    // break.
    EXPECT_EQ(LeakReportText({ { "TBitmap", 2 }, { "TComponent", 1 } }),
        "An unexpected memory leak has occurred. The objects still alive are:\n\nTBitmap x 2\nTComponent x "
        "1");
}

TEST(LeakReport, NamesWhatAProgramLeftAlive)
{
    const TProcessResult result = RunFixture("leak", Headless);
    EXPECT_EQ(result.ExitStatus, 0);
    // Title and message are searched as one string, which proves that the title stands directly
    // before the message.
    EXPECT_NE(result.Errors.find("Unexpected Memory Leak\nAn unexpected memory leak has occurred. "),
        std::string::npos)
        << result.Errors;
    EXPECT_NE(result.Errors.find("TBitmap x 2"), std::string::npos) << result.Errors;
    EXPECT_NE(result.Errors.find("TComponent x 1"), std::string::npos) << result.Errors;
    // Their canvases were never made, and the application itself was freed.
    EXPECT_EQ(result.Errors.find("TApplication"), std::string::npos) << result.Errors;
}

TEST(Application, ReportsAnErrorInAnEventAndGoesOnUntilClosed)
{
    const TProcessResult result = RunFixture("run", Headless);
    EXPECT_EQ(result.ExitStatus, 0) << result.Errors;
    EXPECT_NE(result.Output.find("form variable set in the constructor"), std::string::npos) << result.Output;
    EXPECT_NE(result.Output.find("run returned"), std::string::npos) << result.Output;
    // The event's error is titled with the program's name, unlike the last-chance report of the
    // startup test.
    EXPECT_NE(result.Errors.find("lumento-app-fixture\nThe failing control was clicked."), std::string::npos)
        << result.Errors;
    EXPECT_EQ(result.Errors.find("memory leak"), std::string::npos) << result.Errors;
}

TEST(Application, ErrorWhileBuildingTheFormEndsTheProgramWithTheLastChanceReport)
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const TProcessResult result = RunFixture("startup-error", Headless, folder);
    EXPECT_EQ(result.ExitStatus, 1) << result.Errors;
    const std::string header = "Application Error\nException EFOpenError in module lumento-app-fixture at 0x";
    const std::size_t at = result.Errors.find(header);
    // Both finds are asserted because their results serve as offsets below; npos would wrap when
    // added to.
    ASSERT_NE(at, std::string::npos) << result.Errors;
    const std::size_t message = result.Errors.find(".\n", at + header.size());
    ASSERT_NE(message, std::string::npos) << result.Errors;
    // The text between the header's "0x" and the next ".\n" is the address, so no character
    // outside lower-case hex may occur in it.
    EXPECT_EQ(result.Errors.substr(at + header.size(), message - at - header.size())
                  .find_first_not_of("0123456789abcdef"),
        std::string::npos)
        << "an address follows the module";
    // The message starts two characters on, past the full stop and line break, and runs to the end
    // of its line. The path is built from the folder the fixture ran in.
    EXPECT_EQ(result.Errors.substr(message + 2, result.Errors.find('\n', message + 2) - message - 2),
        "Cannot open file \"" + (folder / "missing-picture.jpg").string() + "\". No such file or directory");
    EXPECT_EQ(result.Output.find("run returned"), std::string::npos) << result.Output;
    // The half-built form is gone and the normal shutdown ran; nothing leaked.
    EXPECT_NE(result.Output.find("shutdown ran; form variable null"), std::string::npos) << result.Output;
    EXPECT_EQ(result.Errors.find("memory leak"), std::string::npos) << result.Errors;
}

TEST(Application, WithoutADisplayFailsAtOnceWithAClearMessage)
{
    // No display named, and one named that nothing answers on (the forms are built while
    // SDL connects only once a display has answered).
    for (const char* display : { "DISPLAY=", "DISPLAY=:4093" }) {
        SCOPED_TRACE(display);
        const TProcessResult result
            = RunFixture("run", { "SDL_VIDEODRIVER=", display, "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR=" });
        EXPECT_EQ(result.ExitStatus, 1);
        // A search with rfind from position 0 can match only at the very start of the text.
        EXPECT_EQ(result.Errors.rfind("Application Error\n", 0), 0u) << "nothing before our report:\n"
                                                                     << result.Errors;
        EXPECT_NE(result.Errors.find("Cannot open a window: no display is available"), std::string::npos)
            << result.Errors;
        EXPECT_NE(result.Errors.find("xvfb-run"), std::string::npos) << result.Errors;
        EXPECT_EQ(result.Output.find("in the constructor"), std::string::npos)
            << "no form is built without a display";
    }
}

} // namespace
