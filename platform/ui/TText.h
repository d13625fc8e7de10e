// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/ui/TControl.h"
#include "lumento/platform/ui/TFont.h"

namespace Lumento {

// Text drawn and measured past this many bytes is left out. Pango wraps a long word in
// a narrow box in time that grows with the square of its length: 8 KiB take about a
// second, 64 KiB a minute.
inline constexpr std::size_t MaxDrawnTextBytes = std::size_t { 8 } * 1024;

// Text drawn with Pango, centred by default, word wrap on. With AutoSize the control
// takes the size of its text. Bytes that are not UTF-8 are drawn as U+FFFD; text
// past MaxDrawnTextBytes is not drawn.
class TText : public TControl {
public:
    explicit TText(TComponent* owner);
    ~TText() override;

    [[nodiscard]] const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    [[nodiscard]] TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor color);
    [[nodiscard]] TFont& Font() { return FFont; }
    [[nodiscard]] bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);
    [[nodiscard]] bool WordWrap() const { return FWordWrap; }
    void SetWordWrap(bool value);
    [[nodiscard]] TTextAlign HorzTextAlign() const { return FHorzTextAlign; }
    void SetHorzTextAlign(TTextAlign align);
    [[nodiscard]] TTextAlign VertTextAlign() const { return FVertTextAlign; }
    void SetVertTextAlign(TTextAlign align);

    // The size the text takes, unwrapped (units).
    [[nodiscard]] TPointF TextSize() const;

protected:
    void Paint(TCanvas& canvas) override;

private:
    // The laid-out text that Paint draws, kept from paint to paint.
    class TPaintLayout;

    void TextChanged();

    std::string FText;
    TAlphaColor FColor = TAlphaColors::Black;
    TFont FFont;
    bool FAutoSize = false;
    bool FWordWrap = true;
    TTextAlign FHorzTextAlign = TTextAlign::taCenter;
    TTextAlign FVertTextAlign = TTextAlign::taCenter;
    // Made at the first paint; dropped when the text, the font or AutoSize changes.
    std::unique_ptr<TPaintLayout> FLayout;
};

} // namespace Lumento
