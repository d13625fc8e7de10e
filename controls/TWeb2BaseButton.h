// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TBounds.h"
#include "lumento/platform/ui/TSpeedButton.h"

namespace Lumento {

class TImage;
class TText;

// A speed button whose whole look is a picture: it holds a normal, an over, a down and
// an active face and shows the one that suits its state on its style's "image" part,
// shifting its caption (the style's "text" part) by TextMargin. Faces come from picture
// files (LoadBitmaps) or from a subclass that paints them in RebuildFaces.
class LUMENTO_EXPORT TWeb2BaseButton : public TSpeedButton {
public:
    // The size a button made in code gets when it is put on a form with none.
    static constexpr float DefaultWidth = 121;
    static constexpr float DefaultHeight = 33;

    explicit TWeb2BaseButton(TComponent* owner);
    ~TWeb2BaseButton() override;

    // Loads the normal face from fileName and the over, down and active faces from the
    // companions named with its extension replaced by "-over.png", "-down.png" and
    // "-active.png". A missing file is skipped; one that does not decode leaves its face.
    // The faces appear at the next state refresh. At a display scale above 1 each face
    // comes from the variant drawn for the nearest scale at or above it (apple@2x.png,
    // apple-over@1.5x.png; see PickScaledFile), resampled with a good filter when its
    // scale differs, else from the 1x file scaled up; when the scale changes later the
    // files are loaded again for the new one and the face for the state is shown.
    void LoadBitmaps(const std::string& fileName);

    // The caption's margins; changing any side refreshes the button.
    [[nodiscard]] TBounds& TextMargin() { return *FTextMargin; }
    [[nodiscard]] const TBounds& TextMargin() const { return *FTextMargin; }
    void SetTextMargin(const TBounds& value) { FTextMargin->Assign(&value); }

    // The held faces, as the button shows them: normal, under the pointer, pressed.
    // Empty until painted or loaded; premultiplied, at the button's pixel size.
    [[nodiscard]] const TBitmap& NormalFace() const { return *FButton; }
    [[nodiscard]] const TBitmap& OverFace() const { return *FButtonOver; }
    [[nodiscard]] const TBitmap& DownFace() const { return *FButtonDown; }
    // Enter (Default) and Escape (Cancel) click the button.
    [[nodiscard]] bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    // The speed button's description, marked default while Default.
    [[nodiscard]] TAccessibleDescription AccessibleDescription() const override;
    [[nodiscard]] bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

    void Loaded() override;
    void DialogKey(std::uint16_t& key, TShiftState shift) override;

protected:
    // Every change of hover, press, Enabled or Visible shows the face of the new state.
    void DoStateChanged() override;
    void ChangedRoot() override;
    void Resize() override;
    void DisplayScaleChanged() override;
    void ApplyStyle() override;
    void FreeStyle() override;
    [[nodiscard]] std::unique_ptr<TControl> GetDefaultStyleObject() override;
    [[nodiscard]] TText* FindTextObject() override;
    // The opaque middle of the kept face-plus-caption picture for the state shown.
    [[nodiscard]] TRectF OpaqueRect(float scale) const override;
    // The style's image and caption are painted as one picture, composed at the first
    // paint of a face and kept for the next state change that shows it again.
    void PaintChildren(TCanvas& canvas) override;
    void DescendantChanged() override;

    // Repaints the faces; nothing here, subclasses paint.
    virtual void RebuildFaces();
    // Shows the face and caption offset of the current state.
    virtual void ShowStateFace();
    // Hold back rebuilds; the matching EndFacesUpdate rebuilds (whatever the count).
    virtual void BeginFacesUpdate();
    virtual void EndFacesUpdate();

    int FUpdateButtonCount = 0;
    std::unique_ptr<TBitmap> FButton;
    std::unique_ptr<TBitmap> FButtonOver;
    std::unique_ptr<TBitmap> FButtonDown;
    bool FDefault = false;
    bool FCancel = false;

private:
    // Copies the first non-empty candidate into the image part; keeps the picture when none is.
    void ShowFirstFace(std::initializer_list<const TBitmap*> candidates);
    void TextMarginChanged(TObject* sender);
    // Lets go of the composed pictures: something that shapes them changed.
    void DropComposedPictures();
    [[nodiscard]] bool CanCompose(const TCanvas& canvas) const;

    // Face plus caption as the style paints them, for one shown face and caption offset.
    struct TComposedPicture {
        const TBitmap* Face = nullptr;
        TRectF CaptionMargins;
        std::unique_ptr<TBitmap> Picture;
        // Pixels of the picture that are all opaque: a rectangle about its middle row.
        TRect Opaque;
    };
    // The kept picture of the state shown when it lands pixel for pixel at this scale.
    [[nodiscard]] std::vector<TComposedPicture>::const_iterator KeptPicture(float scale) const;
    // The latest first; two at most, which a hover going on and off keeps using.
    std::vector<TComposedPicture> FComposed;
    const TBitmap* FShownFace = nullptr;
    // What the last paint showed; none before the first.
    struct TPaintedState {
        const TBitmap* Face = nullptr;
        TRectF CaptionMargins;
    };
    std::optional<TPaintedState> FPaintedState;
    // While ShowStateFace changes the style parts, which the state decides.
    bool FShowingStateFace = false;

    // Parts of the applied style object, which the platform owns; cleared in FreeStyle.
    TText* FText = nullptr;
    TImage* FImage = nullptr;
    std::unique_ptr<TBounds> FTextMargin;
    std::unique_ptr<TBitmap> FButtonActiveBitmap;
    // The absolute name of the last LoadBitmaps, to load again at another scale.
    std::string FFacesFileName;
};

} // namespace Lumento
