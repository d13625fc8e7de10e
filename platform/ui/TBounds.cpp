// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TBounds.h"

namespace Lumento {

// Value holders that report real changes to a listener. The four side setters and Assign all go
// through SetRect, which stores the new rectangle before calling OnChange, so the listener already
// reads the new values.
TBounds::TBounds(const TRectF& defaultValue)
    : FRect(defaultValue)
    , FDefault(defaultValue)
{
}

void TBounds::SetLeft(float value)
{
    SetRect({ value, FRect.Top, FRect.Right, FRect.Bottom });
}
void TBounds::SetTop(float value)
{
    SetRect({ FRect.Left, value, FRect.Right, FRect.Bottom });
}
void TBounds::SetRight(float value)
{
    SetRect({ FRect.Left, FRect.Top, value, FRect.Bottom });
}
void TBounds::SetBottom(float value)
{
    SetRect({ FRect.Left, FRect.Top, FRect.Right, value });
}

void TBounds::Assign(const TBounds* source)
{
    SetRect(source != nullptr ? source->FRect : FDefault);
}

void TBounds::SetRect(const TRectF& rect)
{
    if (rect == FRect)
        return;
    FRect = rect;
    if (OnChange)
        OnChange(this);
}

void TPosition::SetPoint(TPointF point)
{
    // Setting an equal point ends here, so a handler that writes the same point back does not
    // start a loop.
    if (point == FPoint)
        return;
    FPoint = point;
    if (OnChange)
        OnChange(this);
}

} // namespace Lumento
