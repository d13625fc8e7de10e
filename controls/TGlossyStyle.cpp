// SPDX-License-Identifier: MIT
#include "lumento/TGlossyStyle.h"

namespace Lumento {

namespace {

// Every side but the open one is bordered; the open side's two corners are square.
// Built from the full sets every time, never from the previous ones.
void OpenSide(TGlossyStyle& style, TSide openSide, TCorner openCorner1, TCorner openCorner2)
{
    style.Sides = AllSides - TSides { openSide };
    style.Corners = AllCorners - TCorners { openCorner1, openCorner2 };
}

} // namespace

TGlossyStyle TabStyle(TGlossyStyle style, TSide position)
{
    style.TabFade = true;
    switch (position) {
    case TSide::sdTop:
        OpenSide(style, TSide::sdBottom, TCorner::crBottomLeft, TCorner::crBottomRight);
        break;
    case TSide::sdLeft:
        OpenSide(style, TSide::sdRight, TCorner::crTopRight, TCorner::crBottomRight);
        break;
    case TSide::sdBottom:
        OpenSide(style, TSide::sdTop, TCorner::crTopLeft, TCorner::crTopRight);
        break;
    case TSide::sdRight:
        OpenSide(style, TSide::sdLeft, TCorner::crTopLeft, TCorner::crBottomLeft);
        break;
    }
    return style;
}

} // namespace Lumento
