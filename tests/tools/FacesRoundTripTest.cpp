// SPDX-License-Identifier: MIT
// The exported faces, painted straight by the painter, are what a real button shows
// under the pointer, and they come back unchanged through LoadBitmaps.
#include <gtest/gtest.h>

#include <png.h>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/ui/TForm.h"
#include "support/GoldenImage.h"
#include "support/PinnedFonts.h"
#include "tests/tools/TFaceStage.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/common/OptionValues.h"
#include "tools/common/PaintFaces.h"
#include "tools/common/SavePngFiles.h"
#include "tools/common/TFaceStyle.h"
#include "tools/common/TFacesOptions.h"

namespace Lumento {

void PrintTo(const TFaceStyle& style, std::ostream* out)
{
    *out << FaceClassName(style.Class) << " " << SideName(style.TabPosition) << " " << std::hex << style.Color
         << (style.Default ? " default" : "") << " '" << style.Caption << "'";
}

namespace {

using Testing::CompareImages;

TFaceStyle Style(TFaceClass faceClass, TSide position, TAlphaColor color, bool isDefault, const char* caption)
{
    TFaceStyle style;
    style.Class = faceClass;
    style.TabPosition = position;
    style.Color = color;
    style.Default = isDefault;
    style.Caption = caption;
    if (faceClass == TFaceClass::fcTabButton) {
        style.Width = 125;
        style.Height = 30;
        style.XRadius = style.YRadius = 4;
    }
    return style;
}

class FacesRoundTrip : public testing::TestWithParam<std::tuple<TFaceStyle, float>> {
protected:
    void SetUp() override { Testing::PinFonts(); }
};

using TFacePair = std::pair<const char*, std::pair<const TBitmap*, const TBitmap*>>;

void ExpectSameFaces(const TFacePair (&states)[3], int tolerance)
{
    for (const auto& [name, pictures] : states) {
        const Testing::ImageDifference difference = CompareImages(*pictures.first, *pictures.second);
        EXPECT_TRUE(difference.SameSize) << name;
        EXPECT_LE(difference.MaxChannel, tolerance) << name;
    }
}

TEST_P(FacesRoundTrip, ThePaintedFacesAreWhatTheButtonShowsUnderThePointer)
{
    const auto& [style, scale] = GetParam();
    const TFaceSet painted = PaintFaces(style, scale);
    const TFaceSet shown = StagedFaces(style, scale);
    // The screen holds the face after the button's copy into its image, whose PNG round
    // trip rounds translucent colour bytes by a step.
    ExpectSameFaces({ { "normal", { painted.Normal.get(), shown.Normal.get() } },
                        { "over", { painted.Over.get(), shown.Over.get() } },
                        { "down", { painted.Down.get(), shown.Down.get() } } },
        1);
}

TEST_P(FacesRoundTrip, ABaseButtonShowsTheLoadedFacesAsThePaintedButtonShowsItsOwn)
{
    const auto& [style, scale] = GetParam();
    const TFaceSet painted = PaintFaces(style, scale);
    // The states must differ, or the comparison below could pass with one face for all.
    EXPECT_GT(CompareImages(*painted.Normal, *painted.Over).MaxChannel, 8);
    EXPECT_GT(CompareImages(*painted.Normal, *painted.Down).MaxChannel, 8);

    // Under the names lumento-faces gives them at the scale (face@2x.png ...), which
    // LoadBitmaps looks for at that scale.
    const TTempFolder folder;
    TFacesOptions options;
    options.OutputBase = (folder.Path() / "face").string();
    options.Scale = scale;
    const TFaceFileNames names = FaceFileNames(options);
    SavePngFiles({ { names.Normal, painted.Normal.get() }, { names.Over, painted.Over.get() },
        { names.Down, painted.Down.get() } });

    TFaceStage stage(style.Width, style.Height, scale);
    auto* button = new TWeb2BaseButton(&stage.Form()); // no caption: the faces carry it
    button->SetParent(&stage.Form());
    button->SetBounds(0, 0, static_cast<float>(style.Width), static_cast<float>(style.Height));
    button->LoadBitmaps(options.OutputBase + ".png");
    const TFaceSet loaded = stage.Capture(*button);

    // Straight alpha in the file, premultiplied on screen: at most one step of rounding.
    ExpectSameFaces({ { "normal", { painted.Normal.get(), loaded.Normal.get() } },
                        { "over", { painted.Over.get(), loaded.Over.get() } },
                        { "down", { painted.Down.get(), loaded.Down.get() } } },
        1);
}

INSTANTIATE_TEST_SUITE_P(Styles, FacesRoundTrip,
    testing::Combine(testing::Values(Style(TFaceClass::fcButton, TSide::sdTop, 0xFF46E5E8, false, "Apple"),
                         // translucent colour, default border
                         Style(TFaceClass::fcButton, TSide::sdTop, 0x80D946E8, true, ""),
                         Style(TFaceClass::fcTabButton, TSide::sdBottom, 0xFF8631D3, false, "Contact"),
                         Style(TFaceClass::fcTabButton, TSide::sdLeft, 0xFFE1EE66, false, "")),
        testing::Values(1.0f, 1.5f, 2.0f)));

// Reads a PNG file as libpng gives it: straight R, G, B, A bytes.
std::vector<png_byte> ReadStraightRgba(const std::string& fileName, png_uint_32& width, png_uint_32& height)
{
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, fileName.c_str()) == 0)
        return {};
    image.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(image));
    if (png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr) == 0)
        return {};
    width = image.width;
    height = image.height;
    return bytes;
}

TEST(FacesFile, HoldsStraightAlphaSoEdgesKeepTheirColourOverAnyBackground)
{
    // A tab fades to transparent at its lower edge: there colour and alpha part ways.
    const TFaceSet faces = PaintFaces(Style(TFaceClass::fcTabButton, TSide::sdTop, 0xFF7FE0F8, false, ""));
    const TTempFolder folder;
    const std::string file = (folder.Path() / "tab.png").string();
    SavePngFiles({ { file, faces.Normal.get() } });

    png_uint_32 width = 0;
    png_uint_32 height = 0;
    const std::vector<png_byte> rgba = ReadStraightRgba(file, width, height);
    ASSERT_EQ(width, 125u);
    ASSERT_EQ(height, 30u);
    TBitmapMapping map(*faces.Normal, TMapAccess::maRead);
    ASSERT_TRUE(map);
    int translucent = 0;
    for (png_uint_32 y = 0; y < height; ++y) {
        for (png_uint_32 x = 0; x < width; ++x) {
            const png_byte* p = &rgba[(y * width + x) * 4];
            const TAlphaColor stored = map.Data().GetPixel(static_cast<int>(x), static_cast<int>(y));
            ASSERT_EQ(p[3], AlphaOf(stored));
            if (p[3] == 0 || p[3] == 255)
                continue;
            ++translucent;
            // The file's colour times its alpha is what the screen holds.
            const auto premultiplied = [&](int channel) { return (channel * p[3] + 127) / 255; };
            EXPECT_NEAR(premultiplied(p[0]), RedOf(stored), 1) << x << "," << y;
            EXPECT_NEAR(premultiplied(p[1]), GreenOf(stored), 1) << x << "," << y;
            EXPECT_NEAR(premultiplied(p[2]), BlueOf(stored), 1) << x << "," << y;
        }
    }
    EXPECT_GT(translucent, 125) << "the fade and the corners give many translucent pixels";
    // In the faded bottom row the colour is the tab's own, not darkened towards black.
    const png_byte* faded = &rgba[((height - 1) * width + width / 2) * 4];
    EXPECT_GT(faded[2], 200) << "blue of FF7FE0F8 stays high where alpha is low";
}

} // namespace
} // namespace Lumento
