// SPDX-License-Identifier: MIT
// What reaches the form's back buffer: the shown face cut to the button's shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "ButtonProbes.h"
#include "lumento/platform/graphics/GraphicsSettings.h"
#include "lumento/platform/ui/TForm.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

constexpr TAlphaColor Dark = 0xFF202020;
constexpr TAlphaColor Light = 0xFFF0F0F0;

// Restores the copy switch after a test.
class TCopySwitch {
public:
    explicit TCopySwitch(bool throughPng)
        : FSaved(GlobalCopyBitmapsThroughPng)
    {
        GlobalCopyBitmapsThroughPng = throughPng;
    }
    ~TCopySwitch() { GlobalCopyBitmapsThroughPng = FSaved; }
    TCopySwitch(const TCopySwitch&) = delete;
    TCopySwitch& operator=(const TCopySwitch&) = delete;

private:
    bool FSaved;
};

// The face pixel over the background as a picture cut to its shape shows it: coverage
// is the alpha, and no colour byte counts for more than the alpha (the mask lowers
// the alpha and leaves the colour bytes above it).
TAlphaColor CutOver(TAlphaColor face, TAlphaColor background)
{
    const unsigned a = AlphaOf(face);
    auto channel = [&](int shift) {
        const unsigned c = std::min<unsigned>((face >> shift) & 0xFF, a);
        const unsigned b = (background >> shift) & 0xFF;
        return (c * 255 + b * (255 - a) + 127) / 255;
    };
    return MakeColor(255, static_cast<std::uint8_t>(channel(16)), static_cast<std::uint8_t>(channel(8)),
        static_cast<std::uint8_t>(channel(0)));
}

void ExpectFacesCutToTheShape(bool throughPng)
{
    const TCopySwitch copySwitch(throughPng);
    TForm form(nullptr);
    form.SetClientWidth(160);
    form.SetClientHeight(60);
    form.SetFill(Dark);
    auto* button = new TOpenWeb2Button(&form);
    button->SetParent(&form);
    button->SetBounds(10, 10, 121, 33);
    const struct {
        const char* State;
        float PointerX, PointerY;
        bool Press;
        TBitmap* Face;
    } states[] = {
        { "normal", 150, 55, false, button->FButton.get() },
        { "over", 70, 26, false, button->FButtonOver.get() },
        { "down", 70, 26, true, button->FButtonDown.get() },
    };
    form.PaintAll();
    for (const auto& s : states) {
        SCOPED_TRACE(s.State);
        form.DispatchMouseMove(s.PointerX, s.PointerY, {});
        if (s.Press)
            form.DispatchMouseDown(
                TMouseButton::mbLeft, s.PointerX, s.PointerY, TShiftState { TShiftStateFlag::ssLeft });
        form.PaintDirty();
        TBitmap& screen = form.BackBuffer();
        // Outside the rounded corner nothing at all (the mask left the light cap's
        // colour bytes there under alpha 0).
        EXPECT_EQ(PixelAt(*s.Face, 0, 0), 0u);
        EXPECT_EQ(PixelAt(screen, 10, 10), Dark);
        EXPECT_EQ(PixelAt(screen, 130, 42), Dark);
        int worst = 0;
        for (int y = 0; y < 33; ++y)
            for (int x = 0; x < 121; ++x)
                worst = std::max(worst,
                    ChannelDistance(PixelAt(screen, 10 + x, 10 + y), CutOver(PixelAt(*s.Face, x, y), Dark)));
        EXPECT_LE(worst, 2);
    }
    form.DispatchMouseUp(TMouseButton::mbLeft, 70, 26, {});
}

} // namespace

TEST(Web2ButtonOnScreen, ShownFaceIsCutToTheShapeOverADarkBackground)
{
    ExpectFacesCutToTheShape(true);
}

// With the copy switch off the face is assigned, its colour bytes capped at its alpha
// as the PNG round trip caps them.
TEST(Web2ButtonOnScreen, AssignedFaceIsCutToTheShapeOverADarkBackground)
{
    ExpectFacesCutToTheShape(false);
}

namespace {

enum class TShown { Normal, Over, Down };

// What the form shows of a button (or of a tab at a position) in a state over a fill,
// with the copy switch as given.
std::vector<TAlphaColor> ButtonOnScreen(
    bool throughPng, TAlphaColor fill, std::optional<TSide> tabPosition, TShown state)
{
    const TCopySwitch copySwitch(throughPng);
    TForm form(nullptr);
    form.SetClientWidth(141);
    form.SetClientHeight(53);
    form.SetFill(fill);
    TWeb2Button* button = nullptr;
    if (tabPosition) {
        auto* tab = new TWeb2TabButton(&form);
        tab->SetTabPosition(*tabPosition);
        button = tab;
    } else {
        button = new TWeb2Button(&form);
    }
    button->SetParent(&form);
    button->SetBounds(10, 10, 121, 33);
    form.PaintAll();
    if (state != TShown::Normal)
        form.DispatchMouseMove(70, 26, {});
    if (state == TShown::Down)
        form.DispatchMouseDown(TMouseButton::mbLeft, 70, 26, TShiftState { TShiftStateFlag::ssLeft });
    form.PaintDirty();
    return AllPixels(form.BackBuffer());
}

} // namespace

TEST(Web2ButtonOnScreen, WhatShowsDoesNotDependOnTheCopySwitch)
{
    const std::optional<TSide> shapes[]
        = { std::nullopt, TSide::sdTop, TSide::sdLeft, TSide::sdBottom, TSide::sdRight };
    const char* shapeNames[] = { "button", "top tab", "left tab", "bottom tab", "right tab" };
    const struct {
        const char* Name;
        TShown State;
    } states[] = { { "normal", TShown::Normal }, { "over", TShown::Over }, { "down", TShown::Down } };
    for (std::size_t shape = 0; shape < std::size(shapes); ++shape) {
        for (const TAlphaColor fill : { Dark, Light }) {
            for (const auto& state : states) {
                SCOPED_TRACE(
                    testing::Message() << shapeNames[shape] << ", " << state.Name << " over " << Argb(fill));
                const std::vector<TAlphaColor> png = ButtonOnScreen(true, fill, shapes[shape], state.State);
                const std::vector<TAlphaColor> assigned
                    = ButtonOnScreen(false, fill, shapes[shape], state.State);
                ASSERT_EQ(png.size(), assigned.size());
                int worst = 0;
                std::size_t where = 0;
                for (std::size_t i = 0; i < png.size(); ++i) {
                    if (const int distance = ChannelDistance(png[i], assigned[i]); distance > worst) {
                        worst = distance;
                        where = i;
                    }
                }
                EXPECT_LE(worst, 2) << "at x " << where % 141 << ", y " << where / 141 << ": "
                                    << Argb(png[where]) << " through PNG, " << Argb(assigned[where])
                                    << " assigned";
            }
        }
    }
}
