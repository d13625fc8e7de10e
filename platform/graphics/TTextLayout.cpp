// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/TTextLayout.h"

#include <cairo.h>
#include <pango/pangocairo.h>

#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <utility>

#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/graphics/TFontPreload.h"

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

// What text measured away from any canvas came to, for the measuring context of the
// moment: a caption is measured when it is set, when it is sized and when its repaint is
// marked, and each time Pango would lay it out again. Used, like that context, by one
// thread at a time.
class TMeasuredTexts {
public:
    struct TKey {
        std::string Text;
        TTextFormat Format;
        double Scale = 1;
        float WrapWidth = -1;
        TTextAlign Align = TTextAlign::taLeading;

        friend bool operator==(const TKey&, const TKey&) = default;
    };

    [[nodiscard]] static bool Worth(const std::string& text) { return text.size() <= MaxKeptTextBytes; }

    struct TMeasured {
        TTextExtents Extents;
        TPointF Size; // the logical box's size
    };

    [[nodiscard]] const TMeasured* Find(const TKey& key) const
    {
        const auto found = FExtents.find(key);
        return found != FExtents.end() ? &found->second : nullptr;
    }

    void Keep(TKey key, const TMeasured& measured)
    {
        if (FExtents.size() >= MaxKept)
            FExtents.clear();
        FExtents.emplace(std::move(key), measured);
    }

    void Clear() { FExtents.clear(); }

private:
    // Captions and labels; long texts are rarely measured twice alike.
    static constexpr std::size_t MaxKeptTextBytes = 256;
    static constexpr std::size_t MaxKept = 1024;

    struct THash {
        std::size_t operator()(const TKey& key) const
        {
            std::size_t hash = std::hash<std::string>()(key.Text);
            const auto mix = [&hash](std::size_t value) {
                hash ^= value + 0x9e3779b97f4a7c15ULL + (hash << 6) + (hash >> 2);
            };
            mix(std::hash<std::string>()(key.Format.Family));
            mix(std::hash<float>()(key.Format.Size));
            mix(key.Format.Style.Bits());
            mix(std::hash<double>()(key.Scale));
            mix(std::hash<float>()(key.WrapWidth));
            mix(static_cast<std::size_t>(key.Align));
            return hash;
        }
    };

    std::unordered_map<TKey, TMeasured, THash> FExtents;
};

// Never destroyed: controls of static lifetime (the application's forms) still measure
// their text as they go, after main returns.
TMeasuredTexts& MeasuredTexts()
{
    static auto* measured = new TMeasuredTexts;
    return *measured;
}

// Layouts laid out by a preload, waiting for the text that shows them. Never destroyed:
// texts still go after main returns.
std::multimap<std::string, std::unique_ptr<TTextLayout>>& PreparedLayouts()
{
    static auto* prepared = new std::multimap<std::string, std::unique_ptr<TTextLayout>>;
    return *prepared;
}

// The context used to measure text away from any canvas; made again when the default
// font map was replaced (tests pin the fonts that way). The context holds its map, so
// a new map cannot take the old one's address while the measurements are kept.
// Never destroyed, as the measurements.
PangoContext* MeasuringContext()
{
    static auto* context = new TContextPtr(nullptr, &g_object_unref);
    static PangoFontMap* contextMap = nullptr;
    PangoFontMap* map = pango_cairo_font_map_get_default();
    if (!*context || map != contextMap) {
        MeasuredTexts().Clear();
        context->reset(pango_font_map_create_context(map));
        pango_cairo_context_set_font_options(context->get(), PinnedFontOptions());
        contextMap = map;
    }
    return context->get();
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
    // The last measurement of this layout, so that asking again (a control's painted
    // area, at each repaint) costs no look-up by text.
    struct TLastMeasured {
        PangoContext* Context = nullptr; // null: none yet
        double Scale = 0;
        float WrapWidth = -1;
        TTextAlign Align = TTextAlign::taLeading;
        TMeasuredTexts::TMeasured Measured;
    } LastMeasured;
};

TTextLayout::TTextLayout(std::string text, TTextFormat format)
    : FText(std::move(text))
    , FFormat(std::move(format))
    , FState(std::make_unique<TPangoState>())
{
}

TTextLayout::~TTextLayout()
{
    TFontPreload::AwaitIdle(); // its Pango objects hold the shared font map's fonts
}

TPointF TTextLayout::Measure(const std::string& text, const TTextFormat& format)
{
    if (format.Size <= 0)
        return { 0, 0 };
    TPointF size;
    (void)TTextLayout(text, format).Measured(1, &size); // unwrapped, at scale 1
    return size;
}

std::unique_ptr<TTextLayout> TTextLayout::Make(const std::string& text, const TTextFormat& format)
{
    TFontPreload::AwaitIdle();
    auto& prepared = PreparedLayouts();
    const auto [first, last] = prepared.equal_range(text);
    for (auto it = first; it != last; ++it) {
        if (it->second->FFormat == format) {
            std::unique_ptr<TTextLayout> layout = std::move(it->second);
            prepared.erase(it);
            return layout;
        }
    }
    return std::make_unique<TTextLayout>(text, format);
}

void TTextLayout::KeepPrepared(std::unique_ptr<TTextLayout> layout)
{
    TFontPreload::AwaitIdle();
    std::string text = layout->FText;
    PreparedLayouts().emplace(std::move(text), std::move(layout));
}

void TTextLayout::DropPrepared()
{
    TFontPreload::AwaitIdle();
    PreparedLayouts().clear();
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
    TFontPreload::AwaitIdle();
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
    return Measured(scale > 0 ? scale : 1);
}

TTextExtents TTextLayout::Measured(double scale, TPointF* size)
{
    TFontPreload::AwaitIdle();
    const auto give = [size](const TMeasuredTexts::TMeasured& measured) {
        if (size != nullptr)
            *size = measured.Size;
        return measured.Extents;
    };
    const auto measure = [this, scale] {
        PangoLayout* layout = ForMeasuring(scale);
        const PangoRectangle logical = LogicalExtents(layout);
        return TMeasuredTexts::TMeasured { ExtentsOf(layout, scale),
            { Units(logical.width), Units(logical.height) } };
    };
    // The context changes with the font map, which forgets what was measured with the old one.
    PangoContext* const context = MeasuringContext();
    auto& last = FState->LastMeasured;
    const float wrapWidth = Wraps() ? FWrapWidth : -1;
    const TTextAlign align = Wraps() ? FAlign : TTextAlign::taLeading;
    if (last.Context == context && last.Scale == scale && last.WrapWidth == wrapWidth && last.Align == align)
        return give(last.Measured);
    const auto remember = [&](const TMeasuredTexts::TMeasured& measured) {
        last = { context, scale, wrapWidth, align, measured };
        return give(measured);
    };
    if (!TMeasuredTexts::Worth(FText))
        return remember(measure());
    TMeasuredTexts::TKey key { FText, FFormat, scale, wrapWidth, align };
    if (const TMeasuredTexts::TMeasured* known = MeasuredTexts().Find(key))
        return remember(*known);
    const TMeasuredTexts::TMeasured measured = measure();
    MeasuredTexts().Keep(std::move(key), measured);
    return remember(measured);
}

} // namespace Lumento
