// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TTextControl.h"

#include "lumento/platform/ui/TText.h"

namespace Lumento {

// Holds the caption, font, colour and alignments itself and copies them onto a text object inside
// the style. Setters store a value and call UpdateTextObject, which does nothing while there is no
// text object, so values set before styling are kept and pushed by ApplyStyle. FreeStyle lets go
// of the object before its tree is freed.
TTextControl::TTextControl(TComponent* owner)
    : TStyledControl(owner)
{
    FFont.OnChanged = [this](TObject*) { UpdateTextObject(); };
}

TTextControl::~TTextControl() = default;

void TTextControl::SetText(const std::string& text)
{
    if (text == FText)
        return;
    FText = text;
    UpdateTextObject();
}

void TTextControl::SetFontColor(TAlphaColor color)
{
    if (color == FFontColor)
        return;
    FFontColor = color;
    UpdateTextObject();
}

void TTextControl::SetStyledSettings(TStyledSettings settings)
{
    if (settings == FStyledSettings)
        return;
    // A setting handed back to the style needs the style's own value again.
    const bool restyle = !(settings - FStyledSettings).Empty();
    FStyledSettings = settings;
    // Going from {ssSize} to {ssSize, ssFamily} leaves ssFamily in the difference, so the style is
    // built afresh to bring back its family. The opposite change leaves nothing, and the push
    // below is enough.
    if (restyle && ResourceLink() != nullptr)
        NeedStyleLookup();
    UpdateTextObject();
}

void TTextControl::SetTextAlign(TTextAlign align)
{
    if (align == FTextAlign)
        return;
    FTextAlign = align;
    UpdateTextObject();
}

void TTextControl::SetVertTextAlign(TTextAlign align)
{
    if (align == FVertTextAlign)
        return;
    FVertTextAlign = align;
    UpdateTextObject();
}

void TTextControl::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    UpdateTextObject();
}

TText* TTextControl::FindTextObject()
{
    // A part named "text" of another type gives nullptr, just as a missing part does; the caption
    // is then stored but not shown.
    return dynamic_cast<TText*>(FindStyleResource("text"));
}

void TTextControl::ApplyStyle()
{
    TStyledControl::ApplyStyle();
    FTextObject.Reset(FindTextObject());
    UpdateTextObject();
}

void TTextControl::FreeStyle()
{
    FTextObject.Reset(nullptr);
    TStyledControl::FreeStyle();
}

void TTextControl::UpdateTextObject()
{
    // The static cast holds because the guard is set only in ApplyStyle, from a TText pointer, and
    // otherwise reset to null.
    auto* text = static_cast<TText*>(FTextObject.Get());
    if (text == nullptr)
        return;
    // The caption is measured once, for all the changes below.
    const TControlUpdate update(*text);
    using enum TStyledSetting;
    text->SetText(FText);
    TFont& font = text->Font();
    if (!FStyledSettings.Contains(ssFamily))
        font.SetFamily(FFont.Family());
    if (!FStyledSettings.Contains(ssSize))
        font.SetSize(FFont.Size());
    if (!FStyledSettings.Contains(ssStyle))
        font.SetStyle(FFont.Style());
    if (!FStyledSettings.Contains(ssFontColor))
        text->SetColor(FFontColor);
    if (!FStyledSettings.Contains(ssOther)) {
        text->SetHorzTextAlign(FTextAlign);
        text->SetVertTextAlign(FVertTextAlign);
        text->SetWordWrap(FWordWrap);
    }
}

} // namespace Lumento
