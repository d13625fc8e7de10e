// SPDX-License-Identifier: MIT
// The demo's own form, exported to a file by the stored-form writer, looks the same in
// lumento-view as the demo's code shows it, in the states a snapshot can ask for.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "TForm2.h"
#include "lumento/platform/app/FormResources.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TFormWriter.h"
#include "support/GoldenImage.h"
#include "support/PinnedFonts.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/common/PlacePointer.h"
#include "tools/common/TViewedForm.h"

namespace Lumento {
namespace {

const std::string ViewTool = LUMENTO_VIEW_TOOL;

// Runs the test body in another current folder, as the demo expects its picture there.
class TCurrentFolder {
public:
    explicit TCurrentFolder(const std::filesystem::path& folder)
        : FPrevious(std::filesystem::current_path())
    {
        std::filesystem::current_path(folder);
    }
    ~TCurrentFolder() { std::filesystem::current_path(FPrevious); }
    TCurrentFolder(const TCurrentFolder&) = delete;
    TCurrentFolder& operator=(const TCurrentFolder&) = delete;

private:
    std::filesystem::path FPrevious;
};

struct TViewState {
    const char* Option; // "" for none
    const char* Control;
};
void PrintTo(const TViewState& state, std::ostream* out)
{
    *out << (*state.Option == '\0' ? "at rest" : std::string(state.Option) + " " + state.Control);
}

class DemoFormInViewer : public testing::TestWithParam<TViewState> {
protected:
    void SetUp() override { Testing::PinFonts(); }
};

TEST_P(DemoFormInViewer, LooksAsTheDemoShowsIt)
{
    const TTempFolder folder;
    // The background picture is put in by the demo's FormCreate, code that a stored form
    // does not carry and the viewer does not run. Where the file is no picture, the demo
    // itself shows its form without one, which makes the two comparable pixel for pixel.
    std::ofstream(folder.Path() / "chilipepper2.jpg") << "not a picture";

    const TCurrentFolder here(folder.Path());
    // Naming the unit's global links the unit, whose initialisation registers TForm2 and its layout.
    ASSERT_EQ(Form2, nullptr);
    TForm2 demo(nullptr);
    const auto layout = FindFormResource(FormResourceName("TForm2"));
    ASSERT_TRUE(layout.has_value());
    TFormReader().ReadInto(demo, *layout, "TFORM2"); // the demo's own start: hooks, then FormCreate
    ASSERT_EQ(demo.Rectangle1->Fill().Kind(), TBrushKind::bkBitmap) << "FormCreate ran";
    TFormWriter().WriteFile(demo, "demo.layout");

    TOffscreenWindow window(demo);
    window.Show();
    const TViewState state = GetParam();
    // The demo's FormCreate would have given it its background, so the viewer draws it on
    // its backdrop unless told the fill: here the demo's own, to compare like with like.
    std::vector<std::string> args { "--snapshot", "viewed.png", "--fill", "FFF0F0F0", "demo.layout" };
    if (*state.Option != '\0') {
        PlacePointer(demo, state.Option == std::string("--hover") ? state.Control : "",
            state.Option == std::string("--press") ? state.Control : "");
        args.insert(args.end(), { state.Option, state.Control });
    }
    const TProcessResult run = RunProcess(ViewTool, args, folder.Path(), { "DISPLAY=", "WAYLAND_DISPLAY=" });
    ASSERT_EQ(run.ExitStatus, 0) << run.Errors;

    TBitmap viewed;
    viewed.LoadFromFile("viewed.png");
    const Testing::ImageDifference difference = Testing::CompareImages(window.Pixels(), viewed);
    EXPECT_TRUE(difference.SameSize);
    EXPECT_EQ(viewed.Width(), 597);
    EXPECT_EQ(viewed.Height(), 438);
    EXPECT_LE(difference.MaxChannel, 1) << "mean " << difference.Mean;
}

// The demo's headings are near-white, made to stand on its picture; on the backdrop
// they show, where on the form's own near-white fill they would vanish.
TEST(DemoFormInViewer, TheBackdropShowsTheNearWhiteHeadings)
{
    const TTempFolder folder;
    const auto lightest = [&](const std::vector<std::string>& options) {
        std::vector<std::string> args { "--snapshot", "viewed.png" };
        args.insert(args.end(), options.begin(), options.end());
        args.push_back(LUMENTO_DEMO_LAYOUT);
        const TProcessResult run
            = RunProcess(ViewTool, args, folder.Path(), { "DISPLAY=", "WAYLAND_DISPLAY=" });
        EXPECT_EQ(run.ExitStatus, 0) << run.Errors;
        TBitmap viewed;
        viewed.LoadFromFile((folder.Path() / "viewed.png").string());
        TBitmapMapping map(viewed, TMapAccess::maRead);
        EXPECT_EQ(map.Data().GetPixel(2, 2), options.empty() ? NeutralBackdrop : TAlphaColor { 0xFFF0F0F0 });
        // The brightest green in the first heading's box, against the fill's.
        int brightest = 0;
        for (int y = 16; y < 16 + 49; ++y)
            for (int x = 192; x < 192 + 217; ++x)
                brightest = std::max(brightest, static_cast<int>((map.Data().GetPixel(x, y) >> 8) & 0xFF));
        return brightest - static_cast<int>((map.Data().GetPixel(2, 2) >> 8) & 0xFF);
    };
    EXPECT_GT(lightest({}), 80) << "on the backdrop";
    EXPECT_LT(lightest({ "--fill", "FFF0F0F0" }), 8)
        << "on the form's own fill, as the viewer drew it before";
}

INSTANTIATE_TEST_SUITE_P(States, DemoFormInViewer,
    testing::Values(TViewState { "", "" }, TViewState { "--hover", "Web2Button4" },
        TViewState { "--press", "Contact" }, TViewState { "--press", "Web2TabButton1" }));

} // namespace
} // namespace Lumento
