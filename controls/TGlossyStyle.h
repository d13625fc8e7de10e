// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Everything that shapes the glossy look apart from the size: what TWeb2Button paints
// from its properties, and what TWeb2TabButton changes.
struct LUMENTO_EXPORT TGlossyStyle {
    static constexpr TAlphaColor DefaultColor = 0xFF7FE0F8;
    static constexpr float DefaultRadius = 12.0f;

    TAlphaColor Color = DefaultColor;
    // A radius of 0 or below on either axis (or not a number) makes the corners square;
    // one above half the size draws as half of it.
    float XRadius = DefaultRadius;
    float YRadius = DefaultRadius;
    TCorners Corners = AllCorners; // drawn rounded
    TSides Sides = AllSides; // bordered
    // The default button's border: white and 2 units thick instead of dark and 1.
    bool DefaultBorder = false;
    // The tab's fade: the background's alpha falls towards the lower edge.
    bool TabFade = false;

    friend bool operator==(const TGlossyStyle&, const TGlossyStyle&) = default;
};

// The style shaped as a tab on the given side: that side's two corners rounded, the
// opposite side open (square corners, no border), every other side bordered, and the
// fade. A value that is no side keeps the style's corners and sides.
[[nodiscard]] LUMENTO_EXPORT TGlossyStyle TabStyle(TGlossyStyle style, TSide position);

} // namespace Lumento
