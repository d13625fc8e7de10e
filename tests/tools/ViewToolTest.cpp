// SPDX-License-Identifier: MIT
// lumento-view --snapshot as a user runs it: the picture of a stored form, with a control
// hovered or pressed, and the exit status, message and absent output of bad input.
#include <gtest/gtest.h>

#include <fstream>

#include "lumento/platform/graphics/TBitmap.h"
#include "tests/tools/ToolTestSupport.h"

namespace Lumento {
namespace {

const std::string ViewTool = LUMENTO_VIEW_TOOL;

// data/sample.layout: a form of a class the viewer does not have, with a handler it
// cannot run, and one button, Go, at:
constexpr TRect GoBounds { 20, 20, 141, 53 };

class ViewSnapshot : public testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::copy_file(LUMENTO_TEST_DATA "/data/sample.layout", Folder.Path() / "sample.layout");
    }
    void Write(const std::string& name, const std::string& text) const
    {
        std::ofstream(Folder.Path() / name) << text;
    }
    [[nodiscard]] TProcessResult View(const std::vector<std::string>& args) const
    {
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

TAlphaColor PixelAt(TBitmap& bitmap, int x, int y)
{
    TBitmapMapping map(bitmap, TMapAccess::maRead);
    return map ? map.Data().GetPixel(x, y) : 0;
}

bool Inside(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

// Pixels that differ inside and outside a rectangle.
std::pair<int, int> Differences(TBitmap& a, TBitmap& b, const TRect& inside)
{
    std::pair<int, int> counts;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (PixelAt(a, x, y) != PixelAt(b, x, y))
                ++(Inside(inside, x, y) ? counts.first : counts.second);
    return counts;
}

TEST_F(ViewSnapshot, SnapshotRendersTheStoredFormWithoutADisplay)
{
    const TProcessResult run = View({ "--snapshot", "out.png", "sample.layout" });
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;
    EXPECT_EQ(Folder.Entries(), (std::vector<std::string> { "out.png", "sample.layout" }));
    const auto picture = Picture("out.png");
    ASSERT_EQ(picture->Width(), 200);
    ASSERT_EQ(picture->Height(), 80);
    EXPECT_EQ(PixelAt(*picture, 5, 5), 0xFFF0F0F0u) << "the form's fill";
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
    ASSERT_EQ(picture->Width(), 300);
    ASSERT_EQ(picture->Height(), 120);
    EXPECT_EQ(PixelAt(*picture, 5, 5), 0xFFF0F0F0u) << "the form's fill";
    // The button covers its unit rectangle times the scale.
    EXPECT_NE(PixelAt(*picture, 45, 37), 0xFFF0F0F0u);
    EXPECT_EQ(PixelAt(*picture, 25, 37), 0xFFF0F0F0u);
    EXPECT_EQ(PixelAt(*picture, 45, 85), 0xFFF0F0F0u);
}

TEST_F(ViewSnapshot, HoverAndPressChangeOnlyTheNamedControl)
{
    ASSERT_EQ(View({ "--snapshot", "plain.png", "sample.layout" }).ExitStatus, 0);
    const auto plain = Picture("plain.png");
    for (const std::string option : { "--hover", "--press" }) {
        const TProcessResult run = View({ "--snapshot", "state.png", option, "go", "sample.layout" });
        ASSERT_EQ(run.ExitStatus, 0) << option << ": " << run.Errors;
        const auto state = Picture("state.png");
        const auto [inside, outside] = Differences(*plain, *state, GoBounds);
        EXPECT_GT(inside, 121 * 33 / 2) << option;
        EXPECT_EQ(outside, 0) << option;
    }
    ASSERT_EQ(View({ "--snapshot", "hover.png", "--hover", "Go", "sample.layout" }).ExitStatus, 0);
    ASSERT_EQ(View({ "--snapshot", "press.png", "--press", "Go", "sample.layout" }).ExitStatus, 0);
    EXPECT_GT(Differences(*Picture("hover.png"), *Picture("press.png"), GoBounds).first, 0);
}

struct TBadView {
    const char* Layout; // written as bad.layout; nullptr: none
    std::vector<std::string> Args;
    const char* MessagePart;
};
void PrintTo(const TBadView& view, std::ostream* out)
{
    *out << (view.Layout != nullptr ? "bad layout: " : "") << JoinArguments(view.Args);
}

class ViewToolBadInput : public ViewSnapshot, public testing::WithParamInterface<TBadView> { };

TEST_P(ViewToolBadInput, ExitsWithStatusTwoAClearMessageAndNoPicture)
{
    if (GetParam().Layout != nullptr)
        Write("bad.layout", GetParam().Layout);
    const TProcessResult run = View(GetParam().Args);
    EXPECT_EQ(run.ExitStatus, 2);
    EXPECT_EQ(run.Errors.rfind("lumento-view: ", 0), 0u) << run.Errors;
    EXPECT_NE(run.Errors.find(GetParam().MessagePart), std::string::npos) << run.Errors;
    for (const std::string& name : Folder.Entries())
        EXPECT_TRUE(name == "sample.layout" || name == "bad.layout") << name << " left behind";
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
            "no control named 'Stop'" },
        TBadView { nullptr, { "--snapshot", "no-such-folder/o.png", "sample.layout" }, "Cannot create file" },
        TBadView { nullptr, { "--snapshot", "o.jpg", "sample.layout" }, "ending in .png" }));

} // namespace
} // namespace Lumento
