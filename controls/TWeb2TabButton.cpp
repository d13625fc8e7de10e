// SPDX-License-Identifier: MIT
#include "TWeb2TabButton.h"

#include "lumento/Lumento.Helpers.h"

namespace Lumento {

TWeb2TabButton::TWeb2TabButton(TComponent* owner)
    : TWeb2Button(owner)
{
    // The sets for the initial sdTop position, stored directly so that construction starts no
    // rebuild.
    FCorners = TCorners { TCorner::crTopLeft, TCorner::crTopRight };
    FSides = TSides { TSide::sdTop, TSide::sdLeft, TSide::sdRight };
    FFade = NewBitmap();
}

TWeb2TabButton::~TWeb2TabButton() = default;

void TWeb2TabButton::SetTabPosition(TSide value)
{
    FTabPosition = value;
    const TGlossyStyle shaped = TabStyle(GlossyStyle(), value);
    FSides = shaped.Sides;
    FCorners = shaped.Corners;
    RebuildFaces();
}

TGlossyStyle TWeb2TabButton::GlossyStyle() const
{
    TGlossyStyle style = TWeb2Button::GlossyStyle();
    // Key() is built from this style, so the flag also enters the key under which faces are
    // shared.
    style.TabFade = true;
    return style;
}

void TWeb2TabButton::PaintBackground()
{
    const TGlossyPainter painter = Painter();
    if (FFadeGeometry != painter.Key().Geometry) {
        // Cleared first, so that if PaintFade raises, the next rebuild paints the fade again. A
        // change of colour alone keeps it.
        FFadeGeometry.reset();
        painter.PaintFade(*FFade);
        FFadeGeometry = painter.Key().Geometry;
    }
    painter.PaintBackground(*FButtonBackground, FFade.get());
}

} // namespace Lumento
