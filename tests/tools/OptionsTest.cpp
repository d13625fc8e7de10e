// SPDX-License-Identifier: MIT
// The two tools' command lines: what a good line gives, and a clear error for each kind
// of bad one.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/ToolTestSupport.h"
#include "tools/common/ECommandLineError.h"
#include "tools/common/TFacesOptions.h"
#include "tools/common/TViewOptions.h"

namespace Lumento {
namespace {

using TArgs = std::vector<std::string>;

// Feeds argument lists straight to ParseFacesOptions and ParseViewOptions, with no process
// started, and checks the fields that come back. Good lines are tested one behaviour at a time.
// Bad lines are rows of tables that one parameterised test runs for both parsers, calling
// whichever parser the row points to. A bad line passes only when ECommandLineError is thrown and
// its message contains the row's fragment, so a change of wording in the parsers shows up here.
// The tests share no state.
TEST(FacesOptions, DefaultsAreTheConstructorsValues)
{
    const TFacesOptions options = ParseFacesOptions({ "apple" });
    EXPECT_EQ(options.OutputBase, "apple");
    EXPECT_EQ(options.Style.Class, TFaceClass::fcButton);
    EXPECT_EQ(options.Style.Width, 121);
    EXPECT_EQ(options.Style.Height, 33);
    EXPECT_EQ(options.Style.Color, 0xFF7FE0F8u);
    EXPECT_EQ(options.Style.XRadius, 12.0f);
    EXPECT_EQ(options.Style.YRadius, 12.0f);
    EXPECT_FALSE(options.Style.Default);
    EXPECT_TRUE(options.Style.Caption.empty());
    EXPECT_TRUE(options.SheetFile.empty());
}

TEST(FacesOptions, EveryOptionReachesTheStyle)
{
    // Mixes the two ways of giving a value, "--height 30" and "--width=125". The class is given in
    // lower case and without its leading T, the colour in lower-case hex, and -2.5 must be read as
    // a value although it starts with a dash.
    const TFacesOptions options = ParseFacesOptions({ "--class", "web2tabbutton", "--width=125", "--height",
        "30", "--color", "80d946e8", "--xradius", "4", "--yradius=-2.5", "--tab-position", "sdBottom",
        "--default", "--caption", "Contact", "out/tab.PNG" });
    EXPECT_EQ(options.OutputBase, "out/tab"); // NAME.png is accepted as NAME
    EXPECT_EQ(options.Style.Class, TFaceClass::fcTabButton);
    EXPECT_EQ(options.Style.Width, 125);
    EXPECT_EQ(options.Style.Height, 30);
    EXPECT_EQ(options.Style.Color, 0x80D946E8u);
    EXPECT_EQ(options.Style.XRadius, 4.0f);
    EXPECT_EQ(options.Style.YRadius, -2.5f);
    EXPECT_EQ(options.Style.TabPosition, TSide::sdBottom);
    EXPECT_TRUE(options.Style.Default);
    EXPECT_EQ(options.Style.Caption, "Contact");
}

TEST(FacesOptions, ScaleNamesTheFilesAsLoadBitmapsLooksForThem)
{
    const struct {
        const char* Scale;
        const char* Normal;
        const char* Over;
        const char* Down;
    } cases[] = {
        { "1", "out/apple.png", "out/apple-over.png", "out/apple-down.png" },
        { "2", "out/apple@2x.png", "out/apple-over@2x.png", "out/apple-down@2x.png" },
        { "1.5", "out/apple@1.5x.png", "out/apple-over@1.5x.png", "out/apple-down@1.5x.png" },
    };
    for (const auto& c : cases) {
        // The name is given with its extension, which has to come off before the suffixes go on,
        // or the first row's hovered face would be named apple.png-over.png.
        const TFacesOptions options = ParseFacesOptions({ "--scale", c.Scale, "out/apple.png" });
        const TFaceFileNames names = FaceFileNames(options);
        EXPECT_EQ(names.Normal, c.Normal);
        EXPECT_EQ(names.Over, c.Over);
        EXPECT_EQ(names.Down, c.Down);
    }
}

TEST(FacesOptions, SheetTakesSeveralColoursAndNeedsNoName)
{
    // Repeating --color is accepted here because a sheet is asked for; the same repetition with a
    // NAME is an error row in the table below.
    const TFacesOptions options
        = ParseFacesOptions({ "--sheet", "s.png", "--color", "FF46E5E8", "--color", "FF8631D3" });
    EXPECT_TRUE(options.OutputBase.empty());
    EXPECT_EQ(options.SheetFile, "s.png");
    EXPECT_EQ(options.SheetColors, (std::vector<TAlphaColor> { 0xFF46E5E8, 0xFF8631D3 }));
    // The first colour of the list also becomes the style's colour.
    EXPECT_EQ(options.Style.Color, 0xFF46E5E8u);
}

// Drops the result. The two parsers return different types, and these wrappers give them the one
// signature that TBadLine::Parse can point to.
void ParseFaces(const TArgs& args)
{
    (void)ParseFacesOptions(args);
}
void ParseView(const TArgs& args)
{
    (void)ParseViewOptions(args);
}

// One rejected command line. The last two members default to the faces parser, so its rows give
// only the arguments and the message; rows for the viewer are built by ForView.
struct TBadLine {
    TArgs Args;
    // Looked for anywhere in the message, so a row can quote just the part that it is about.
    const char* MessagePart;
    void (*Parse)(const TArgs&) = &ParseFaces;
    const char* Tool = "faces";
};
// GoogleTest finds this overload by the argument's type and uses it to show the row; without it a
// failing row would be shown as raw bytes.
void PrintTo(const TBadLine& line, std::ostream* out)
{
    *out << line.Tool << " " << JoinArguments(line.Args);
}
TBadLine ForView(TArgs args, const char* messagePart)
{
    return { std::move(args), messagePart, &ParseView, "view" };
}

// Instantiated twice, as Faces and as View, so both tools' tables go through the same test body.
class BadOptions : public testing::TestWithParam<TBadLine> { };

TEST_P(BadOptions, RaiseACommandLineErrorThatSaysWhatIsWrong)
{
    const TBadLine& line = GetParam();
    try {
        // Reaching the next line means that the bad line was accepted. An exception of another
        // type is not caught here, and GoogleTest reports it as a failure of its own.
        line.Parse(line.Args);
        FAIL() << "no error";
    } catch (const ECommandLineError& error) {
        EXPECT_NE(std::string(error.what()).find(line.MessagePart), std::string::npos) << error.what();
    }
}

// Several rows sit just past a limit: 0 and 2049 around the range 1 to 2048, and seven hex digits
// where eight are needed. Twenty nines do not fit in 64 bits and must still give the range
// message, and 1e999 is too large for a double. "dir/.png" has no name left once the extension is
// gone. A width of 600 is allowed by itself, but at scale 4 it makes 2400 device pixels, over the
// 2048 limit.
INSTANTIATE_TEST_SUITE_P(Faces, BadOptions,
    testing::Values(TBadLine { {}, "give a NAME" }, TBadLine { { "a", "b" }, "one NAME only" },
        TBadLine { { "--class", "TButton", "a" }, "unknown class 'TButton'" },
        TBadLine { { "--colour", "FF000000", "a" }, "unknown option '--colour'" },
        TBadLine { { "-w", "3", "a" }, "unknown option '-w'" },
        TBadLine { { "--width", "0", "a" }, "--width must be a whole number from 1 to 2048, not '0'" },
        TBadLine { { "--width", "-5", "a" }, "not '-5'" },
        TBadLine { { "--height", "12.5", "a" }, "not '12.5'" },
        TBadLine { { "--height", "2049", "a" }, "not '2049'" },
        TBadLine { { "--width", "99999999999999999999", "a" }, "from 1 to 2048" },
        TBadLine { { "--width", "", "a" }, "not ''" },
        TBadLine { { "a", "--width" }, "'--width' needs a value" },
        TBadLine { { "--color", "FF7FE0F", "a" }, "eight hex digits" },
        TBadLine { { "--color", "#FF7FE0F8", "a" }, "eight hex digits" },
        TBadLine { { "--color", "FF7FE0G8", "a" }, "eight hex digits" },
        TBadLine { { "--xradius", "nan", "a" }, "--xradius must be a number" },
        TBadLine { { "--yradius", "1e999", "a" }, "--yradius must be a number" },
        TBadLine { { "--tab-position", "top", "a" }, "TWeb2TabButton only" },
        TBadLine {
            { "--class", "TWeb2TabButton", "--tab-position", "up", "a" }, "top, left, bottom or right" },
        TBadLine { { "--default=yes", "a" }, "takes no value" },
        TBadLine { { "--width", "5", "--width", "6", "a" }, "more than once" },
        TBadLine { { "--sheet", "sheet.jpg" }, "ending in .png" },
        TBadLine { { "--color", "FF000000", "--color", "FFFFFFFF", "a" }, "the faces take one --color" },
        TBadLine { { "dir/" }, "NAME must name a file" },
        TBadLine { { "dir/.png" }, "NAME must name a file" },
        TBadLine {
            { "--scale", "1.4", "a" }, "one of the scales LoadBitmaps looks for (1, 1.25, 1.5, 1.75, 2," },
        TBadLine { { "--scale", "0", "a" }, "not '0'" },
        TBadLine { { "--scale", "2", "--sheet", "s.png" }, "the --sheet is drawn at scale 1" },
        TBadLine { { "--scale", "4", "--width", "600", "a" }, "more than 2048 device pixels a side" }));

TEST(ViewOptions, FileAndEveryOption)
{
    // FILE stands between the options here, so its position must not matter.
    const TViewOptions options = ParseViewOptions(
        { "--snapshot", "out.png", "form.lfm", "--press=Contact", "--scale", "1.5", "--fill", "8000ff00" });
    EXPECT_EQ(options.FormFile, "form.lfm");
    // An optional, so that no --fill at all differs from a fill whose value is 0.
    EXPECT_EQ(options.Fill, std::optional<TAlphaColor> { 0x8000FF00 });
    EXPECT_FALSE(ParseViewOptions({ "form.lfm" }).Fill.has_value());
    EXPECT_EQ(options.SnapshotFile, "out.png");
    EXPECT_EQ(options.PressName, "Contact");
    EXPECT_EQ(options.Scale, 1.5f);
    EXPECT_TRUE(options.HoverName.empty());
    // 0 cannot be mistaken for a given scale, because --scale accepts 0.5 to 8 only.
    EXPECT_EQ(ParseViewOptions({ "form.lfm" }).Scale, 0) << "no scale: the window's own";
    // Help is accepted without a FILE, whose absence is otherwise an error.
    EXPECT_TRUE(ParseViewOptions({ "-h" }).Help);
    EXPECT_TRUE(ParseViewOptions({ "form.lfm", "--accessibility-tree" }).AccessibilityTree);
    EXPECT_FALSE(options.AccessibilityTree);
}

// The values 0 and 9 lie outside the scale's range on either side, and "2x" shows that a number
// followed by other text is refused rather than cut short.
INSTANTIATE_TEST_SUITE_P(View, BadOptions,
    testing::Values(ForView({}, "give the stored-form FILE"), ForView({ "a", "b" }, "one FILE only"),
        ForView({ "f", "--snapshot", "out.bmp" }, "ending in .png"),
        ForView({ "f", "--snapshot" }, "needs a value"),
        ForView({ "f", "--hover", "" }, "--hover needs the name"),
        ForView({ "f", "--hover", "A", "--press", "B" }, "different controls"),
        ForView({ "f", "--accessibility-tree", "--snapshot", "o.png" }, "give one"),
        ForView({ "f", "--zoom", "2" }, "unknown option '--zoom'"),
        ForView({ "f", "--scale", "0" },
            "--scale must be a number of device pixels per unit from 0.5 to 8, not '0'"),
        ForView({ "f", "--scale", "2x" }, "not '2x'"), ForView({ "f", "--scale", "9" }, "not '9'"),
        ForView({ "f", "--fill", "FF00FF" }, "--fill must be eight hex digits")));

} // namespace
} // namespace Lumento
