// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/TObject.h"
#include "lumento/platform/rtl/TSet.h"

namespace Lumento {

// Which text attributes come from the style rather than from the control's Font.
enum class TStyledSetting { ssFamily, ssSize, ssStyle, ssFontColor, ssOther };
using TStyledSettings = TSet<TStyledSetting>;
inline constexpr TStyledSettings DefaultStyledSettings
    = TStyledSettings::FromBits(0b1111); // family, size, style, font colour

inline constexpr float DefaultFontSize = 12;

// Sizes are in units: one unit is one pixel at scale 1.
class TFont : public TObject {
public:
    [[nodiscard]] const std::string& Family() const { return FFamily; }
    void SetFamily(const std::string& family);
    [[nodiscard]] float Size() const { return FSize; }
    void SetSize(float size);
    [[nodiscard]] TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    void Assign(const TFont& source);

    std::function<void(TObject* sender)> OnChanged;

private:
    void Changed();
    std::string FFamily = DefaultFontFamily;
    float FSize = DefaultFontSize;
    TFontStyles FStyle;
};

} // namespace Lumento
