// SPDX-License-Identifier: MIT
#pragma once
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/ui/TBounds.h"
#include "lumento/platform/ui/TSpeedButton.h"

namespace Lumento {

class TImage;
class TText;

// A speed button whose whole look is a picture: it holds a normal, an over, a down and
// an active face and shows the one that suits its state on its style's "image" part,
// shifting its caption (the style's "text" part) by TextMargin. Faces come from picture
// files (LoadBitmaps) or from a subclass that paints them in RebuildFaces.
class TWeb2BaseButton : public TSpeedButton {
public:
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
    // Enter (Default) and Escape (Cancel) click the button.
    [[nodiscard]] bool Default() const { return FDefault; }
    void SetDefault(bool value) { FDefault = value; }
    [[nodiscard]] bool Cancel() const { return FCancel; }
    void SetCancel(bool value) { FCancel = value; }

    void Loaded() override;
    void DialogKey(std::uint16_t& key, TShiftState shift) override;

protected:
    // Every change of hover, press, Enabled or Visible shows the face of the new state.
    void DoStateChanged() override;
    void Resize() override;
    void DisplayScaleChanged() override;
    void ApplyStyle() override;
    void FreeStyle() override;
    [[nodiscard]] std::unique_ptr<TControl> GetDefaultStyleObject() override;
    [[nodiscard]] TText* FindTextObject() override;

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

    // Parts of the applied style object, which the platform owns; cleared in FreeStyle.
    TText* FText = nullptr;
    TImage* FImage = nullptr;
    std::unique_ptr<TBounds> FTextMargin;
    std::unique_ptr<TBitmap> FButtonActiveBitmap;
    // The absolute name of the last LoadBitmaps, to load again at another scale.
    std::string FFacesFileName;
};

} // namespace Lumento
