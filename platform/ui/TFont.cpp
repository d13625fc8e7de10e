// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TFont.h"

namespace Lumento {

// Font setters that compare before they store, so OnChanged fires for a real difference and not
// for an equal value. Assign copies family, size and style together and notifies once, after all
// three are in place.
void TFont::SetFamily(const std::string& family)
{
    if (family == FFamily)
        return;
    FFamily = family;
    Changed();
}

void TFont::SetSize(float size)
{
    if (size == FSize)
        return;
    FSize = size;
    Changed();
}

void TFont::SetStyle(TFontStyles style)
{
    if (style == FStyle)
        return;
    FStyle = style;
    Changed();
}

void TFont::Assign(const TFont& source)
{
    if (source.FFamily == FFamily && source.FSize == FSize && source.FStyle == FStyle)
        return;
    FFamily = source.FFamily;
    FSize = source.FSize;
    FStyle = source.FStyle;
    Changed();
}

void TFont::Changed()
{
    if (OnChanged)
        OnChanged(this);
}

} // namespace Lumento
