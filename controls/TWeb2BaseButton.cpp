// SPDX-License-Identifier: MIT
#include "TWeb2BaseButton.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <utility>

#include "lumento/Lumento.Helpers.h"
#include "lumento/ScaledFaceFiles.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/rtl/TScopedFlag.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {

namespace {

// A bitmap that tells nobody of its changes while this lives.
class TQuietBitmap {
public:
    explicit TQuietBitmap(TBitmap& bitmap)
        : FBitmap(bitmap)
        , FOnChange(std::exchange(bitmap.OnChange, nullptr))
    {
    }
    ~TQuietBitmap() { FBitmap.OnChange = std::move(FOnChange); }
    TQuietBitmap(const TQuietBitmap&) = delete;
    TQuietBitmap& operator=(const TQuietBitmap&) = delete;

private:
    TBitmap& FBitmap;
    std::function<void()> FOnChange;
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

// The widest-area rectangle of opaque pixels that holds part of the middle row: per column
// the opaque run up and down from that row, then every span of columns.
TRect OpaqueMiddle(TBitmap& picture)
{
    TBitmapMapping map(picture, TMapAccess::maRead);
    if (!map)
        return {};
    const TBitmapData& data = map.Data();
    const int middle = data.Height / 2;
    const auto opaque = [&](int x, int y) { return (data.GetPixel(x, y) >> 24) == 0xFF; };
    std::vector<int> up(static_cast<std::size_t>(data.Width)), down(up.size());
    for (int x = 0; x < data.Width; ++x) {
        int top = middle, bottom = middle;
        while (bottom < data.Height && opaque(x, bottom))
            ++bottom;
        if (bottom > middle)
            while (top > 0 && opaque(x, top - 1))
                --top;
        up[std::size_t(x)] = middle - top;
        down[std::size_t(x)] = bottom - middle;
    }
    TRect best;
    long long bestArea = 0;
    for (int left = 0; left < data.Width; ++left) {
        int rise = up[std::size_t(left)], fall = down[std::size_t(left)];
        for (int right = left; right < data.Width && fall > 0; ++right) {
            rise = std::min(rise, up[std::size_t(right)]);
            fall = std::min(fall, down[std::size_t(right)]);
            const long long area = static_cast<long long>(right + 1 - left) * (rise + fall);
            if (fall > 0 && area > bestArea) {
                bestArea = area;
                best = { left, middle - rise, right + 1, middle + fall };
            }
        }
    }
    return best;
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
    for (TBitmap* face : { FButton.get(), FButtonOver.get(), FButtonDown.get(), FButtonActiveBitmap.get() })
        face->OnChange = [this] { DropComposedPictures(); };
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
    // A hidden button paints nothing until shown again.
    if (!Visible())
        DropComposedPictures();
    ShowStateFace();
}

void TWeb2BaseButton::ChangedRoot()
{
    TSpeedButton::ChangedRoot();
    // Made in code and put on a form with no size: the usual size, as toolkits give a
    // new button. A stored form sets its own sizes while loading.
    if (Root() != nullptr && Width() == 0 && Height() == 0
        && !ComponentState().Contains(TComponentStateFlag::csLoading))
        SetSize(DefaultWidth, DefaultHeight);
}

void TWeb2BaseButton::Resize()
{
    TSpeedButton::Resize();
    DropComposedPictures();
    RebuildFaces();
}

void TWeb2BaseButton::DisplayScaleChanged()
{
    TSpeedButton::DisplayScaleChanged();
    DropComposedPictures();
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
    DropComposedPictures();
    ShowStateFace();
}

void TWeb2BaseButton::FreeStyle()
{
    TSpeedButton::FreeStyle();
    FText = nullptr;
    FImage = nullptr;
    DropComposedPictures();
}

void TWeb2BaseButton::DropComposedPictures()
{
    FComposed.clear();
}

void TWeb2BaseButton::DescendantChanged()
{
    TSpeedButton::DescendantChanged();
    // What ShowStateFace changes is decided by the state, which the pictures are kept for.
    if (!FShowingStateFace)
        DropComposedPictures();
}

namespace {

// Whether the control and everything visible below it paint inside area (the
// coordinates of control's parent).
bool PaintsInside(const TControl& control, const TRectF& area)
{
    const float x = control.Position().X(), y = control.Position().Y();
    const TRectF painted = control.PaintedRect();
    if (x + painted.Left < area.Left || y + painted.Top < area.Top || x + painted.Right > area.Right
        || y + painted.Bottom > area.Bottom)
        return false;
    const TRectF own { area.Left - x, area.Top - y, area.Right - x, area.Bottom - y };
    for (int i = 0; i < control.ChildrenCount(); ++i) {
        const TControl& child = *control.Children(i);
        if (child.Visible() && !PaintsInside(child, own))
            return false;
    }
    return true;
}

} // namespace

// A picture is only as good as painting the parts directly when it lands pixel for pixel:
// a whole number of device pixels, at a whole device pixel, and nothing reaching out.
bool TWeb2BaseButton::CanCompose(const TCanvas& canvas) const
{
    if (FImage == nullptr || !canvas.IsPixelAligned())
        return false;
    const double width = double(Width()) * canvas.Scale(), height = double(Height()) * canvas.Scale();
    if (width <= 0 || height <= 0 || width != std::floor(width) || height != std::floor(height))
        return false;
    const TRectF area = LocalRect();
    for (int i = 0; i < ChildrenCount(); ++i)
        if (Children(i)->Visible() && !PaintsInside(*Children(i), area))
            return false;
    return true;
}

void TWeb2BaseButton::PaintChildren(TCanvas& canvas)
{
    const TRectF margins = FText != nullptr ? FText->Margins().Rect() : TRectF {};
    const auto kept = KeptPicture(canvas.Scale());
    auto found = FComposed.begin() + (kept - FComposed.cbegin());
    const bool keptFits = found != FComposed.end() && canvas.IsPixelAligned();
    if (!keptFits && !CanCompose(canvas)) {
        TSpeedButton::PaintChildren(canvas);
        return;
    }
    // A picture pays for itself from the second paint of a state: one is made when the
    // state changes after the button was first shown, so a button the user never moves
    // over or presses holds none. Painting the parts directly gives the same pixels.
    const bool stateChanged = FPaintedState.has_value()
        && (FPaintedState->Face != FShownFace || FPaintedState->CaptionMargins != margins);
    FPaintedState = TPaintedState { FShownFace, margins };
    if (found == FComposed.end() && !stateChanged) {
        TSpeedButton::PaintChildren(canvas);
        return;
    }
    if (found == FComposed.end()) {
        auto picture = std::make_unique<TBitmap>();
        picture->SetUnitSize(Width(), Height(), canvas.Scale());
        {
            const TCanvasScene scene(picture->Canvas());
            TSpeedButton::PaintChildren(picture->Canvas());
        }
        if (FComposed.size() == 2)
            FComposed.pop_back();
        const TRect opaque = OpaqueMiddle(*picture);
        FComposed.insert(FComposed.begin(), { FShownFace, margins, std::move(picture), opaque });
        found = FComposed.begin();
    } else if (found != FComposed.begin()) {
        std::rotate(FComposed.begin(), found, found + 1);
        found = FComposed.begin();
    }
    const TBitmap& picture = *found->Picture;
    canvas.DrawBitmap(picture, { 0, 0, float(picture.Width()), float(picture.Height()) }, LocalRect(), 1);
}

// Whatever changes what the parts paint lets the pictures go, so a kept one still paints
// inside the button: only where it lands needs checking again.
std::vector<TWeb2BaseButton::TComposedPicture>::const_iterator TWeb2BaseButton::KeptPicture(float scale) const
{
    const TRectF margins = FText != nullptr ? FText->Margins().Rect() : TRectF {};
    const auto found = std::find_if(FComposed.begin(), FComposed.end(),
        [&](const TComposedPicture& p) { return p.Face == FShownFace && p.CaptionMargins == margins; });
    if (found == FComposed.end())
        return found;
    const TBitmap& picture = *found->Picture;
    const bool fits = picture.BitmapScale() == scale && double(picture.Width()) == double(Width()) * scale
        && double(picture.Height()) == double(Height()) * scale;
    return fits ? found : FComposed.end();
}

TRectF TWeb2BaseButton::OpaqueRect(float scale) const
{
    // Under a layer (translucent or disabled) the picture is blended, not laid down.
    if (Opacity() < 1 || !Enabled())
        return {};
    const auto kept = KeptPicture(scale);
    if (kept == FComposed.end() || kept->Opaque.IsEmpty())
        return {};
    const TPointF origin = LocalToAbsolute({ 0, 0 });
    const double x = double(origin.X) * scale, y = double(origin.Y) * scale;
    if (x != std::floor(x) || y != std::floor(y))
        return {};
    const TRect& o = kept->Opaque;
    return { float(o.Left / scale), float(o.Top / scale), float(o.Right / scale), float(o.Bottom / scale) };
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
    DropComposedPictures();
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
    // The caption's move realigns it while the flag is up.
    const TScopedFlag showing(FShowingStateFace);
    // Then the button's area is invalidated, also when showing raised, and whatever the
    // update state around it: the image the face is shown in does not invalidate itself
    // (ShowFirstFace), this covers it.
    struct TInvalidateAtEnd {
        TWeb2BaseButton& Button;
        ~TInvalidateAtEnd() { Button.InvalidateArea(); }
    } const invalidate { *this };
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
        // All four sides in one change: the caption is laid out again once.
        TRectF margins = FTextMargin->Rect();
        if (!IsPressed() && IsMouseOver())
            margins.Top -= 1.0f;
        FText->Margins().SetRect(margins);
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
            // The image would work out its own area to invalidate; the button's area,
            // invalidated at the end of ShowStateFace, holds it.
            TBitmap& shown = FImage->Bitmap();
            const TQuietBitmap quiet(shown);
            CopyBitmapContent(shown, *face);
            FShownFace = face;
            return;
        }
    }
}

void TWeb2BaseButton::TextMarginChanged(TObject* /*sender*/)
{
    DropComposedPictures();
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
    DropComposedPictures();
    for (const auto& file : files) {
        LoadFace(file.Face, file.FileName, scale);
        // Capped once here, so that showing a face shares it instead of copying it.
        file.Face.CapColourAtAlpha();
    }
    FFacesFileName = ExpandFileName(fileName);
}

TAccessibleDescription TWeb2BaseButton::AccessibleDescription() const
{
    TAccessibleDescription description = TSpeedButton::AccessibleDescription();
    if (FDefault)
        description.States.Include(TAccessibleState::asDefault);
    return description;
}

} // namespace Lumento
