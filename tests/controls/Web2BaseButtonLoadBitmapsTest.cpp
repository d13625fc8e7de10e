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
