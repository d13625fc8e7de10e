// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TFont.h"
#include "lumento/platform/ui/TStyledControl.h"

namespace Lumento {

class TText;

// A styled control with a caption, shown on its style's text part.
class LUMENTO_EXPORT TTextControl : public TStyledControl {
public:
    explicit TTextControl(TComponent* owner);
    ~TTextControl() override;

    [[nodiscard]] const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    [[nodiscard]] TFont& Font() { return FFont; }
    [[nodiscard]] TAlphaColor FontColor() const { return FFontColor; }
    void SetFontColor(TAlphaColor color);
    [[nodiscard]] TStyledSettings StyledSettings() const { return FStyledSettings; }
    void SetStyledSettings(TStyledSettings settings);
    [[nodiscard]] TTextAlign TextAlign() const { return FTextAlign; }
    void SetTextAlign(TTextAlign align);
    [[nodiscard]] TTextAlign VertTextAlign() const { return FVertTextAlign; }
    void SetVertTextAlign(TTextAlign align);
    [[nodiscard]] bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);

protected:
    // The text-object hook: the object on which the caption is shown, or nullptr.
    // The base looks up the style part named "text".
    [[nodiscard]] virtual TText* FindTextObject();
    // Asks the text-object hook for the text object, then puts the caption and the font
    // settings that are not styled on it (with ssOther absent also the alignments and wrap).
    void ApplyStyle() override;
    void FreeStyle() override;
    // Pushes caption and font to the current text object.
    void UpdateTextObject();

private:
    std::string FText;
    TFont FFont;
    TAlphaColor FFontColor = TAlphaColors::Black;
    TStyledSettings FStyledSettings = DefaultStyledSettings;
    TTextAlign FTextAlign = TTextAlign::taCenter;
    TTextAlign FVertTextAlign = TTextAlign::taCenter;
    bool FWordWrap = false;
    TComponentGuard FTextObject; // a TText inside the style object; clears itself when that goes
};

} // namespace Lumento
