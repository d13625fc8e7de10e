// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TText.h"

#include <algorithm>
#include <memory>

#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/graphics/TTextLayout.h"

namespace Lumento {
namespace {

[[nodiscard]] TTextFormat FormatOf(const TFont& font)
{
    return { font.Family(), font.Size(), font.Style() };
}

// Where a block of `size` starts in `room`.
[[nodiscard]] float Offset(TTextAlign align, float room, float size)
{
    switch (align) {
    case TTextAlign::taLeading:
        return 0;
    case TTextAlign::taTrailing:
        return room - size;
    case TTextAlign::taCenter:
        break;
    }
    return (room - size) / 2;
}

} // namespace

TText::TText(TComponent* owner)
    : TControl(owner)
{
    FFont.OnChanged = [this](TObject*) { TextChanged(); };
}

TText::~TText() = default;

TAccessibleDescription TText::AccessibleDescription() const
{
    TAccessibleDescription description = TControl::AccessibleDescription();
    description.Role = TAccessibleRole::arLabel;
    description.Name = FText;
    return description;
}

void TText::SetText(const std::string& text)
{
    if (text == FText)
        return;
    FText = text;
    TextChanged();
}

void TText::SetColor(TAlphaColor color)
{
    if (color == FColor)
        return;
    FColor = color;
    InvalidateArea();
}

void TText::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    TextChanged();
}

void TText::SetWordWrap(bool value)
{
    if (value == FWordWrap)
        return;
    FWordWrap = value;
    InvalidateArea();
}

void TText::SetHorzTextAlign(TTextAlign align)
{
    if (align == FHorzTextAlign)
        return;
    FHorzTextAlign = align;
    InvalidateArea();
}

void TText::SetVertTextAlign(TTextAlign align)
{
    if (align == FVertTextAlign)
        return;
    FVertTextAlign = align;
    InvalidateArea();
}

TPointF TText::TextSize() const
{
    return TTextLayout::Measure(FText, FormatOf(FFont));
}

void TText::TextChanged()
{
    FLayout.reset();
    if (FAutoSize) {
        // Text and font are often set one part after the other; laying the text out for
        // each part would cost as much again each time.
        if (IsUpdating()) {
            FTextSizePending = true;
            Realign(); // at the end of the bracket
        } else if (ComponentState().Contains(TComponentStateFlag::csLoading)) {
            FTextSizePending = true; // Loaded realigns, which measures
        } else {
            TakeTextSize();
        }
    }
    InvalidateArea();
}

void TText::TakeTextSize()
{
    FTextSizePending = false;
    if (!FAutoSize)
        return;
    const TPointF size = TextSize();
    SetSize(size.X, size.Y);
}

void TText::DoRealign()
{
    if (FTextSizePending)
        TakeTextSize();
    TControl::DoRealign();
}

bool TText::HasTextToPaint() const
{
    return !FText.empty() && FFont.Size() > 0 && AlphaOf(FColor) != 0;
}

TTextLayout& TText::PreparedLayout() const
{
    if (!FLayout)
        FLayout = TTextLayout::Make(FText, FormatOf(FFont));
    // An auto-sized text is exactly as wide as its one line, so it is never wrapped.
    if (FWordWrap && !FAutoSize && Width() > 0)
        FLayout->SetWrap(Width(), FHorzTextAlign);
    else
        FLayout->SetNoWrap();
    return *FLayout;
}

TText::TPlacement TText::Place(const TTextExtents& extents) const
{
    const TRectF& logical = extents.Logical;
    // With wrapping the layout places each line inside the width; otherwise the block is placed here.
    const float x = FLayout->Wraps() ? 0 : Offset(FHorzTextAlign, Width(), logical.Width()) - logical.Left;
    const float y = Offset(FVertTextAlign, Height(), logical.Height()) - logical.Top;
    const TRectF& ink = extents.Ink;
    const TRectF painted { std::min(logical.Left, ink.Left) + x, std::min(logical.Top, ink.Top) + y,
        std::max(logical.Right, ink.Right) + x, std::max(logical.Bottom, ink.Bottom) + y };
    return { { x, y }, painted };
}

TRectF TText::PaintedRect() const
{
    TRectF painted = LocalRect();
    const auto unite = [&painted](const TRectF& r) {
        if (r.IsEmpty())
            return;
        painted = { std::min(painted.Left, r.Left), std::min(painted.Top, r.Top),
            std::max(painted.Right, r.Right), std::max(painted.Bottom, r.Bottom) };
    };
    // Where the text was drawn last and where it will be drawn next.
    unite(FLastPainted);
    if (HasTextToPaint())
        unite(Place(PreparedLayout().MeasuredExtents(DisplayScale())).Painted);
    return painted;
}

void TText::Paint(TCanvas& canvas)
{
    if (!canvas.IsPainting() || !HasTextToPaint())
        return;
    TTextLayout& layout = PreparedLayout();
    const TPlacement placement = Place(layout.Extents(canvas));
    canvas.FillText(layout, placement.Origin.X, placement.Origin.Y, FColor);
    FLastPainted = placement.Painted;
}

} // namespace Lumento
