// SPDX-License-Identifier: MIT
// The offscreen window: what the form tells it, painting on demand, pixels and PNG
// output, and a form that goes before its window.
#include <gtest/gtest.h>

#include <filesystem>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TRectangle.h"
#include "support/GoldenImage.h"

namespace Lumento::Testing {
namespace {

// Drives a TOffscreenWindow through its form and checks what can be seen from outside: caption,
// size, dirty areas, pixels, saved PNG and the link between the two objects. A window is built on
// an existing form and reads pixels after Show. Either object may be destroyed first, and the one
// left must then report no partner.
TEST(OffscreenWindow, TakesCaptionAndClientSizeFromTheForm)
{
    TForm form(nullptr);
    form.SetCaption("Before");
    TOffscreenWindow window(form);
    EXPECT_EQ(window.Caption(), "Before");
    form.SetClientWidth(300);
    form.SetClientHeight(120);
    window.Show();
    EXPECT_TRUE(form.IsShown());
    EXPECT_EQ(window.ClientWidth(), 300);
    EXPECT_EQ(window.ClientHeight(), 120);
    form.SetCaption("After");
    EXPECT_EQ(window.Caption(), "After");
    EXPECT_EQ(window.Pixels().Width(), 300);
    EXPECT_EQ(window.Pixels().Height(), 120);
}

TEST(OffscreenWindow, WithoutAutoPaintDirtyAreasWaitForPaintPending)
{
    TForm form(nullptr);
    form.SetClientWidth(50);
    form.SetClientHeight(50);
    form.SetFill(TAlphaColors::White);
    TOffscreenWindow window(form);
    window.Show();
    auto* rectangle = new TRectangle(&form);
    rectangle->SetParent(&form);
    rectangle->SetBounds(0, 0, 10, 10);
    rectangle->Fill().SetColor(TAlphaColors::Red);
    // From here on a dirty area stays unpainted until PaintPending, which returns what it painted
    // as left, top, right, bottom and leaves nothing for a second call.
    window.SetAutoPaint(false);
    window.MoveTo(5, 5);
    EXPECT_TRUE(window.PaintPendingFlag());
    EXPECT_EQ(window.PaintPending(), (std::vector<TRect> { { 0, 0, 10, 10 } }));
    EXPECT_EQ(window.Pixel(5, 5), TAlphaColors::Red);
    // A point outside the picture reads as 0, which cannot be mistaken for the opaque white fill.
    EXPECT_EQ(window.Pixel(-1, 5), 0u);
    EXPECT_TRUE(window.PaintPending().empty());
}

TEST(OffscreenWindow, SavesThePixelsAsPng)
{
    TForm form(nullptr);
    form.SetClientWidth(20);
    form.SetClientHeight(10);
    // Red, green and blue all differ, so channels swapped on the way to the file or back would
    // show.
    form.SetFill(0xFF336699);
    TOffscreenWindow window(form);
    window.Show();
    const std::string file = (std::filesystem::temp_directory_path() / "lumento-offscreen-test.png").string();
    window.SaveToFile(file);
    TBitmap loaded;
    loaded.LoadFromFile(file);
    // Removed before the checks, so a failed expectation leaves no file behind.
    std::filesystem::remove(file);
    const ImageDifference difference = CompareImages(loaded, window.Pixels());
    EXPECT_TRUE(difference.SameSize);
    EXPECT_EQ(difference.MaxChannel, 0);
    EXPECT_THROW(window.SaveToFile("/nonexistent-folder/x.png"), EFCreateError);
}

TEST(OffscreenWindow, AFormFreedFirstDetachesItself)
{
    // On the heap, so that it can be deleted while the window is still in scope.
    auto* form = new TForm(nullptr);
    TOffscreenWindow window(*form);
    window.Show();
    delete form;
    EXPECT_EQ(window.Form(), nullptr);
    EXPECT_THROW(window.MoveTo(1, 1), EInvalidOperation);
}

TEST(OffscreenWindow, AWindowFreedFirstDetachesItself)
{
    TForm form(nullptr);
    {
        TOffscreenWindow window(form);
        window.Show();
    }
    EXPECT_EQ(form.Window(), nullptr);
    // Caption changes are passed on to a window, so this call and Close would reach a destroyed
    // object if the form still held its pointer.
    form.SetCaption("still fine");
    form.Close();
}

} // namespace
} // namespace Lumento::Testing
