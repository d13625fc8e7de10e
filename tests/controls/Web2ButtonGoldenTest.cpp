// SPDX-License-Identifier: MIT
// The faces as the screen gets them, against reference pictures in golden/. Run with
// LUMENTO_UPDATE_GOLDENS=1 to write the references anew.
#include <gtest/gtest.h>

#include <string>

#include "ButtonProbes.h"
#include "lumento/Lumento.Helpers.h"
#include "support/GoldenImage.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

void ExpectFaceMatches(const TBitmap& face, const std::string& name)
{
    SCOPED_TRACE(name);
    TBitmap shown;
    CopyBitmapContent(shown, face);
    ExpectMatchesGolden(shown, std::string(LUMENTO_TEST_DATA) + "/golden/" + name + ".png", 8, 0.5);
}

} // namespace

TEST(Web2ButtonGolden, NormalOverAndDownFaces)
{
    TOpenWeb2Button button(nullptr);
    button.SetSize(121, 33);
    ExpectFaceMatches(*button.FButton, "web2button-normal");
    ExpectFaceMatches(*button.FButtonOver, "web2button-over");
    ExpectFaceMatches(*button.FButtonDown, "web2button-down");
}

TEST(Web2ButtonGolden, TabButtonAtEachPosition)
{
    const struct {
        TSide Position;
        const char* Name;
    } positions[] = { { TSide::sdTop, "top" }, { TSide::sdLeft, "left" }, { TSide::sdBottom, "bottom" },
        { TSide::sdRight, "right" } };
    for (const auto& p : positions) {
        TOpenWeb2TabButton tab(nullptr);
        tab.BeginFacesUpdate();
        tab.SetSize(125, 30);
        tab.SetTabPosition(p.Position);
        tab.EndFacesUpdate();
        ExpectFaceMatches(*tab.FButton, std::string("web2tabbutton-") + p.Name + "-normal");
        ExpectFaceMatches(*tab.FButtonDown, std::string("web2tabbutton-") + p.Name + "-down");
    }
}
