// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <memory>
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"
#include "lumento/platform/ui/TFont.h"

namespace Lumento {

// Text in one colour, centred by default, word wrap on. With AutoSize the control
// takes the size of its text: at once, or inside an update bracket and while loading,
// once at the end of it, however often the text and font change before. Bytes that are
// not UTF-8 are drawn as U+FFFD; text past MaxDrawnTextBytes is not drawn.
class LUMENTO_EXPORT TText : public TControl {
public:
    explicit TText(TComponent* owner);
    ~TText() override;

    [[nodiscard]] const std::string& Text() const { return FText; }
    void SetText(const std::string& text);
    // A label named by the text.
    [[nodiscard]] TAccessibleDescription AccessibleDescription() const override;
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

    // Its rectangle and what its text covers beyond it (an unwrapped line wider than the
    // box), where it was drawn last and where it is drawn next.
    [[nodiscard]] TRectF PaintedRect() const override;

protected:
    void Paint(TCanvas& canvas) override;
    void DoRealign() override;

private:
    struct TPlacement {
        TPointF Origin; // of the layout
        TRectF Painted; // what the text covers, ink and line boxes
    };

    void TextChanged();
    void TakeTextSize();
    [[nodiscard]] bool HasTextToPaint() const;
    // The layout with the wrap and alignment the current size and settings give.
    [[nodiscard]] TTextLayout& PreparedLayout() const;
    [[nodiscard]] TPlacement Place(const TTextExtents& extents) const;

    std::string FText;
    TAlphaColor FColor = TAlphaColors::Black;
    TFont FFont;
    bool FAutoSize = false;
    bool FTextSizePending = false; // measured at the end of the update bracket or of loading
    bool FWordWrap = true;
    TTextAlign FHorzTextAlign = TTextAlign::taCenter;
    TTextAlign FVertTextAlign = TTextAlign::taCenter;
    // The laid-out text that Paint draws: made at the first paint, dropped when the text,
    // the font or AutoSize changes.
    mutable std::unique_ptr<TTextLayout> FLayout;
    TRectF FLastPainted; // empty until drawn
};

} // namespace Lumento
