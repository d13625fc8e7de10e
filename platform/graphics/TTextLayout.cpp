// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TTextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <utility>

#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {
namespace {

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
using TFontOptionsPtr = std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)>;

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

void SetUpLayout(PangoLayout* layout, const std::string& text, const TTextFormat& format)
{
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(
        description.get(), format.Family.empty() ? DefaultFontFamily : format.Family.c_str());
    pango_font_description_set_absolute_size(
        description.get(), static_cast<double>(format.Size) * PANGO_SCALE);
    const TFontStyles style = format.Style;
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
    pango_layout_set_text(layout, text.c_str(), static_cast<int>(text.size()));
}

[[nodiscard]] float Units(int pangoUnits)
{
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

[[nodiscard]] PangoRectangle LogicalExtents(PangoLayout* layout)
{
    PangoRectangle logical {};
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

} // namespace

struct TTextLayout::TPangoState {
    TLayoutPtr Layout { nullptr, &g_object_unref };
    PangoFontMap* Map = nullptr;
    std::array<double, 4> Linear {};
    TFontOptionsPtr SurfaceOptions { nullptr, &cairo_font_options_destroy };
};

TTextLayout::TTextLayout(std::string text, TTextFormat format)
    : FText(std::move(text))
    , FFormat(std::move(format))
    , FState(std::make_unique<TPangoState>())
{
}

TTextLayout::~TTextLayout() = default;

TPointF TTextLayout::Measure(const std::string& text, const TTextFormat& format)
{
    if (format.Size <= 0)
        return { 0, 0 };
    const TLayoutPtr layout(pango_layout_new(MeasuringContext()), &g_object_unref);
    SetUpLayout(layout.get(), text, format);
    const PangoRectangle logical = LogicalExtents(layout.get());
    return { Units(logical.width), Units(logical.height) };
}

void TTextLayout::SetWrap(float width, TTextAlign align)
{
    FWrapWidth = width < 0 ? 0 : width;
    FAlign = align;
}

void TTextLayout::SetNoWrap()
{
    FWrapWidth = -1;
    FAlign = TTextAlign::taLeading;
}

PangoLayout* TTextLayout::For(cairo_t* cr)
{
    TPangoState& state = *FState;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const std::array<double, 4> linear { matrix.xx, matrix.yx, matrix.xy, matrix.yy };
    const TFontOptionsPtr surfaceOptions(cairo_font_options_create(), &cairo_font_options_destroy);
    cairo_surface_get_font_options(cairo_get_target(cr), surfaceOptions.get());
    // The layout holds its font map, so a replaced default map cannot take its address.
    if (state.Layout
        && (state.Map != map || linear != state.Linear
            || !cairo_font_options_equal(surfaceOptions.get(), state.SurfaceOptions.get())))
        state.Layout.reset();
    if (!state.Layout) {
        const TContextPtr context(pango_font_map_create_context(map), &g_object_unref);
        pango_cairo_update_context(cr, context.get());
        pango_cairo_context_set_font_options(context.get(), PinnedFontOptions());
        state.Layout.reset(pango_layout_new(context.get()));
        SetUpLayout(state.Layout.get(), FText, FFormat);
        state.Map = map;
        state.Linear = linear;
        state.SurfaceOptions.reset(cairo_font_options_copy(surfaceOptions.get()));
    }
    PangoLayout* layout = state.Layout.get();
    // Each setter lays the text out again only when its value changes.
    if (Wraps()) {
        pango_layout_set_width(layout, static_cast<int>(FWrapWidth * PANGO_SCALE));
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        pango_layout_set_alignment(layout,
            FAlign == TTextAlign::taLeading        ? PANGO_ALIGN_LEFT
                : FAlign == TTextAlign::taTrailing ? PANGO_ALIGN_RIGHT
                                                   : PANGO_ALIGN_CENTER);
    } else {
        // What a new layout has: no width, word wrap, left alignment.
        pango_layout_set_width(layout, -1);
        pango_layout_set_wrap(layout, PANGO_WRAP_WORD);
        pango_layout_set_alignment(layout, PANGO_ALIGN_LEFT);
    }
    return layout;
}

TRectF TTextLayout::LogicalRect(const TCanvas& canvas)
{
    cairo_t* cr = canvas.Context();
    if (cr == nullptr)
        return {};
    const PangoRectangle logical = LogicalExtents(For(cr));
    return { Units(logical.x), Units(logical.y), Units(logical.x + logical.width),
        Units(logical.y + logical.height) };
}

} // namespace Lumento
