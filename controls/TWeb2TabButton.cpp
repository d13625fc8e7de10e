// SPDX-License-Identifier: MIT
#include "TWeb2TabButton.h"

namespace Lumento {

namespace {

struct TTabShape {
    TSides Sides;
    TCorners Corners;
};

// Every side but the open one is bordered; the open side's two corners are square.
TTabShape TabShape(TSide openSide, TCorner openCorner1, TCorner openCorner2)
{
    return { AllSides - TSides { openSide }, AllCorners - TCorners { openCorner1, openCorner2 } };
}

} // namespace

TWeb2TabButton::TWeb2TabButton(TComponent* owner)
    : TWeb2Button(owner)
{
    FCorners = TCorners { TCorner::crTopLeft, TCorner::crTopRight };
    FSides = TSides { TSide::sdTop, TSide::sdLeft, TSide::sdRight };
}

TWeb2TabButton::~TWeb2TabButton() = default;

void TWeb2TabButton::SetTabPosition(TSide value)
{
    FTabPosition = value;
    TTabShape shape { FSides, FCorners };
    switch (value) {
    case TSide::sdTop:
        shape = TabShape(TSide::sdBottom, TCorner::crBottomLeft, TCorner::crBottomRight);
        break;
    case TSide::sdLeft:
        shape = TabShape(TSide::sdRight, TCorner::crTopRight, TCorner::crBottomRight);
        break;
    case TSide::sdBottom:
        shape = TabShape(TSide::sdTop, TCorner::crTopLeft, TCorner::crTopRight);
        break;
    case TSide::sdRight:
        shape = TabShape(TSide::sdLeft, TCorner::crTopLeft, TCorner::crBottomLeft);
        break;
    }
    FSides = shape.Sides;
    FCorners = shape.Corners;
    RebuildFaces();
}

TGlossyStyle TWeb2TabButton::GlossyStyle() const
{
    TGlossyStyle style = TWeb2Button::GlossyStyle();
    style.TabFade = true;
    return style;
}

} // namespace Lumento
