// SPDX-License-Identifier: MIT
// A few whole pictures compared with stored references, tolerant of antialiasing.
// LUMENTO_UPDATE_GOLDENS=1 rewrites the references.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TText.h"
#include "support/GoldenImage.h"
#include "support/PinnedFonts.h"
#include "tests/helpers/PixelGrid.h"

namespace Lumento::Testing {
namespace {

// Paints a sample form offscreen and checks the result against a stored PNG, then against itself
// after piecemeal repainting, and lastly makes the comparison helper fail on purpose. In the first
// two tests BuildCard fills a form that the test owns, and a TOffscreenWindow built on that form
// shows it and hands out the pixels. PinFonts runs before any text exists.
const std::string Goldens = std::string(LUMENTO_TEST_DATA) + "/goldens/";

// A card: gradient rectangle with a rounded outline, a tiled strip, a heading and a
// wrapped, left-aligned paragraph, and a half-transparent disabled caption.
void BuildCard(TForm& form)
{
    form.SetClientWidth(180);
    form.SetClientHeight(100);
    form.SetFill(0xFFF4F4F4);
    auto* card = new TRectangle(&form);
    card->SetParent(&form);
    // Leaves 6 units free on all sides, since 6 + 168 + 6 = 180 and 6 + 88 + 6 = 100. Bounds of
    // the controls below are relative to the card.
    card->SetBounds(6, 6, 168, 88);
    card->SetXRadius(8);
    card->SetYRadius(8);
    card->Fill().SetKind(TBrushKind::bkGradient);
    card->Fill().Gradient().Color = 0xFF7FE0F8;
    card->Fill().Gradient().Color1 = 0xFF2050A0;
    card->Stroke().SetColor(0xFF102040);
    card->Stroke().SetThickness(1.5f);

    auto* strip = new TRectangle(&form);
    strip->SetParent(card);
    strip->SetBounds(8, 70, 152, 10);
    strip->Stroke().SetKind(TBrushKind::bkNone);
    // Row 0 is light, light, dark, dark, and the next row is the same shifted one pixel left. The
    // pattern has period 4 both ways, so neighbouring tiles join into unbroken diagonal bands.
    auto tile = MakeBitmap(4, 4, [](int x, int y) { return (x + y) % 4 < 2 ? 0xFFFFFFFFu : 0xFF202020u; });
    strip->Fill().Bitmap().Bitmap().Assign(tile.get());
    strip->Fill().SetKind(TBrushKind::bkBitmap);

    auto* heading = new TText(&form);
    heading->SetParent(card);
    // As wide as the card, so the default centring puts the heading in the card's middle.
    heading->SetBounds(0, 4, 168, 26);
    heading->SetText("Lumento");
    heading->Font().SetSize(18);
    heading->Font().SetStyle({ TFontStyle::fsBold });
    heading->SetColor(0xFFF4F4F4);

    auto* body = new TText(&form);
    body->SetParent(card);
    body->SetBounds(8, 30, 110, 36);
    body->SetText("Glossy buttons, drawn offscreen");
    body->Font().SetSize(11);
    body->SetHorzTextAlign(TTextAlign::taLeading);
    body->SetColor(0xFF000000);

    auto* dim = new TText(&form);
    dim->SetParent(card);
    dim->SetBounds(120, 30, 44, 36);
    dim->SetText("off");
    dim->Font().SetSize(14);
    dim->SetColor(0xFF000000);
    dim->SetOpacity(0.5f);
    dim->SetEnabled(false);
}

TEST(Goldens, Card)
{
    PinFonts();
    TForm form(nullptr);
    BuildCard(form);
    TOffscreenWindow window(form);
    window.Show();
    ExpectMatchesGolden(window.Pixels(), Goldens + "card.png", 64, 0.5);
}

TEST(Goldens, RepaintingOnePartGivesTheSamePictureAsPaintingAll)
{
    PinFonts();
    TForm form(nullptr);
    BuildCard(form);
    TOffscreenWindow window(form);
    window.Show();
    TBitmap whole;
    // The snapshot must be taken before the loop, which paints over the window's pixels.
    whole.Assign(&window.Pixels());
    // Every control repainted on its own, one pass each, over the previous picture.
    for (int i = 0; i < form.ComponentCount(); ++i) {
        // The cast holds because BuildCard gives the form only controls. Nested ones are reached
        // too, as the form owns them whatever their parent is.
        static_cast<TControl*>(form.Components(i))->Repaint();
        window.PaintPending();
    }
    const ImageDifference difference = CompareImages(whole, window.Pixels());
    // No tolerance here: a half-transparent caption blended over its old pixels, instead of over a
    // redrawn background, would come out darker.
    EXPECT_EQ(difference.MaxChannel, 0);
}

TEST(Goldens, ADifferentPictureFailsAndLeavesTheOutputAndTheDifference)
{
    TBitmap picture(8, 8);
    const std::string missing = Goldens + "never-written.png";
    // In update mode the calls below would overwrite card.png with the 8x8 picture. The variable
    // counts as set even when its value is empty.
    if (std::getenv("LUMENTO_UPDATE_GOLDENS") != nullptr)
        GTEST_SKIP() << "updating goldens";
    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(picture, missing, 0, 0), "is missing");
    EXPECT_NONFATAL_FAILURE(ExpectMatchesGolden(picture, Goldens + "card.png", 0, 0), "is 8x8");
    EXPECT_TRUE(FileExists("never-written-out.png"));
    // Both failures were provoked on purpose; their pictures are not for anyone to read.
    std::filesystem::remove("never-written-out.png");
    std::filesystem::remove("card-out.png");
}

} // namespace
} // namespace Lumento::Testing
