// SPDX-License-Identifier: MIT
#include "TWeb2BaseButton.h"

#include "lumento/Lumento.Helpers.h"
#include "lumento/ScaledFaceFiles.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {

namespace {

// Closes ShowStateFace's update bracket and repaints once, also when the refresh raised.
class TEndUpdateAndRepaint {
public:
    explicit TEndUpdateAndRepaint(TControl& control)
        : FControl(control)
    {
        FControl.BeginUpdate();
    }
    ~TEndUpdateAndRepaint()
    {
        FControl.EndUpdate();
        FControl.Repaint();
    }
    TEndUpdateAndRepaint(const TEndUpdateAndRepaint&) = delete;
    TEndUpdateAndRepaint& operator=(const TEndUpdateAndRepaint&) = delete;

private:
    TControl& FControl;
};

// Loads the face from the file picked for the display scale. A picture drawn for another
// scale is resampled to this one with a good filter; a file that does not decode leaves
// the face as it was.
void LoadFace(TBitmap& face, const std::string& fileName, float displayScale)
{
    const TScaledFile file = PickScaledFile(fileName, displayScale, FileExists);
    if (!FileExists(file.FileName))
        return;
    TBitmap picture;
    picture.LoadFromFile(file.FileName);
    if (picture.IsEmpty())
        return;
    picture.SetBitmapScale(file.Scale);
    if (file.Scale == displayScale) {
        face.Assign(&picture);
        return;
    }
    TBitmap scaled;
    scaled.SetUnitSize(picture.UnitWidth(), picture.UnitHeight(), displayScale);
    {
        TCanvas& canvas = scaled.Canvas();
        const TCanvasScene scene(canvas);
        canvas.DrawBitmap(picture,
            TRectF { 0, 0, static_cast<float>(picture.Width()), static_cast<float>(picture.Height()) },
            TRectF { 0, 0, picture.UnitWidth(), picture.UnitHeight() }, 1, false);
    }
    face.Assign(&scaled);
}

} // namespace

TWeb2BaseButton::TWeb2BaseButton(TComponent* owner)
    : TSpeedButton(owner)
{
    SetCursor(crHandPoint);
    FTextMargin = std::make_unique<TBounds>(TRectF {});
    FTextMargin->OnChange = [this](TObject* sender) { TextMarginChanged(sender); };
    FUpdateButtonCount = 0;
    FButton = NewBitmap();
    FButtonOver = NewBitmap();
    FButtonDown = NewBitmap();
    FButtonActiveBitmap = NewBitmap();
}

TWeb2BaseButton::~TWeb2BaseButton() = default;

void TWeb2BaseButton::Loaded()
{
    TSpeedButton::Loaded();
    RebuildFaces();
}

void TWeb2BaseButton::DialogKey(std::uint16_t& key, TShiftState shift)
{
    TSpeedButton::DialogKey(key, shift);
    // The key is tested before the flag: a click may free this button, after which only
    // the key (the caller's variable) may be read.
    if (key == vkReturn && FDefault) {
        key = 0;
        Click();
    }
    if (key == vkEscape && FCancel) {
        key = 0;
        Click();
    }
}

void TWeb2BaseButton::DoStateChanged()
{
    TSpeedButton::DoStateChanged();
    ShowStateFace();
}

void TWeb2BaseButton::Resize()
{
    TSpeedButton::Resize();
    RebuildFaces();
}

void TWeb2BaseButton::DisplayScaleChanged()
{
    TSpeedButton::DisplayScaleChanged();
    if (FFacesFileName.empty())
        return;
    LoadBitmaps(FFacesFileName);
    ShowStateFace();
}

void TWeb2BaseButton::ApplyStyle()
{
    TSpeedButton::ApplyStyle();
    // A part of another kind under one of these names counts as absent.
    FImage = dynamic_cast<TImage*>(FindStyleResource("image"));
    FText = dynamic_cast<TText*>(FindStyleResource("text"));
    ShowStateFace();
}

void TWeb2BaseButton::FreeStyle()
{
    TSpeedButton::FreeStyle();
    FText = nullptr;
    FImage = nullptr;
}

std::unique_ptr<TControl> TWeb2BaseButton::GetDefaultStyleObject()
{
    auto layout = std::make_unique<TLayout>(nullptr);
    auto* image = new TImage(layout.get());
    image->SetAlign(TAlignLayout::alClient);
    image->SetParent(layout.get());
    image->SetHitTest(false);
    image->SetStyleName("image");
    auto* text = new TText(layout.get());
    text->SetStyleName("text");
    text->SetHitTest(false);
    text->SetParent(image);
    text->SetAutoSize(true);
    text->SetAlign(TAlignLayout::alCenter);
    return layout;
}

TText* TWeb2BaseButton::FindTextObject()
{
    if (FText == nullptr)
        FText = dynamic_cast<TText*>(FindStyleResource("text"));
    return FText;
}

void TWeb2BaseButton::RebuildFaces()
{
}

// Which face shows (the first non-empty candidate) and the caption's top margin:
//
//   IsPressed  StaysPressed  IsMouseOver | candidates              | caption top
//   yes        yes           no          | active, down, normal    | TextMargin.Top
//   yes        yes           yes         | down, normal            | TextMargin.Top
//   yes        no            either      | down, normal            | TextMargin.Top
//   no         either        yes         | over, normal            | TextMargin.Top - 1
//   no         either        no          | normal                  | TextMargin.Top
//
// The caption's other three margins are those of TextMargin in every state. Nothing but
// these three states and the held faces decides: a hidden or disabled button is neither
// hovered nor transiently pressed (its form sees to that), and a StaysPressed one keeps
// IsPressed, its value, through both.
void TWeb2BaseButton::ShowStateFace()
{
    TEndUpdateAndRepaint update(*this);
    if (FImage != nullptr) {
        if (IsPressed() && StaysPressed() && !IsMouseOver())
            ShowFirstFace({ FButtonActiveBitmap.get(), FButtonDown.get(), FButton.get() });
        else if (IsPressed())
            ShowFirstFace({ FButtonDown.get(), FButton.get() });
        else if (IsMouseOver())
            ShowFirstFace({ FButtonOver.get(), FButton.get() });
        else
            ShowFirstFace({ FButton.get() });
    }
    if (FText != nullptr) {
        TBounds& margins = FText->Margins();
        margins.Assign(FTextMargin.get());
        if (!IsPressed() && IsMouseOver())
            margins.SetTop(FTextMargin->Top() - 1.0f);
    }
}

void TWeb2BaseButton::BeginFacesUpdate()
{
    ++FUpdateButtonCount;
}

void TWeb2BaseButton::EndFacesUpdate()
{
    --FUpdateButtonCount;
    RebuildFaces();
}

void TWeb2BaseButton::ShowFirstFace(std::initializer_list<const TBitmap*> candidates)
{
    if (FImage == nullptr)
        return;
    for (const TBitmap* face : candidates) {
        if (face != nullptr && !face->IsEmpty()) {
            CopyBitmapContent(FImage->Bitmap(), *face);
            return;
        }
    }
}

void TWeb2BaseButton::TextMarginChanged(TObject* /*sender*/)
{
    ShowStateFace();
}

void TWeb2BaseButton::LoadBitmaps(const std::string& fileName)
{
    const struct {
        std::string FileName;
        TBitmap& Face;
    } files[] = {
        { fileName, *FButton },
        { ChangeFileExt(fileName, "-over.png"), *FButtonOver },
        { ChangeFileExt(fileName, "-down.png"), *FButtonDown },
        { ChangeFileExt(fileName, "-active.png"), *FButtonActiveBitmap },
    };
    const float scale = DisplayScale();
    for (const auto& file : files)
        LoadFace(file.Face, file.FileName, scale);
    FFacesFileName = ExpandFileName(fileName);
}

} // namespace Lumento
