// SPDX-License-Identifier: MIT
// A form at a display scale: controls learn it, the back buffer and the dirty
// rectangles are in device pixels, layout and input stay in units.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TText.h"
#include "support/BitmapProbe.h"
#include "support/PinnedFonts.h"

namespace Lumento::Testing {
namespace {

constexpr TAlphaColor Background = 0xFFFFFFFF;
constexpr TAlphaColor Blue = 0xFF0000FF;

// Logs each DisplayScaleChanged with the scale it saw, and paints itself blue.
class TScaleProbe : public TControl {
public:
    TScaleProbe(TComponent* owner, std::vector<std::string>& log)
        : TControl(owner)
        , FLog(log)
    {
    }

protected:
    void DisplayScaleChanged() override
    {
        TControl::DisplayScaleChanged();
        FLog.push_back(Name() + "@" + std::to_string(DisplayScale()).substr(0, 4));
    }
    void Paint(TCanvas& canvas) override
    {
        canvas.Fill().SetKind(TBrushKind::bkSolid);
        canvas.Fill().SetColor(Blue);
        canvas.FillRect(LocalRect(), 0, 0, {}, 1);
    }

private:
    std::vector<std::string>& FLog;
};

TScaleProbe* AddProbe(
    TComponent* owner, TControl* parent, std::vector<std::string>& log, const std::string& name)
{
    auto* probe = new TScaleProbe(owner, log);
    probe->SetName(name);
    probe->SetParent(parent);
    return probe;
}

TEST(DisplayScaleTest, ControlsLearnTheirFormsScaleParentsFirst)
{
    std::vector<std::string> log;
    TForm form(nullptr);
    TScaleProbe* outer = AddProbe(&form, &form, log, "outer");
    AddProbe(&form, outer, log, "inner");
    TScaleProbe loose(nullptr, log);
    EXPECT_EQ(loose.DisplayScale(), 1);
    EXPECT_EQ(outer->DisplayScale(), 1);

    form.SetDisplayScale(1.5f);
    EXPECT_EQ(outer->DisplayScale(), 1.5f);
    EXPECT_EQ(log, (std::vector<std::string> { "outer@1.50", "inner@1.50" }));

    log.clear();
    form.SetDisplayScale(1.5f);
    EXPECT_TRUE(log.empty()) << "an unchanged scale tells nobody";

    // Moving onto a form of another scale is a change of scale; onto one of the same is not.
    TForm other(nullptr);
    other.SetDisplayScale(2);
    outer->SetParent(&other);
    EXPECT_EQ(log, (std::vector<std::string> { "outer@2.00", "inner@2.00" }));
    log.clear();
    TForm same(nullptr);
    same.SetDisplayScale(2);
    outer->SetParent(&same);
    EXPECT_TRUE(log.empty());
    outer->SetParent(nullptr);
    EXPECT_EQ(log, (std::vector<std::string> { "outer@1.00", "inner@1.00" }));

    for (const float bad : { 0.0f, -2.0f, std::nanf("") })
        EXPECT_THROW(form.SetDisplayScale(bad), EInvalidOperation);
    EXPECT_EQ(form.DisplayScale(), 1.5f);
}

// The window's pixels are the units times the scale; a control fills exactly the device
// pixels of its unit rectangle, and dirty rectangles come back in device pixels.
TEST(DisplayScaleTest, TheBackBufferAndDirtyRectanglesAreInDevicePixels)
{
    struct Case {
        float scale;
        int pixelWidth, pixelHeight;
    };
    for (const Case c :
        { Case { 1, 120, 80 }, Case { 1.25f, 150, 100 }, Case { 1.5f, 180, 120 }, Case { 2, 240, 160 } }) {
        SCOPED_TRACE(c.scale);
        std::vector<std::string> log;
        TForm form(nullptr);
        form.SetClientWidth(120);
        form.SetClientHeight(80);
        form.SetFill(Background);
        TScaleProbe* probe = AddProbe(&form, &form, log, "probe");
        probe->SetBounds(10, 20, 40, 16);
        TOffscreenWindow window(form);
        form.SetDisplayScale(c.scale);
        window.Show();

        EXPECT_EQ(form.ClientPixelWidth(), c.pixelWidth);
        EXPECT_EQ(form.ClientPixelHeight(), c.pixelHeight);
        TBitmap& pixels = window.Pixels();
        EXPECT_EQ(pixels.Width(), c.pixelWidth);
        EXPECT_EQ(pixels.Height(), c.pixelHeight);
        EXPECT_EQ(pixels.BitmapScale(), c.scale);
        EXPECT_EQ(window.ClientWidth(), 120) << "the window is told its size in units";

        // Edges that fall inside a device pixel cover it in part.
        const auto in = [&](float units) { return static_cast<int>(std::ceil(units * c.scale)); };
        const auto out = [&](float units) { return static_cast<int>(std::floor(units * c.scale)); };
        EXPECT_EQ(window.Pixel(in(10), in(20)), Blue);
        EXPECT_EQ(window.Pixel(out(50) - 1, out(36) - 1), Blue);
        EXPECT_EQ(window.Pixel(in(50), in(36)), Background);
        EXPECT_EQ(window.Pixel(out(10) - 1, in(20)), Background);

        probe->Repaint();
        const std::vector<TRect> painted = window.PaintPending();
        ASSERT_EQ(painted.size(), 1u);
        EXPECT_EQ(painted[0], (TRect { out(10), out(20), in(50), in(36) }));
    }
}

// Text is laid out and drawn by Pango at the device scale: at scale s it is the picture
// of the same text at s times the size on a form at scale 1, pixel for pixel; never a 1x
// picture enlarged (which would blur every stem across s pixels) nor glyphs placed on
// whole units.
TEST(DisplayScaleTest, TextIsDrawnAtTheDeviceScale)
{
    PinFonts();
    const auto render = [](float scale, float zoom) {
        TForm form(nullptr);
        form.SetClientWidth(static_cast<int>(160 * zoom));
        form.SetClientHeight(static_cast<int>(40 * zoom));
        form.SetFill(Background);
        auto* text = new TText(&form);
        text->SetParent(&form);
        text->SetBounds(0, 0, 160 * zoom, 40 * zoom);
        text->Font().SetSize(14 * zoom);
        text->SetText("Illumination 1234");
        TOffscreenWindow window(form);
        form.SetDisplayScale(scale);
        window.Show();
        return AllPixels(window.Pixels());
    };
    for (const float scale : { 1.25f, 1.5f, 2.0f }) {
        SCOPED_TRACE(scale);
        EXPECT_EQ(render(scale, 1), render(1, scale));
    }
}

// A caption in a box narrower than its one line draws beyond the box; each change must
// repaint all of it, so that the screen is what a full repaint gives.
TEST(DisplayScaleTest, TextBeyondItsBoxIsRepaintedWithIt)
{
    PinFonts();
    for (const float scale : { 1.0f, 1.25f, 1.5f, 2.0f }) {
        SCOPED_TRACE(scale);
        TForm form(nullptr);
        form.SetClientWidth(320);
        form.SetClientHeight(80);
        form.SetFill(Background);
        auto* caption = new TText(&form);
        caption->SetParent(&form);
        caption->SetBounds(140, 20, 40, 30);
        caption->SetWordWrap(false);
        caption->Font().SetSize(16);
        caption->SetText("A caption two hundred units wide, or so");
        ASSERT_GT(caption->TextSize().X, 200);
        TOffscreenWindow window(form);
        form.SetDisplayScale(scale);
        window.Show();

        const std::vector<std::function<void()>> changes = {
            [&] { caption->Position().SetY(19); }, // as a caption rises under the pointer
            [&] { caption->Position().SetY(20); },
            [&] { caption->SetColor(Blue); },
            [&] { caption->SetText("Shorter"); },
            [&] { caption->SetText("A caption two hundred units wide again"); },
            [&] { caption->SetVisible(false); },
        };
        for (std::size_t i = 0; i < changes.size(); ++i) {
            SCOPED_TRACE(i);
            changes[i]();
            const std::vector<TAlphaColor> shown = AllPixels(window.Pixels());
            form.PaintAll();
            ASSERT_EQ(shown, AllPixels(window.Pixels()));
        }
    }
}

} // namespace
} // namespace Lumento::Testing
