// SPDX-License-Identifier: MIT
// Buttons of one look share their faces: the pixels are those each would paint alone.
#include <gtest/gtest.h>

#include <stdexcept>

#include "ButtonProbes.h"
#include "lumento/platform/graphics/GraphicsSettings.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

// The picture the button's style image shows.
TBitmap& ShownPicture(TControl& button)
{
    for (TControl* control = &button; control->ChildrenCount() > 0;) {
        control = control->Children(0);
        if (auto* image = dynamic_cast<TImage*>(control))
            return image->Bitmap();
    }
    throw std::logic_error("the button has no style image");
}

TEST(Web2ButtonSharedFaces, EqualButtonsShareOnePictureAndOthersPaintTheirOwn)
{
    // Assigned, the image shows the held face itself, so that sharing shows in the surfaces.
    const bool saved = GlobalCopyBitmapsThroughPng;
    GlobalCopyBitmapsThroughPng = false;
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

    EXPECT_EQ(ShownPicture(*first).Surface(), ShownPicture(*equal).Surface());
    EXPECT_NE(ShownPicture(*first).Surface(), ShownPicture(*other).Surface());
    EXPECT_NE(ShownPicture(*first).Surface(), open->FButton->Surface());
    EXPECT_TRUE(SamePixels(ShownPicture(*first), *open->FButton));

    // A new colour for one of them leaves the other's face as it was.
    equal->SetColor(0xFF7FE0F8);
    form.PaintAll();
    EXPECT_TRUE(SamePixels(ShownPicture(*first), *open->FButton));
    EXPECT_TRUE(SamePixels(ShownPicture(*equal), ShownPicture(*other)));
    GlobalCopyBitmapsThroughPng = saved;
}

} // namespace
