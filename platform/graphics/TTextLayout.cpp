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

// The font at scale device pixels per unit: the layout is then in device pixels.
void SetUpLayout(PangoLayout* layout, const std::string& text, const TTextFormat& format, double scale = 1)
{
    std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> description(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(
        description.get(), format.Family.empty() ? DefaultFontFamily : format.Family.c_str());
    pango_font_description_set_absolute_size(
        description.get(), static_cast<double>(format.Size) * scale * PANGO_SCALE);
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
    const std::string drawn = DrawableText(text);
    pango_layout_set_text(layout, drawn.c_str(), static_cast<int>(drawn.size()));
}

[[nodiscard]] float Units(int pangoUnits)
{
    return static_cast<float>(pangoUnits) / PANGO_SCALE;
}

// The device scale of the surface cr paints on, in x.
[[nodiscard]] double DeviceScaleOf(cairo_t* cr)
{
    double x = 1, y = 1;
    cairo_surface_get_device_scale(cairo_get_target(cr), &x, &y);
    return x > 0 ? x : 1;
}

[[nodiscard]] TTextExtents ExtentsOf(PangoLayout* layout, double scale)
{
    PangoRectangle ink {};
    PangoRectangle logical {};
    pango_layout_get_extents(layout, &ink, &logical);
    const auto rect = [scale](const PangoRectangle& r) {
        const auto units = [scale](int value) { return static_cast<float>(value / (PANGO_SCALE * scale)); };
        return TRectF { units(r.x), units(r.y), units(r.x + r.width), units(r.y + r.height) };
    };
    return { rect(logical), rect(ink) };
}

[[nodiscard]] PangoRectangle LogicalExtents(PangoLayout* layout)
{
    PangoRectangle logical {};
    pango_layout_get_extents(layout, nullptr, &logical);
    return logical;
}

} // namespace

struct TTextLayout::TPangoState {
    TLayoutPtr Measuring { nullptr, &g_object_unref };
    PangoContext* MeasuringContext = nullptr;
    double MeasuringScale = 1;
    TLayoutPtr Layout { nullptr, &g_object_unref };
    double Scale = 1;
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
    const double scale = DeviceScaleOf(cr);
    cairo_matrix_t matrix;
    cairo_get_matrix(cr, &matrix);
    const std::array<double, 4> linear { matrix.xx, matrix.yx, matrix.xy, matrix.yy };
    const TFontOptionsPtr surfaceOptions(cairo_font_options_create(), &cairo_font_options_destroy);
    cairo_surface_get_font_options(cairo_get_target(cr), surfaceOptions.get());
    // The layout holds its font map, so a replaced default map cannot take its address.
    if (state.Layout
        && (state.Map != map || linear != state.Linear || state.Scale != scale
            || !cairo_font_options_equal(surfaceOptions.get(), state.SurfaceOptions.get())))
        state.Layout.reset();
    if (!state.Layout) {
        // Laid out in device pixels, as it is drawn (see FillText): Pango places glyphs on
        // whole pixels of the space it lays out in.
        const TContextPtr context(pango_font_map_create_context(map), &g_object_unref);
        cairo_save(cr);
        cairo_scale(cr, 1 / scale, 1 / scale);
        pango_cairo_update_context(cr, context.get());
        cairo_restore(cr);
        pango_cairo_context_set_font_options(context.get(), PinnedFontOptions());
        state.Layout.reset(pango_layout_new(context.get()));
        SetUpLayout(state.Layout.get(), FText, FFormat, scale);
        state.Scale = scale;
        state.Map = map;
        state.Linear = linear;
        state.SurfaceOptions.reset(cairo_font_options_copy(surfaceOptions.get()));
    }
    ApplyWrap(state.Layout.get(), scale);
    return state.Layout.get();
}

double TTextLayout::DeviceScale() const
{
    return FState->Scale;
}

PangoLayout* TTextLayout::ForMeasuring(double scale)
{
    TPangoState& state = *FState;
    PangoContext* context = MeasuringContext();
    if (!state.Measuring || state.MeasuringContext != context || state.MeasuringScale != scale) {
        state.Measuring.reset(pango_layout_new(context));
        SetUpLayout(state.Measuring.get(), FText, FFormat, scale);
        state.MeasuringContext = context;
        state.MeasuringScale = scale;
    }
    ApplyWrap(state.Measuring.get(), scale);
    return state.Measuring.get();
}

void TTextLayout::ApplyWrap(PangoLayout* layout, double scale) const
{
    // Each setter lays the text out again only when its value changes.
    if (Wraps()) {
        pango_layout_set_width(layout, static_cast<int>(FWrapWidth * scale * PANGO_SCALE));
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
}

TTextExtents TTextLayout::Extents(const TCanvas& canvas)
{
    cairo_t* cr = canvas.Context();
    if (cr == nullptr)
        return MeasuredExtents(canvas.Scale());
    PangoLayout* layout = For(cr);
    return ExtentsOf(layout, FState->Scale);
}

TTextExtents TTextLayout::MeasuredExtents(float scale)
{
    const double deviceScale = scale > 0 ? scale : 1;
    return ExtentsOf(ForMeasuring(deviceScale), deviceScale);
}

} // namespace Lumento
