// SPDX-License-Identifier: MIT
// lumento-faces as a user runs it: the files it writes, and the exit status, message and
// empty folder of each kind of bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "lumento/Version.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "tests/tools/ToolTestSupport.h"

namespace Lumento {
namespace {

// Runs the lumento-faces program as a separate process and judges it from outside, by its exit
// status, its output streams and the files it leaves. Tests that write files name them relative to
// a fresh temporary folder, which RunProcess gets as the place to run in, so the folder's listing
// shows exactly what the tool made. Successful pictures are read back for their size, while the
// bad command lines sit in a table that one parameterised test runs with the same expectations for
// every row.
const std::string FacesTool = LUMENTO_FACES_TOOL;

TEST(FacesTool, WritesTheThreeFacesUnderTheNamesLoadBitmapsReads)
{
    const TTempFolder folder;
    const TProcessResult run = RunProcess(FacesTool,
        { "--class", "TWeb2TabButton", "--width", "125", "--height", "30", "--tab-position", "left",
            "--caption", "Information", "--color", "FFE1EE66", "tab.png" },
        folder.Path());
    // A failed run stops the test here with the tool's own message; the checks below would only
    // add missing files to it.
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_EQ(run.Errors, "");
    // Entries sorts by character code, and '-' comes before '.', so the plain face is last. The
    // state suffix goes in front of the extension given on the command line.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "tab-down.png", "tab-over.png", "tab.png" }));
    for (const std::string& name : folder.Entries()) {
        TBitmap face;
        face.LoadFromFile((folder.Path() / name).string());
        EXPECT_EQ(face.Width(), 125) << name;
        EXPECT_EQ(face.Height(), 30) << name;
    }
}

TEST(FacesTool, AtAScaleWritesTheFacesInDevicePixelsUnderTheScaledNames)
{
    const TTempFolder folder;
    // The name has no extension here, and the tool adds one. No size is given either, so the
    // default of 121 by 33 units applies, which scale 2 turns into 242 by 66 device pixels.
    const TProcessResult run
        = RunProcess(FacesTool, { "--scale", "2", "--caption", "Apple", "apple" }, folder.Path());
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_EQ(folder.Entries(),
        (std::vector<std::string> { "apple-down@2x.png", "apple-over@2x.png", "apple@2x.png" }));
    for (const std::string& name : folder.Entries()) {
        TBitmap face;
        face.LoadFromFile((folder.Path() / name).string());
        EXPECT_EQ(face.Width(), 242) << name;
        EXPECT_EQ(face.Height(), 66) << name;
    }
}

TEST(FacesTool, WritesALabelledSheetOfEveryStateForEachColour)
{
    const TTempFolder folder;
    const TProcessResult one = RunProcess(FacesTool, { "--sheet", "one.png" }, folder.Path());
    const TProcessResult two = RunProcess(
        FacesTool, { "--sheet", "two.png", "--color", "FF46E5E8", "--color", "FF8631D3" }, folder.Path());
    ASSERT_EQ(one.ExitStatus, 0) << one.Errors;
    ASSERT_EQ(two.ExitStatus, 0) << two.Errors;
    TBitmap sheetOne;
    TBitmap sheetTwo;
    sheetOne.LoadFromFile((folder.Path() / "one.png").string());
    sheetTwo.LoadFromFile((folder.Path() / "two.png").string());
    // Five rows (the plain button, four tab positions) of three 33-pixel faces per colour.
    EXPECT_GT(sheetOne.Height(), 5 * 33);
    // Three faces of 121 pixels take 363; the sheet must be wider still to have room for its
    // labels.
    EXPECT_GT(sheetOne.Width(), 3 * 121);
    EXPECT_EQ(sheetTwo.Height(), sheetOne.Height());
    // A second colour adds columns and no rows: the height stays equal while the width grows by
    // more than another three faces.
    EXPECT_GT(sheetTwo.Width(), sheetOne.Width() + 3 * 121);
}

TEST(FacesTool, HelpGoesToStandardOutput)
{
    const TProcessResult run = RunProcess(FacesTool, { "--help" });
    EXPECT_EQ(run.ExitStatus, 0);
    EXPECT_NE(run.Output.find("NAME-over.png"), std::string::npos);
}

TEST(FacesTool, VersionIsThePackagesAndGoesToStandardOutput)
{
    const TProcessResult run = RunProcess(FacesTool, { "--version" });
    EXPECT_EQ(run.ExitStatus, 0);
    // Only the first line is compared, so further lines may follow it. Without a line break, find
    // gives npos and substr keeps the whole output.
    EXPECT_EQ(run.Output.substr(0, run.Output.find('\n')),
        std::string("lumento-faces (Lumento) ") + LUMENTO_VERSION_STRING);
}

// MessagePart is a fragment to be found anywhere in the error text, so a row fixes only the words
// that matter to its case.
struct TBadRun {
    std::vector<std::string> Args;
    const char* MessagePart;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of TBadRun.
// It makes a failing row show its command line instead of raw bytes.
void PrintTo(const TBadRun& run, std::ostream* out)
{
    *out << JoinArguments(run.Args);
}

class FacesToolBadInput : public testing::TestWithParam<TBadRun> { };

TEST_P(FacesToolBadInput, ExitsWithStatusTwoAClearMessageAndNothingWritten)
{
    const TTempFolder folder;
    // This plain file stands where the row "a-file/f" needs a folder, and it is the one entry that
    // must remain after each run.
    std::ofstream(folder.Path() / "a-file") << "not a folder";
    const TProcessResult run = RunProcess(FacesTool, GetParam().Args, folder.Path());
    EXPECT_EQ(run.ExitStatus, 2);
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the tool's name.
    EXPECT_EQ(run.Errors.rfind("lumento-faces: ", 0), 0u) << run.Errors;
    EXPECT_NE(run.Errors.find(GetParam().MessagePart), std::string::npos) << run.Errors;
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "a-file" }))
        << "nothing written, not even in part";
}

// In the row with three colours each option is valid alone, but together they ask for a sheet of
// at least 3 * 3 * 2048 = 18432 pixels across. In the last rows the name x stands for x.png,
// x-over.png and x-down.png, so a sheet may collide with any of the three, even when spelled
// differently, as with "./x-down.png".
INSTANTIATE_TEST_SUITE_P(Table, FacesToolBadInput,
    testing::Values(TBadRun { { "--class", "TSpeedButton", "f" }, "unknown class 'TSpeedButton'" },
        TBadRun { { "--width", "0", "f" }, "--width must be a whole number from 1 to 2048" },
        TBadRun { { "--height", "100000", "f" }, "--height must be a whole number from 1 to 2048" },
        TBadRun { { "--width", "12.5", "f" }, "--width must be a whole number" },
        TBadRun { { "--color", "red", "f" }, "eight hex digits" },
        TBadRun { { "--sheet", "s.png", "--width", "2048", "--color", "FF000000", "--color", "FFFFFFFF",
                      "--color", "FF7F7F7F" },
            "give fewer colours or a smaller size" },
        TBadRun { { "no-such-folder/f" }, "Cannot create file" },
        TBadRun { { "a-file/f" }, "Cannot create file" },
        // The faces could be written, the sheet not: neither is.
        TBadRun { { "--sheet", "no-such-folder/s.png", "f" }, "no-such-folder/s.png" },
        // Two outputs that name one file: one of them would be lost.
        TBadRun {
            { "--sheet", "x.png", "x" }, "Cannot write both \"x.png\" and \"x.png\": they name one file" },
        TBadRun { { "--sheet", "x-over.png", "x.png" }, "\"x-over.png\" and \"x-over.png\"" },
        TBadRun { { "--sheet", "./x-down.png", "x" }, "\"x-down.png\" and \"./x-down.png\"" }));

// Outputs are renamed into place: a linked folder leads two names to one file, while a
// link named as an output is replaced by the new file and loses nothing.
TEST(FacesTool, RefusesOutputsInOneFolderReachedThroughALink)
{
    const TTempFolder folder;
    // The link leads back to its own folder, so here/x.png and x.png differ as text but are one
    // file.
    std::filesystem::create_directory_symlink(".", folder.Path() / "here");
    // This link dangles until a run writes x.png, the very name the normal face takes.
    std::filesystem::create_symlink("x.png", folder.Path() / "sheet.png");
    const TProcessResult refused = RunProcess(FacesTool, { "--sheet", "here/x.png", "x" }, folder.Path());
    EXPECT_EQ(refused.ExitStatus, 2);
    EXPECT_NE(refused.Errors.find("they name one file"), std::string::npos) << refused.Errors;
    // Both links and nothing else: the collision was found before any face was put in place.
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "here", "sheet.png" }));

    const TProcessResult written = RunProcess(FacesTool, { "--sheet", "sheet.png", "x" }, folder.Path());
    EXPECT_EQ(written.ExitStatus, 0) << written.Errors;
    // is_symlink looks at the entry itself without following it. A link still here would mean the
    // sheet had not replaced it.
    EXPECT_FALSE(std::filesystem::is_symlink(folder.Path() / "sheet.png"));
    EXPECT_EQ(folder.Entries(),
        (std::vector<std::string> { "here", "sheet.png", "x-down.png", "x-over.png", "x.png" }));
}

} // namespace
} // namespace Lumento
