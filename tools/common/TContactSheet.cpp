// SPDX-License-Identifier: MIT
#include "tools/common/TContactSheet.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TText.h"
#include "tools/common/ECommandLineError.h"
#include "tools/common/OptionValues.h"
#include "tools/common/PaintFaces.h"

namespace Lumento {

namespace {

// Draws the sheet as a form of labels, checkered rectangles and images, shows that form in an
// offscreen window and takes the picture from the window's pixels. PaintContactSheet first has
// CheckContactSheetSize refuse a sheet that is too large, then places the title, the row labels
// and one column group per colour, with PaintFaces supplying three pictures for each row of a
// group. ContactSheetSize and the painting code work out the same layout separately from shared
// constants, so a change of layout has to be made in both.
struct TSheetRow {
    TFaceClass Class;
    TSide TabPosition;
    const char* Label;
};
// An entry's index is its row on the sheet. The height follows Rows.size(), and a new label has to
// fit LabelColumn.
constexpr std::array<TSheetRow, 5> Rows { {
    { TFaceClass::fcButton, TSide::sdTop, "TWeb2Button" },
    { TFaceClass::fcTabButton, TSide::sdTop, "TWeb2TabButton top" },
    { TFaceClass::fcTabButton, TSide::sdLeft, "TWeb2TabButton left" },
    { TFaceClass::fcTabButton, TSide::sdBottom, "TWeb2TabButton bottom" },
    { TFaceClass::fcTabButton, TSide::sdRight, "TWeb2TabButton right" },
} };
// The order must match the pictures array in PaintContactSheet, as one index is used for both.
constexpr std::array<const char*, 3> StateLabels { "normal", "over", "down" };

// Fixed geometry in pixels; the label column is wide enough for the longest row label
// at the label font size.
constexpr int Margin = 16;
constexpr int Gap = 12; // between faces
constexpr int ColourGap = 24; // between the column groups of two colours
constexpr int LabelColumn = 170;
constexpr int TitleHeight = 28;
constexpr int HeaderHeight = 40; // colour name, then state names
constexpr float LabelFontSize = 12;
constexpr int CheckerSquare = 8;
constexpr TAlphaColor SheetColour = 0xFFFFFFFF;
constexpr TAlphaColor CheckerLight = 0xFFFFFFFF;
constexpr TAlphaColor CheckerDark = 0xFFCCCCCC;
constexpr TAlphaColor LabelColour = 0xFF303030;

// Three faces and the two gaps between them: a width of 121 gives 363 + 24 = 387. The arithmetic
// is in long long so that large sizes reach the limit check without overflowing.
long long GroupWidth(const TFaceStyle& style)
{
    return 3LL * style.Width + 2LL * Gap;
}

// Two by two squares, 16 by 16 pixels, are the smallest tile that repeats without a break in the
// pattern.
std::unique_ptr<TBitmap> Checkerboard()
{
    auto tile = std::make_unique<TBitmap>(2 * CheckerSquare, 2 * CheckerSquare);
    TBitmapMapping map(*tile, TMapAccess::maWrite);
    if (map) {
        // The sum of the square indices picks the colour: pixel (8, 0) gives 1 + 0, odd and dark,
        // while (8, 8) gives 1 + 1, even and light.
        for (int y = 0; y < tile->Height(); ++y)
            for (int x = 0; x < tile->Width(); ++x)
                map.Data().SetPixel(
                    x, y, ((x / CheckerSquare + y / CheckerSquare) % 2 == 0) ? CheckerLight : CheckerDark);
    }
    return tile;
}

TText& AddLabel(TForm& sheet, const std::string& text, float x, float y, float width, float height,
    TTextAlign align, bool bold = false)
{
    auto* label = new TText(&sheet);
    label->SetParent(&sheet);
    label->SetBounds(x, y, width, height);
    label->SetText(text);
    label->SetColor(LabelColour);
    label->Font().SetSize(LabelFontSize);
    if (bold)
        label->Font().SetStyle({ TFontStyle::fsBold });
    label->SetWordWrap(false);
    label->SetHorzTextAlign(align);
    return *label;
}

std::string Describe(const TFaceStyle& style)
{
    // to_string writes six decimals, so 12 comes as "12.000000", is trimmed to "12." and then
    // loses the dot; 12.5 stays "12.5". The dot stops the trimming, so the zeros of 100 are kept.
    auto number = [](float value) {
        std::string text = std::to_string(value);
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
        return text;
    };
    std::string text = std::to_string(style.Width) + " x " + std::to_string(style.Height) + ", XRadius "
        + number(style.XRadius) + ", YRadius " + number(style.YRadius);
    if (style.Default)
        text += ", Default";
    if (!style.Caption.empty())
        text += ", caption '" + style.Caption + "'";
    return text;
}

} // namespace

// For 121 by 33 faces in one colour the width is 32 + 170 + 387 = 589 and the height 32 + 28 + 40
// + 5 * 45 - 12 = 313. The last row has no gap under it, hence the final subtraction. A second
// colour adds 387 + 24, giving a width of 1000.
TSheetSize ContactSheetSize(const TFaceStyle& style, std::size_t colorCount)
{
    const auto groups = static_cast<long long>(colorCount);
    return { 2LL * Margin + LabelColumn + groups * GroupWidth(style) + (groups - 1) * ColourGap,
        2LL * Margin + TitleHeight + HeaderHeight + static_cast<long long>(Rows.size()) * (style.Height + Gap)
            - Gap };
}

void CheckContactSheetSize(const TFaceStyle& style, std::size_t colorCount)
{
    const TSheetSize size = ContactSheetSize(style, colorCount);
    // The sides are tested first, so the area is multiplied out only for sides within the limit.
    // The factor 4 is the bytes per pixel.
    if (size.Width > MaxBitmapSide || size.Height > MaxBitmapSide
        || size.Width * size.Height * 4 > MaxBitmapBytes)
        throw ECommandLineError("the sheet would be " + std::to_string(size.Width) + " x "
            + std::to_string(size.Height) + " pixels, more than a picture may be ("
            + std::to_string(MaxBitmapSide) + " a side); give fewer colours or a smaller size");
}

std::unique_ptr<TBitmap> PaintContactSheet(const TFaceStyle& style, const std::vector<TAlphaColor>& colors)
{
    // Comes before the casts to int below and before any face is painted.
    CheckContactSheetSize(style, colors.size());
    const TSheetSize size = ContactSheetSize(style, colors.size());
    TForm sheet(nullptr);
    sheet.SetClientWidth(static_cast<int>(size.Width));
    sheet.SetClientHeight(static_cast<int>(size.Height));
    sheet.SetFill(SheetColour);

    const float w = static_cast<float>(style.Width);
    const float h = static_cast<float>(style.Height);
    // The upper edge of the first row of faces: 16 + 28 + 40 = 84.
    const float top = Margin + TitleHeight + HeaderHeight;
    AddLabel(sheet, "Lumento glossy faces: " + Describe(style), Margin, Margin,
        static_cast<float>(size.Width - 2 * Margin), TitleHeight - 8, TTextAlign::taLeading, true);
    for (std::size_t row = 0; row < Rows.size(); ++row)
        AddLabel(sheet, Rows[row].Label, Margin, top + static_cast<float>(row) * (h + Gap), LabelColumn - 8,
            h, TTextAlign::taLeading);

    const std::unique_ptr<TBitmap> checker = Checkerboard();
    for (std::size_t group = 0; group < colors.size(); ++group) {
        // For faces 121 wide the first group starts at 16 + 170 = 186 and the second at 186 + 387
        // + 24 = 597.
        const float left = static_cast<float>(
            Margin + LabelColumn + static_cast<long long>(group) * (GroupWidth(style) + ColourGap));
        AddLabel(sheet, ColorText(colors[group]), left, Margin + TitleHeight,
            static_cast<float>(GroupWidth(style)), 18, TTextAlign::taCenter, true);
        // The state names fill the lower part of the header, 18 pixels below the colour name, each
        // centred over its own column of faces.
        for (std::size_t state = 0; state < StateLabels.size(); ++state)
            AddLabel(sheet, StateLabels[state], left + static_cast<float>(state) * (w + Gap),
                Margin + TitleHeight + 18, w, 18, TTextAlign::taCenter);
        for (std::size_t row = 0; row < Rows.size(); ++row) {
            TFaceStyle cellStyle = style;
            cellStyle.Class = Rows[row].Class;
            cellStyle.TabPosition = Rows[row].TabPosition;
            cellStyle.Color = colors[group];
            // Painted at the default scale of 1, so each picture has the pixel size of the w by h
            // cell it goes into.
            const TFaceSet faces = PaintFaces(cellStyle);
            // These pointers only borrow: faces owns the bitmaps and lives until the end of this
            // row's pass, after the last Assign.
            const TBitmap* pictures[] = { faces.Normal.get(), faces.Over.get(), faces.Down.get() };
            const float y = top + static_cast<float>(row) * (h + Gap);
            for (std::size_t state = 0; state < 3; ++state) {
                const float x = left + static_cast<float>(state) * (w + Gap);
                // The backdrop is added before the face, so that the face is drawn over it.
                auto* backdrop = new TRectangle(&sheet);
                backdrop->SetParent(&sheet);
                backdrop->SetBounds(x, y, w, h);
                backdrop->Stroke().SetKind(TBrushKind::bkNone);
                backdrop->Fill().Bitmap().Bitmap().Assign(checker.get());
                backdrop->Fill().SetKind(TBrushKind::bkBitmap);
                auto* face = new TImage(&sheet);
                face->SetParent(&sheet);
                face->SetBounds(x, y, w, h);
                face->SetWrapMode(TImageWrapMode::iwOriginal);
                face->Bitmap().Assign(pictures[state]);
            }
        }
    }

    // Declared after the sheet, so it is destroyed first and does not outlive the form it shows.
    TOffscreenWindow window(sheet);
    window.Show();
    // The window ends with this function, so the result goes into a bitmap of its own.
    auto picture = std::make_unique<TBitmap>();
    picture->Assign(&window.Pixels());
    return picture;
}

} // namespace Lumento
