// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TText.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <array>
#include <memory>

#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {
namespace {

// Text looks the same on every machine and every target: no hinting, metrics not
// rounded to the pixel grid, grey antialiasing.
const cairo_font_options_t* PinnedFontOptions()
{
    static const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        [] {
            cairo_font_options_t* o = cairo_font_options_create();
            cairo_font_options_set_hint_style(o, CAIRO_HINT_STYLE_NONE);
            cairo_font_options_set_hint_metrics(o, CAIRO_HINT_METRICS_OFF);
            cairo_font_options_set_antialias(o, CAIRO_ANTIALIAS_GRAY);
            cairo_font_options_set_subpixel_order(o, CAIRO_SUBPIXEL_ORDER_DEFAULT);
            return o;
        }(),
        &cairo_font_options_destroy);
    return options.get();
}

// Pango objects, released with the reference they were made with.
using TContextPtr = std::unique_ptr<PangoContext, decltype(&g_object_unref)>;
using TLayoutPtr = std::unique_ptr<PangoLayout, decltype(&g_object_unref)>;

// The context used to measure text away from any canvas; made again when the default
// font map was replaced (tests pin the fonts that way).
PangoContext* MeasuringContext()
{
    static TContextPtr context(nullptr, &g_object_unref);
    static PangoFontMap* contextMap = nullptr;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (!context || map != contextMap) {
        context.reset(pango_font_map_create_context(map));
        pango_cairo_context_set_font_options(context.get(), PinnedFontOptions());
        contextMap = map;
    }
    return context.get();
}

// What Pango is given: bytes that are not UTF-8 become U+FFFD (Pango would warn and
// draw the same), and text past MaxDrawnTextBytes is left out, cut between characters:
// Pango's memory grows by about a hundred bytes a character, it aborts the process when
// an allocation fails, and its wrapping of a long word slows down with its square.
std::string DrawableText(const std::string& text)
{
    std::string valid;
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr)) {
        valid = text;
    } else {
        const std::unique_ptr<gchar, decltype(&g_free)> made(
            g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), &g_free);
        valid = made.get();
    }
    if (valid.size() > MaxDrawnTextBytes) {
        std::size_t end = MaxDrawnTextBytes;
        while (end > 0 && (static_cast<unsigned char>(valid[end]) & 0xC0) == 0x80)
            --end;
        valid.resize(end);
    }
    return valid;
}

void SetUpLayout(PangoLayout* layout, const std::string& text, const TFont& font)
{
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(
        description.get(), font.Family().empty() ? DefaultFontFamily : font.Family().c_str());
    pango_font_description_set_absolute_size(
        description.get(), static_cast<double>(font.Size()) * PANGO_SCALE);
    const TFontStyles style = font.Style();
    pango_font_description_set_weight(
        description.get(), style.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_font_description_set_style(
        description.get(), style.Contains(TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
    pango_layout_set_font_description(layout, description.get());

    std::unique_ptr<PangoAttrList, decltype(&pango_attr_list_unref)> attributes(
        pango_attr_list_new(), &pango_attr_list_unref);
    if (style.Contains(TFontStyle::fsUnderline))
        pango_attr_list_insert(attributes.get(), pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
    if (style.Contains(TFontStyle::fsStrikeOut))
        pango_attr_list_insert(attributes.get(), pango_attr_strikethrough_new(TRUE));
    pango_layout_set_attributes(layout, attributes.get());
    const std::string drawn = DrawableText(text);
    pango_layout_set_text(layout, drawn.c_str(), static_cast<int>(drawn.size()));
}

[[nodiscard]] PangoRectangle LogicalExtents(PangoLayout* layout)
{
    PangoRectangle logical {};
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

[[nodiscard]] float Units(int pangoUnits)
{
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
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

// A layout made as pango_cairo_create_layout makes one, which is laid out again only when
// the context would differ: another default font map, another transform (apart from the
// translation, which Pango leaves out) or other font options of the target surface.
// Updating a layout from a context unconditionally would lay it out at every paint.
class TText::TPaintLayout {
public:
    explicit TPaintLayout(const TText& text)
        : FText(text)
    {
    }

    // The layout for painting on cr with the text's current size and alignment.
    PangoLayout* For(cairo_t* cr)
    {
        PangoFontMap* map = pango_cairo_font_map_get_default();
        cairo_matrix_t matrix;
        cairo_get_matrix(cr, &matrix);
        const std::array<double, 4> linear { matrix.xx, matrix.yx, matrix.xy, matrix.yy };
        const TFontOptionsPtr surfaceOptions(cairo_font_options_create(), &cairo_font_options_destroy);
        cairo_surface_get_font_options(cairo_get_target(cr), surfaceOptions.get());
        // The layout holds its font map, so a replaced default map cannot take its address.
        if (FLayout
            && (FMap != map || linear != FLinear
                || !cairo_font_options_equal(surfaceOptions.get(), FSurfaceOptions.get())))
            FLayout.reset();
        if (!FLayout) {
            const TContextPtr context(pango_font_map_create_context(map), &g_object_unref);
            pango_cairo_update_context(cr, context.get());
            pango_cairo_context_set_font_options(context.get(), PinnedFontOptions());
            FLayout.reset(pango_layout_new(context.get()));
            SetUpLayout(FLayout.get(), FText.FText, FText.FFont);
            FMap = map;
            FLinear = linear;
            FSurfaceOptions.reset(cairo_font_options_copy(surfaceOptions.get()));
        }
        PangoLayout* layout = FLayout.get();
        // Each setter lays the text out again only when its value changes.
        if (Wraps()) {
            pango_layout_set_width(layout, static_cast<int>(FText.Width() * PANGO_SCALE));
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
            pango_layout_set_alignment(layout,
                FText.FHorzTextAlign == TTextAlign::taLeading        ? PANGO_ALIGN_LEFT
                    : FText.FHorzTextAlign == TTextAlign::taTrailing ? PANGO_ALIGN_RIGHT
                                                                     : PANGO_ALIGN_CENTER);
        } else {
            // What a new layout has: no width, word wrap, left alignment.
            pango_layout_set_width(layout, -1);
            pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
            pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
        }
        return layout;
    }

    // An auto-sized text is exactly as wide as its one line, so it is never wrapped.
    [[nodiscard]] bool Wraps() const { return FText.FWordWrap && !FText.FAutoSize && FText.Width() > 0; }

private:
    using TFontOptionsPtr = std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;

    const TText& FText;
    TLayoutPtr FLayout { nullptr, &g_object_unref };
    PangoFontMap* FMap = nullptr;
    std::array<double, 4> FLinear {};
    TFontOptionsPtr FSurfaceOptions { nullptr, &cairo_font_options_destroy };
};

TText::TText(TComponent* owner)
    : TControl(owner)
{
    FFont.OnChanged = [this](TObject*) { TextChanged(); };
}

TText::~TText() = default;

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
    if (FFont.Size() <= 0)
        return { 0, 0 };
    const TLayoutPtr layout(pango_layout_new(MeasuringContext()), &g_object_unref);
    SetUpLayout(layout.get(), FText, FFont);
    const PangoRectangle logical = LogicalExtents(layout.get());
    return { Units(logical.width), Units(logical.height) };
}

void TText::TextChanged()
{
    FLayout.reset();
    if (FAutoSize) {
        const TPointF size = TextSize();
        SetSize(size.X, size.Y);
    }
    InvalidateArea();
}

void TText::Paint(TCanvas& canvas)
{
    cairo_t* cr = canvas.Context();
    if (cr == nullptr || FText.empty() || FFont.Size() <= 0 || AlphaOf(FColor) == 0)
        return;
    if (!FLayout)
        FLayout = std::make_unique<TPaintLayout>(*this);
    PangoLayout* layout = FLayout->For(cr);
    const bool wrap = FLayout->Wraps();
    const PangoRectangle logical = LogicalExtents(layout);
    // With wrapping Pango places each line inside the width; otherwise the block is placed here.
    const float x = wrap ? 0 : Offset(FHorzTextAlign, Width(), Units(logical.width)) - Units(logical.x);
    const float y = Offset(FVertTextAlign, Height(), Units(logical.height)) - Units(logical.y);
    cairo_save(cr);
    cairo_set_source_rgba(
        cr, RedOf(FColor) / 255.0, GreenOf(FColor) / 255.0, BlueOf(FColor) / 255.0, AlphaOf(FColor) / 255.0);
    cairo_move_to(cr, x, y);
    pango_cairo_show_layout(cr, layout);
    cairo_restore(cr);
}

} // namespace Lumento
