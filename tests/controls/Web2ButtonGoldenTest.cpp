// SPDX-License-Identifier: MIT
// The glossy faces as the screen gets them, painted straight by the painter, against
// reference pictures in golden/. Run with LUMENTO_UPDATE_GOLDENS=1 to write the
// references anew.
#include <gtest/gtest.h>

#include <string>

#include "ButtonProbes.h"
#include "lumento/Lumento.Helpers.h"
#include "support/GoldenImage.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

// Compares a copy made by CopyBitmapContent rather than the painter's own bitmap, so the
// references hold the pixels as they are after that copy.
void ExpectFaceMatches(const TBitmap& face, const std::string& name)
{
    SCOPED_TRACE(name);
    TBitmap shown;
    CopyBitmapContent(shown, face);
    ExpectMatchesGolden(shown, std::string(LUMENTO_TEST_DATA) + "/golden/" + name + ".png", 8, 0.5);
}

// Name is the stem of the reference file names, so renaming a case means renaming its pictures.
// Width and Height are in units, not pixels: 121 by 33 at scale 2 gives a face of 242 by 66.
struct TGoldenCase {
    const char* Name;
    TGlossyStyle Style;
    float Width, Height;
};

// The plain button and four tab positions make five cases; with three faces at two scales that is
// 30 reference pictures.
std::vector<TGoldenCase> GoldenCases()
{
    std::vector<TGoldenCase> cases { { "web2button", TGlossyStyle {}, 121, 33 } };
    const struct {
        TSide Position;
        const char* Name;
    } positions[] = { { TSide::sdTop, "web2tabbutton-top" }, { TSide::sdLeft, "web2tabbutton-left" },
        { TSide::sdBottom, "web2tabbutton-bottom" }, { TSide::sdRight, "web2tabbutton-right" } };
    for (const auto& p : positions)
        cases.push_back({ p.Name, TabStyle(TGlossyStyle {}, p.Position), 125, 30 });
    return cases;
}

} // namespace

TEST(Web2ButtonGolden, NormalOverAndDownFacesOfTheButtonAndOfEachTabPositionAtScales1And2)
{
    for (const float scale : { 1.0f, 2.0f }) {
        // web2button-normal.png at scale 1, web2button-normal@2x.png at 2.
        const std::string suffix = scale == 1 ? "" : "@2x";
        for (const TGoldenCase& c : GoldenCases()) {
            const TGlossyFaces faces
                = TGlossyPainter(c.Style, TFaceGeometry { c.Width, c.Height, scale }).PaintFaces();
            const auto name
                = [&](const char* face) { return std::string(c.Name).append(face).append(suffix); };
            ExpectFaceMatches(*faces.Normal, name("-normal"));
            ExpectFaceMatches(*faces.Over, name("-over"));
            ExpectFaceMatches(*faces.Down, name("-down"));
        }
    }
}

// Ties the faces the controls hold to fresh painter output, so the controls need no reference
// pictures of their own.
TEST(Web2ButtonGolden, TheButtonsShowWhatThePainterPaints)
{
    TOpenWeb2Button button(nullptr);
    button.SetSize(121, 33);
    TOpenWeb2TabButton tab(nullptr);
    // Size and position change inside one faces update, which is closed before the faces are read
    // below.
    tab.BeginFacesUpdate();
    tab.SetSize(125, 30);
    tab.SetTabPosition(TSide::sdBottom);
    tab.EndFacesUpdate();
    const struct {
        const char* Name;
        // Each row sets exactly one of Button and Tab; the lookups below fall back to Tab when
        // Button is null, so a row with neither would dereference null.
        TOpenWeb2Button* Button;
        TOpenWeb2TabButton* Tab;
        TGlossyStyle Style;
        float Width, Height;
    } cases[] = {
        { "button", &button, nullptr, TGlossyStyle {}, 121, 33 },
        { "bottom tab", nullptr, &tab, TabStyle(TGlossyStyle {}, TSide::sdBottom), 125, 30 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        // The style, size and position in a row must repeat what was set on its control above.
        // AsHeld is applied to the painted faces before they are compared with the held ones.
        const TGlossyFaces painted
            = AsHeld(TGlossyPainter(c.Style, TFaceGeometry { c.Width, c.Height, 1 }).PaintFaces());
        TBitmap* normal = c.Button != nullptr ? c.Button->FButton.get() : c.Tab->FButton.get();
        TBitmap* over = c.Button != nullptr ? c.Button->FButtonOver.get() : c.Tab->FButtonOver.get();
        TBitmap* down = c.Button != nullptr ? c.Button->FButtonDown.get() : c.Tab->FButtonDown.get();
        EXPECT_TRUE(SamePixels(*normal, *painted.Normal));
        EXPECT_TRUE(SamePixels(*over, *painted.Over));
        EXPECT_TRUE(SamePixels(*down, *painted.Down));
    }
}
