// SPDX-License-Identifier: MIT
// lumento-view --snapshot as a user runs it: the picture of a stored form, with a control
// hovered or pressed, and the exit status, message and absent output of bad input.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "lumento/Version.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "tests/tools/ToolTestSupport.h"

namespace Lumento {
namespace {

// Starts the viewer as a separate process in a temporary folder and judges it by its exit status,
// its messages, the files it leaves and the pixels of its PNG. The ViewSnapshot fixture puts the
// sample form in the folder, runs the tool there and loads the pictures back; PixelAt and
// Differences then look at single points or compare two pictures. A second fixture builds on it to
// run a table of bad inputs, each of which must end with status 2 and leave no picture.
const std::string ViewTool = LUMENTO_VIEW_TOOL;

// data/sample.layout: a form of a class the viewer does not have, with a handler it
// cannot run, and one button, Go, at:
constexpr TRect GoBounds { 20, 20, 141, 53 };

// GoogleTest makes a new fixture object for each test, and with it a new Folder, so tests can
// reuse names such as out.png without meeting each other's files.
class ViewSnapshot : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(LUMENTO_TEST_DATA "/data/sample.layout", Folder.Path() / "sample.layout");
    }
    // A FIFO that nothing writes to and an endless file, for the bad-input table.
    void MakeSpecialFiles() const
    {
        // An ordinary open for reading would wait here until a writer came, so the viewer has to
        // notice the case or the test would hang.
        ASSERT_EQ(::mkfifo((Folder.Path() / "fifo.layout").c_str(), 0600), 0);
        std::filesystem::create_symlink("/dev/zero", Folder.Path() / "zero.layout");
    }
    void Write(const std::string& name, const std::string& text) const
    {
        // The stream is a temporary that closes at the end of this statement, so the text is in
        // the file before the viewer starts. An existing file of that name is replaced.
        std::ofstream(Folder.Path() / name) << text;
    }
    [[nodiscard]] TProcessResult View(const std::vector<std::string>& args) const
    {
        // The empty values remove both variables from the child's environment, so the viewer finds
        // no display through them even when the tests run on a desktop.
        return RunProcess(ViewTool, args, Folder.Path(), { "DISPLAY=", "WAYLAND_DISPLAY=" });
    }
    [[nodiscard]] std::unique_ptr<TBitmap> Picture(const std::string& name) const
    {
        auto picture = std::make_unique<TBitmap>();
        picture->LoadFromFile((Folder.Path() / name).string());
        return picture;
    }
    TTempFolder Folder;
};

// A bitmap that cannot be mapped gives 0, which matches none of the opaque colours expected below.
TAlphaColor PixelAt(TBitmap& bitmap, int x, int y)
{
    TBitmapMapping map(bitmap, TMapAccess::maRead);
    return map ? map.Data().GetPixel(x, y) : 0;
}

// The right and bottom edges are outside: GoBounds covers x from 20 to 140 and y from 20 to 52,
// which is 121 by 33 pixels.
bool Inside(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Pixels that differ inside and outside a rectangle.
std::pair<int, int> Differences(TBitmap& a, TBitmap& b, const TRect& inside)
{
    // Both counts start at zero; first counts the differing pixels inside the rectangle and second
    // those outside. The loops follow the size of a, so b must be at least as large.
    std::pair<int, int> counts;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                ++(Inside(inside, x, y) ? counts.first : counts.second);
    return counts;
}

TEST(ViewTool, VersionIsThePackagesAndNeedsNoFile)
{
    const TProcessResult run = RunProcess(ViewTool, { "--version" });
    EXPECT_EQ(run.ExitStatus, 0);
    // Only the first line is compared, so more text may follow the version.
    EXPECT_EQ(run.Output.substr(0, run.Output.find('\n')),
        std::string("lumento-view (Lumento) ") + LUMENTO_VERSION_STRING);
}

TEST_F(ViewSnapshot, SnapshotRendersTheStoredFormWithoutADisplay)
{
    const TProcessResult run = View({ "--snapshot", "out.png", "sample.layout" });
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    // The exact list also shows that the viewer left no temporary file behind.
    EXPECT_EQ(Folder.Entries(), (std::vector<std::string> { "out.png", "sample.layout" }));
    const auto picture = Picture("out.png");
    ASSERT_EQ(picture->Width(), 200);
    ASSERT_EQ(picture->Height(), 80);
    EXPECT_EQ(PixelAt(*picture, 5, 5), 0xFF808080u) << "the backdrop: the form's OnCreate did not run";
    // Painted after loading: the button's face, not the fill, at its light cap.
    EXPECT_NE(PixelAt(*picture, 30, 25), 0xFFF0F0F0u);
}

TEST_F(ViewSnapshot, ScaleRendersTheSameLayoutInMorePixels)
{
    ASSERT_EQ(View({ "--snapshot", "plain.png", "sample.layout" }).ExitStatus, 0);
    const TProcessResult run
        = View({ "--snapshot", "out.png", "--scale", "1.5", "--hover", "Go", "sample.layout" });
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    const auto picture = Picture("out.png");
    // The sample's 200 by 80 units times 1.5.
    ASSERT_EQ(picture->Width(), 300);
    ASSERT_EQ(picture->Height(), 120);
    EXPECT_EQ(PixelAt(*picture, 5, 5), 0xFF808080u) << "the backdrop";
    // The button covers its unit rectangle times the scale.
    EXPECT_NE(PixelAt(*picture, 45, 37), 0xFF808080u);
    // At 1.5 the button spans 30 to 211.5 across and 30 to 79.5 down. The point x = 25 is inside
    // the unscaled rectangle but left of the scaled one, so a button left at its old place would
    // fail here; y = 85 is just below the scaled button.
    EXPECT_EQ(PixelAt(*picture, 25, 37), 0xFF808080u);
    EXPECT_EQ(PixelAt(*picture, 45, 85), 0xFF808080u);
}

TEST_F(ViewSnapshot, HoverAndPressChangeOnlyTheNamedControl)
{
    ASSERT_EQ(View({ "--snapshot", "plain.png", "sample.layout" }).ExitStatus, 0);
    const auto plain = Picture("plain.png");
    for (const std::string option : { "--hover", "--press" }) {
        // The button is called Go, so "go" also checks that names are matched without regard to
        // case.
        const TProcessResult run = View({ "--snapshot", "state.png", option, "go", "sample.layout" });
        ASSERT_EQ(run.ExitStatus, 0) << option << ": " << run.Errors;
        const auto state = Picture("state.png");
        const auto [inside, outside] = Differences(*plain, *state, GoBounds);
        // More than half of the button's 3993 pixels must change, which a thin outline or a few
        // stray pixels would not reach.
        EXPECT_GT(inside, 121 * 33 / 2) << option;
        EXPECT_EQ(outside, 0) << option;
    }
    ASSERT_EQ(View({ "--snapshot", "hover.png", "--hover", "Go", "sample.layout" }).ExitStatus, 0);
    ASSERT_EQ(View({ "--snapshot", "press.png", "--press", "Go", "sample.layout" }).ExitStatus, 0);
    // The loop above compares each state with the resting picture only and would pass if hovering
    // and pressing looked alike; this tells them apart.
    EXPECT_GT(Differences(*Picture("hover.png"), *Picture("press.png"), GoBounds).first, 0);
}

// What the form is filled with: its own fill, unless code that the viewer does not run
// would have given it its background; --fill overrides both.
TEST_F(ViewSnapshot, FormsWhoseCodeGivesTheBackgroundAreDrawnOnTheBackdrop)
{
    // The name labels a failure, the options go before the file name, and corner is the colour
    // expected at (5, 5). No layout here has a button, so that point shows the background. The
    // expected colours are the default fill FFF0F0F0, the backdrop FF808080, or the colour named
    // in the row.
    const struct {
        const char* name;
        const char* layout;
        std::vector<std::string> options;
        TAlphaColor corner;
    } rows[] = {
        { "no code", "object F: TForm\n  ClientWidth = 40\n  ClientHeight = 30\nend\n", {}, 0xFFF0F0F0 },
        { "own fill, no code",
            "object F: TForm\n  ClientWidth = 40\n  ClientHeight = 30\n  Fill.Color = xFF204060\nend\n", {},
            0xFF204060 },
        { "start-up code",
            "object F: TMyForm\n  ClientWidth = 40\n  ClientHeight = 30\n  OnCreate = FormCreate\nend\n", {},
            0xFF808080 },
        { "picture fill without its picture",
            "object F: TForm\n  ClientWidth = 40\n  ClientHeight = 30\n  Fill.Color = xFF204060\n"
            "  object R: TRectangle\n    Align = alContents\n    Fill.Kind = bkBitmap\n  end\nend\n",
            {}, 0xFF808080 },
        { "chosen fill over start-up code",
            "object F: TMyForm\n  ClientWidth = 40\n  ClientHeight = 30\n  OnCreate = FormCreate\nend\n",
            { "--fill", "FF102030" }, 0xFF102030 },
        { "chosen fill over the form's own",
            "object F: TForm\n  ClientWidth = 40\n  ClientHeight = 30\n  Fill.Color = xFF204060\nend\n",
            { "--fill", "ff0000ff" }, 0xFF0000FF },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Write("form.layout", row.layout);
        std::vector<std::string> args { "--snapshot", "out.png" };
        args.insert(args.end(), row.options.begin(), row.options.end());
        args.push_back("form.layout");
        const TProcessResult run = View(args);
        // Must stop the test on failure: out.png from the row before is still in the folder and
        // would be read in place of the missing one.
        ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
        EXPECT_EQ(PixelAt(*Picture("out.png"), 5, 5), row.corner);
    }
}

// A pipe that a program writes to is read as a file, as the shell's <(cat FILE) gives it.
TEST_F(ViewSnapshot, ReadsAPipeWithAWriter)
{
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    std::ifstream sample(Folder.Path() / "sample.layout");
    const std::string text { std::istreambuf_iterator<char>(sample), std::istreambuf_iterator<char>() };
    // The whole text is written before anything reads, so it has to fit in the pipe's buffer or
    // this call would wait forever. The write end is closed before the viewer starts; a copy left
    // open in the child would keep the viewer from ever seeing the end of the text.
    ASSERT_EQ(::write(ends[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(ends[1]);
    // The child inherits the read end under the same number, because pipe() does not mark it to be
    // closed on exec, and /dev/fd turns that number into a path.
    const TProcessResult run = View({ "--snapshot", "out.png", "/dev/fd/" + std::to_string(ends[0]) });
    ::close(ends[0]);
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_EQ(Picture("out.png")->Width(), 200);
}

// One bad input. A row that gives a Layout names bad.layout in its Args; the others name the
// sample, a special file or a file that does not exist.
struct TBadView {
    const char* Layout; // written as bad.layout; nullptr: none
    std::vector<std::string> Args;
    const char* MessagePart;
};
void PrintTo(const TBadView& view, std::ostream* out)
{
    *out << (view.Layout != nullptr ? "bad layout: " : "") << JoinArguments(view.Args);
}

// ViewSnapshot already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class ViewToolBadInput : public ViewSnapshot, public testing::WithParamInterface<TBadView> { };

TEST_P(ViewToolBadInput, ExitsWithStatusTwoAClearMessageAndNoPicture)
{
    if (GetParam().Layout != nullptr)
        Write("bad.layout", GetParam().Layout);
    // Made for every row, so the check of the folder below can use one list of permitted names.
    MakeSpecialFiles();
    const TProcessResult run = View(GetParam().Args);
    EXPECT_EQ(run.ExitStatus, 2);
    // Searching backwards from position 0 can match only at the start, so this checks that the
    // message begins with the tool's name.
    EXPECT_EQ(run.Errors.rfind("lumento-view: ", 0), 0u) << run.Errors;
    EXPECT_NE(run.Errors.find(GetParam().MessagePart), std::string::npos) << run.Errors;
    // Lists what may be there instead of looking for o.png, so a partly written or temporary file
    // under another name fails too.
    for (const std::string& name : Folder.Entries())
        EXPECT_TRUE(
            name == "sample.layout" || name == "bad.layout" || name == "fifo.layout" || name == "zero.layout")
            << name << " left behind";
}

INSTANTIATE_TEST_SUITE_P(Table, ViewToolBadInput,
    testing::Values(TBadView { "object F: TForm\n  ClientWidth = 100\n  Width = 'wide'\nend\n",
                        { "--snapshot", "o.png", "bad.layout" }, "line 3, column 3" },
        TBadView {
            "object F: TForm\n  object B: TWeb2Button\n", { "--snapshot", "o.png", "bad.layout" }, "line 3" },
        TBadView { "object F: TForm\n  object B: TFancyButton\n  end\nend\n",
            { "--snapshot", "o.png", "bad.layout" }, "line 2, column 13: unknown class TFancyButton" },
        TBadView { nullptr, { "--snapshot", "o.png", "missing.layout" }, "Cannot open file" },
        TBadView { nullptr, { "missing.layout" }, "Cannot open file" }, // before any window is asked for
        TBadView { nullptr, { "--snapshot", "o.png", "--hover", "Stop", "sample.layout" },
            "--hover: the form has no control named 'Stop'; its one control is Go" },
        TBadView {
            "object F: TForm\n  object A: TText\n  end\n  object B: TLayout\n    object C: TWeb2Button\n"
            "    end\n  end\nend\n",
            { "--snapshot", "o.png", "--press", "D", "bad.layout" },
            "--press: the form has no control named 'D'; its controls are A, B and C" },
        TBadView { nullptr, { "--snapshot", "o.png", "--fill", "grey", "sample.layout" },
            "--fill must be eight hex digits" },
        TBadView { nullptr, { "--snapshot", "o.png", "fifo.layout" },
            "It is a pipe that no program is writing to." },
        TBadView { nullptr, { "fifo.layout" }, "It is a pipe that no program is writing to." },
        TBadView { nullptr, { "--snapshot", "o.png", "zero.layout" },
            "It holds more than 16 MiB, the limit for this file." },
        TBadView { nullptr, { "--snapshot", "no-such-folder/o.png", "sample.layout" }, "Cannot create file" },
        TBadView { nullptr, { "--snapshot", "o.jpg", "sample.layout" }, "ending in .png" }));

} // namespace
} // namespace Lumento
