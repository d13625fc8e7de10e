// SPDX-License-Identifier: MIT
// A state change shows the face and caption from a picture composed at an earlier paint.
// Whatever else shapes them drops the picture: after each change the screen is what a
// button made afresh in that state shows.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ButtonProbes.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TText.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

struct TScene {
    std::unique_ptr<TForm> Form = std::make_unique<TForm>(nullptr);
    TWeb2Button* Button = nullptr;
};

TScene MakeScene()
{
    TScene scene;
    scene.Form->SetClientWidth(200);
    scene.Form->SetClientHeight(60);
    scene.Form->SetFill(0xFF204060);
    scene.Button = new TWeb2Button(scene.Form.get());
    scene.Button->SetParent(scene.Form.get());
    scene.Button->SetBounds(20, 10, 121, 33);
    scene.Button->SetText("Apple");
    scene.Form->PaintAll();
    return scene;
}

void Hover(TScene& scene, bool inside)
{
    scene.Form->DispatchMouseMove(inside ? 80.0f : 190.0f, inside ? 25.0f : 55.0f, {});
    (void)scene.Form->PaintDirty();
}

std::vector<TAlphaColor> Screen(TScene& scene)
{
    return AllPixels(scene.Form->BackBuffer());
}

TEST(Web2ButtonComposedPicture, TheScreenFollowsEveryChangeThatShapesFaceOrCaption)
{
    using TChange = std::function<void(TWeb2Button&)>;
    const std::pair<const char*, TChange> changes[] = {
        { "caption", [](TWeb2Button& b) { b.SetText("Pear"); } },
        { "font size", [](TWeb2Button& b) { b.Font().SetSize(15); } },
        { "font colour", [](TWeb2Button& b) { b.SetFontColor(0xFFFF0000); } },
        { "colour", [](TWeb2Button& b) { b.SetColor(0xFF46E5E8); } },
        { "radius", [](TWeb2Button& b) { b.SetXRadius(3); } },
        { "text margin", [](TWeb2Button& b) { b.TextMargin().SetLeft(6); } },
    };
    for (const auto& [name, change] : changes)
        for (const bool hovered : { false, true }) {
            SCOPED_TRACE(std::string(name) + (hovered ? ", hovered" : ""));
            // Both states painted once, so that a picture of each is held.
            TScene used = MakeScene();
            Hover(used, true);
            Hover(used, false);
            Hover(used, hovered);
            change(*used.Button);
            (void)used.Form->PaintDirty();
            Hover(used, !hovered);
            Hover(used, hovered);

            TScene fresh = MakeScene();
            change(*fresh.Button);
            fresh.Form->PaintAll();
            Hover(fresh, hovered);
            fresh.Form->PaintAll();
            EXPECT_EQ(Screen(used), Screen(fresh));
        }
}

TEST(Web2ButtonComposedPicture, HoverGoingOnAndOffShowsTheSameTwoScreens)
{
    // A caption wider than the button reaches out of it: no picture, the parts are painted.
    for (const char* caption : { "Apple", "A caption far wider than the button" }) {
        SCOPED_TRACE(caption);
        TScene scene = MakeScene();
        scene.Button->SetText(caption);
        scene.Form->PaintAll();
        const std::vector<TAlphaColor> normal = Screen(scene);
        Hover(scene, true);
        scene.Form->PaintAll();
        const std::vector<TAlphaColor> over = Screen(scene);
        EXPECT_NE(normal, over);
        for (int i = 0; i < 3; ++i) {
            Hover(scene, false);
            EXPECT_EQ(Screen(scene), normal);
            Hover(scene, true);
            EXPECT_EQ(Screen(scene), over);
        }
    }
}

// The form does not fill what a shown picture covers with opaque pixels: whatever was in
// the back buffer there (here: red) never shows, in any case where the button can or
// cannot promise that cover.
TEST(Web2ButtonComposedPicture, WhatThePictureCoversShowsNothingOfWhatWasThere)
{
    using TSetUp = std::function<void(TScene&)>;
    const std::pair<const char*, TSetUp> cases[] = {
        { "plain", [](TScene&) {} },
        { "translucent", [](TScene& s) { s.Button->SetOpacity(0.6f); } },
        { "disabled", [](TScene& s) { s.Button->SetEnabled(false); } },
        { "half a pixel across", [](TScene& s) { s.Button->SetBounds(20.5f, 10, 121, 33); } },
        { "at scale 1.5", [](TScene& s) { s.Form->SetDisplayScale(1.5f); } },
        { "at scale 2", [](TScene& s) { s.Form->SetDisplayScale(2); } },
        { "caption wider than the button",
            [](TScene& s) { s.Button->SetText("A caption far wider than the button"); } },
    };
    for (const auto& [name, setUp] : cases)
        for (const bool hovered : { false, true }) {
            SCOPED_TRACE(std::string(name) + (hovered ? ", hovered" : ""));
            TScene used = MakeScene();
            setUp(used);
            used.Form->PaintAll();
            Hover(used, true);
            Hover(used, false);
            Hover(used, hovered);
            TBitmap& screen = used.Form->BackBuffer();
            SetAllPixels(screen, std::vector<TAlphaColor>(AllPixels(screen).size(), 0xFFFF0000));
            used.Form->PaintAll();

            TScene fresh = MakeScene();
            setUp(fresh);
            Hover(fresh, hovered);
            fresh.Form->PaintAll();
            EXPECT_EQ(Screen(used), Screen(fresh));
        }
}

} // namespace
