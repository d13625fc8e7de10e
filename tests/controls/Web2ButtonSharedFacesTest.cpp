// SPDX-License-Identifier: MIT
// Buttons of one look share their faces: the pixels are those each would paint alone.
#include <gtest/gtest.h>

#include "ButtonProbes.h"
#include "lumento/platform/ui/TForm.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

// The held normal face of a button of the library's own class: a member pointer taken
// through a subclass reads it on any TWeb2BaseButton.
struct TFacePeek : TWeb2Button {
    static TBitmap& NormalFace(TWeb2BaseButton& button) { return *(button.*(&TFacePeek::FButton)); }
};

TEST(Web2ButtonSharedFaces, EqualButtonsShareOnePictureAndOthersPaintTheirOwn)
{
    TForm form(nullptr);
    form.SetClientWidth(400);
    form.SetClientHeight(100);
    const auto place = [&form](TWeb2Button* button, float x, TAlphaColor color) {
        button->SetParent(&form);
        button->SetBounds(x, 10, 121, 33);
        button->SetColor(color);
        return button;
    };
    auto* first = place(new TWeb2Button(&form), 0, 0xFF46E5E8);
    auto* equal = place(new TWeb2Button(&form), 130, 0xFF46E5E8);
    auto* other = place(new TWeb2Button(&form), 260, 0xFF7FE0F8);
    // A subclass may paint differently, so it paints its own faces.
    auto* open = new TOpenWeb2Button(&form);
    place(open, 0, 0xFF46E5E8);
    form.PaintAll();

    EXPECT_EQ(TFacePeek::NormalFace(*first).Surface(), TFacePeek::NormalFace(*equal).Surface());
    EXPECT_NE(TFacePeek::NormalFace(*first).Surface(), TFacePeek::NormalFace(*other).Surface());
    EXPECT_NE(TFacePeek::NormalFace(*first).Surface(), open->FButton->Surface());
    EXPECT_TRUE(SamePixels(TFacePeek::NormalFace(*first), *open->FButton));

    // A new colour for one of them leaves the other's face as it was.
    equal->SetColor(0xFF7FE0F8);
    form.PaintAll();
    EXPECT_TRUE(SamePixels(TFacePeek::NormalFace(*first), *open->FButton));
    EXPECT_TRUE(SamePixels(TFacePeek::NormalFace(*equal), TFacePeek::NormalFace(*other)));
}

} // namespace
