// SPDX-License-Identifier: MIT
// LoadBitmaps: the given file and its three companions, found by replacing the extension.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "ButtonProbes.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/rtl/TMemoryStream.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"
#include "support/TTempFolder.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

constexpr TAlphaColor BeforeColour = 0xFF203040; // every face before the call
constexpr TAlphaColor LoadedColour = 0xFFC08040; // every file the test writes

class TFacesButton : public TOpenBaseButton {
public:
    using TOpenBaseButton::FButton;
    using TOpenBaseButton::FButtonDown;
    using TOpenBaseButton::FButtonOver;
    using TOpenBaseButton::TOpenBaseButton;

    // The active face cannot be reached directly: a pressed stays-pressed button away
    // from the pointer shows it, and the down face is made to differ from it first.
    std::string ActiveFace()
    {
        ApplyStyleLookup();
        auto* image = dynamic_cast<TImage*>(FindStyleResource("image"));
        SetStaysPressed(true);
        SetIsPressed(true);
        return Describe(image->Bitmap());
    }

    static std::string Describe(TBitmap& face)
    {
        if (face.IsEmpty())
            return "empty";
        const TAlphaColor c = PixelAt(face, 0, 0);
        if (ChannelDistance(c, LoadedColour) <= 4)
            return "loaded";
        if (c == BeforeColour)
            return "before";
        return Argb(c);
    }
};

void WritePicture(const std::string& fileName)
{
    TBitmap bitmap;
    FillSolid(bitmap, 16, 8, LoadedColour);
    if (!ExtractFileExt(fileName).empty()) {
        bitmap.SaveToFile(fileName);
        return;
    }
    // PNG bytes under a name without extension.
    TMemoryStream png;
    bitmap.SaveToStream(png);
    png.SaveToFile(fileName);
}

void FillFace(TBitmap& face, TAlphaColor colour)
{
    FillSolid(face, 16, 8, colour);
}

} // namespace

TEST(Web2BaseButtonLoadBitmaps, LoadsTheFileAndTheCompanionsThatExist)
{
    const struct {
        const char* Given;
        std::vector<std::string> Files; // written as pictures, except "!" ones: not a picture
        const char *Normal, *Over, *Down, *Active;
    } cases[] = {
        { "face.jpg", { "face.jpg", "face-down.png" }, "loaded", "before", "loaded", "before" },
        { "face.png", { "face.png", "face-over.png", "face-down.png", "face-active.png" }, "loaded", "loaded",
            "loaded", "loaded" },
        // Without an extension the name gets the suffix appended; "face" itself has no
        // decoder for its (missing) extension, so its face stays.
        { "face", { "face", "face-over.png", "face-down.png", "face-active.png" }, "before", "loaded",
            "loaded", "loaded" },
        // The dot of a folder name is no extension.
        { "dir.old/face", { "dir.old/face", "dir.old/face-over.png" }, "before", "loaded", "before",
            "before" },
        // The colon is an ordinary character of a name here: ".v1:draft" is the extension.
        { "face.v1:draft", { "face-over.png", "face.v1:draft-over.png" }, "before", "loaded", "before",
            "before" },
        { "broken.png", { "!broken.png", "broken-down.png", "!broken-active.png" }, "before", "before",
            "loaded", "before" },
        { "missing.png", {}, "before", "before", "before", "before" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Given);
        TTempFolder folder;
        std::filesystem::create_directory(folder.File("dir.old"));
        for (const std::string& file : c.Files) {
            if (file.front() == '!')
                std::ofstream(folder.File(file.substr(1))) << "not a picture";
            else if (file == "face.v1:draft-over.png")
                std::ofstream(folder.File(file))
                    << "would be found only if the colon separated the extension";
            else
                WritePicture(folder.File(file));
        }
        TFacesButton button(nullptr);
        button.LoadBitmaps(folder.File("none")); // nothing there: no change
        for (TBitmap* face : { button.FButton.get(), button.FButtonOver.get(), button.FButtonDown.get() })
            FillFace(*face, BeforeColour);
        // The active face starts as a picture of the "before" colour, loaded from a file.
        TTempFolder start;
        {
            TBitmap before(16, 8);
            FillFace(before, BeforeColour);
            before.SaveToFile(start.File("start-active.png"));
            button.LoadBitmaps(start.File("start.png"));
        }
        button.LoadBitmaps(folder.File(c.Given));
        EXPECT_EQ(TFacesButton::Describe(*button.FButton), c.Normal);
        EXPECT_EQ(TFacesButton::Describe(*button.FButtonOver), c.Over);
        EXPECT_EQ(TFacesButton::Describe(*button.FButtonDown), c.Down);
        FillFace(*button.FButtonDown, 0xFF000000);
        EXPECT_EQ(button.ActiveFace(), c.Active);
    }
}

namespace {

// A picture of `width` x `height` pixels: its left half one colour, its right half another.
void WriteHalves(const std::string& fileName, int width, int height, TAlphaColor left, TAlphaColor right)
{
    TBitmap bitmap(width, height);
    {
        TBitmapMapping map(bitmap, TMapAccess::maWrite);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                map.Data().SetPixel(x, y, x < width / 2 ? left : right);
    }
    bitmap.SaveToFile(fileName);
}

constexpr TAlphaColor At1x = 0xFFC08040;
constexpr TAlphaColor At1_5x = 0xFF40C080;
constexpr TAlphaColor At2x = 0xFF4080C0;

} // namespace

TEST(Web2BaseButtonLoadBitmaps, AtAScaleAboveOneEachFaceComesFromTheFileDrawnForIt)
{
    const struct {
        const char* Name;
        std::vector<std::string> Files; // of a.png (16 x 8), a@1.5x.png (24 x 12), a@2x.png (32 x 16)
        float Scale;
        int Width, Height; // of the loaded normal face, in pixels
        TAlphaColor Colour; // of its first pixel
    } cases[] = {
        { "scale 1: the 1x file", { "a.png", "a@2x.png" }, 1, 16, 8, At1x },
        { "the 2x file at 2", { "a.png", "a@1.5x.png", "a@2x.png" }, 2, 32, 16, At2x },
        { "the 1.5x file at 1.5", { "a.png", "a@1.5x.png", "a@2x.png" }, 1.5f, 24, 12, At1_5x },
        { "the 2x file resampled at 1.25", { "a.png", "a@2x.png" }, 1.25f, 20, 10, At2x },
        { "the 1x file scaled up at 2", { "a.png" }, 2, 32, 16, At1x },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        TTempFolder folder;
        for (const std::string& file : c.Files) {
            const bool is2x = file.find("@2x") != std::string::npos;
            const bool is1_5x = file.find("@1.5x") != std::string::npos;
            const int w = is2x ? 32 : is1_5x ? 24 : 16;
            const TAlphaColor colour = is2x ? At2x : is1_5x ? At1_5x : At1x;
            WriteHalves(folder.File(file), w, w / 2, colour, colour);
        }
        TForm form(nullptr);
        form.SetDisplayScale(c.Scale);
        TFacesButton face(nullptr); // leaves the form before the form goes
        TFacesButton* button = &face;
        button->SetParent(&form);
        button->LoadBitmaps(folder.File("a.png"));
        EXPECT_EQ(button->FButton->Width(), c.Width);
        EXPECT_EQ(button->FButton->Height(), c.Height);
        EXPECT_EQ(button->FButton->BitmapScale(), c.Scale);
        EXPECT_LE(ChannelDistance(PixelAt(*button->FButton, 0, 0), c.Colour), 1)
            << Argb(PixelAt(*button->FButton, 0, 0));
    }
}

TEST(Web2BaseButtonLoadBitmaps, The1xFileIsScaledUpWithAGoodFilterAndEachCompanionPicksItsOwn)
{
    TTempFolder folder;
    WriteHalves(folder.File("a.png"), 16, 8, 0xFF000000, 0xFFFFFFFF);
    WriteHalves(folder.File("a-over@2x.png"), 32, 16, At2x, At2x);
    TForm form(nullptr);
    form.SetDisplayScale(2);
    TFacesButton face(nullptr); // leaves the form before the form goes
    TFacesButton* button = &face;
    button->SetParent(&form);
    button->LoadBitmaps(folder.File("a.png"));
    // Black to white across the middle: a filtered step has grey in between, a copied
    // pixel would not.
    ASSERT_EQ(button->FButton->Width(), 32);
    const int middle = RedOf(PixelAt(*button->FButton, 15, 4)) + RedOf(PixelAt(*button->FButton, 16, 4));
    EXPECT_GT(RedOf(PixelAt(*button->FButton, 15, 4)), 20);
    EXPECT_LT(RedOf(PixelAt(*button->FButton, 16, 4)), 235);
    EXPECT_NEAR(middle, 255, 40);
    EXPECT_EQ(PixelAt(*button->FButton, 0, 4), 0xFF000000u);
    EXPECT_EQ(button->FButtonOver->Width(), 32);
    EXPECT_EQ(PixelAt(*button->FButtonOver, 0, 0), At2x);
}

TEST(Web2BaseButtonLoadBitmaps, WhenTheScaleChangesTheFilesAreLoadedAgainForIt)
{
    TTempFolder folder;
    WriteHalves(folder.File("a.png"), 16, 8, At1x, At1x);
    WriteHalves(folder.File("a@2x.png"), 32, 16, At2x, At2x);
    TForm form(nullptr);
    TFacesButton face(nullptr); // leaves the form before the form goes
    TFacesButton* button = &face;
    button->SetParent(&form);
    button->SetBounds(0, 0, 16, 8);
    button->LoadBitmaps(folder.File("a.png"));
    EXPECT_EQ(button->FButton->Width(), 16);
    form.SetDisplayScale(2);
    EXPECT_EQ(button->FButton->Width(), 32);
    EXPECT_EQ(PixelAt(*button->FButton, 0, 0), At2x);
    // ... and shown: the image part holds the face for the state.
    button->ApplyStyleLookup();
    auto* image = dynamic_cast<TImage*>(button->FindStyleResource("image"));
    ASSERT_NE(image, nullptr);
    form.SetDisplayScale(1);
    EXPECT_EQ(button->FButton->Width(), 16);
    EXPECT_EQ(image->Bitmap().Width(), 16);
    EXPECT_EQ(PixelAt(image->Bitmap(), 0, 0), At1x);
}

// A companion that is a FIFO no program writes to exists, so it is opened: the file-open
// error comes at once, and that face stays as it was.
TEST(Web2BaseButtonLoadBitmaps, AFifoCompanionRaisesTheFileOpenErrorAtOnceAndLeavesItsFace)
{
    TTempFolder folder;
    WritePicture(folder.File("face.png"));
    ASSERT_EQ(::mkfifo(folder.File("face-over.png").c_str(), 0600), 0);
    WritePicture(folder.File("face-down.png"));
    TFacesButton button(nullptr);
    for (TBitmap* face : { button.FButton.get(), button.FButtonOver.get(), button.FButtonDown.get() })
        FillFace(*face, BeforeColour);
    try {
        button.LoadBitmaps(folder.File("face.png"));
        ADD_FAILURE() << "nothing raised";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()),
            "Cannot open file \"" + folder.File("face-over.png")
                + "\". It is a pipe that no program is writing to.");
    }
    EXPECT_EQ(TFacesButton::Describe(*button.FButton), "loaded");
    EXPECT_EQ(TFacesButton::Describe(*button.FButtonOver), "before");
    EXPECT_EQ(TFacesButton::Describe(*button.FButtonDown), "before") << "the files after it are not read";
}
