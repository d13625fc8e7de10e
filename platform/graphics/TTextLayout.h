// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
// Text laid out by Pango, for drawing on a canvas (TCanvas::FillText) and for measuring
// away from any canvas. Text looks the same on every machine and every target: no
// hinting, metrics not rounded to the pixel grid, grey antialiasing. The layout is in
// units; on a canvas at a device scale the glyphs are drawn at that scale.
#include <array>
#include <memory>
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

using cairo_t = struct _cairo; // NOLINT(bugprone-reserved-identifier): cairo's own name
using PangoLayout = struct _PangoLayout; // NOLINT(bugprone-reserved-identifier): Pango's own name
using PangoFontMap = struct _PangoFontMap; // NOLINT(bugprone-reserved-identifier): Pango's own name

namespace Lumento {

class TCanvas;

// The platform's default text face.
inline constexpr const char* DefaultFontFamily = "DejaVu Sans";

// Text drawn and measured past this many bytes is left out. Pango wraps a long word in
// a narrow box in time that grows with the square of its length: 8 KiB take about a
// second, 64 KiB a minute.
inline constexpr std::size_t MaxDrawnTextBytes = std::size_t { 8 } * 1024;

struct LUMENTO_EXPORT TTextExtents {
    TRectF Logical; // the line boxes
    TRectF Ink; // what the glyphs cover
};

struct LUMENTO_EXPORT TTextFormat {
    std::string Family; // empty: the platform's default face
    float Size = 0; // units
    TFontStyles Style;

    friend bool operator==(const TTextFormat&, const TTextFormat&) = default;
};

// A text with the font it is shown in.
struct LUMENTO_EXPORT TFormattedText {
    std::string Text;
    TTextFormat Format;

    friend bool operator==(const TFormattedText&, const TFormattedText&) = default;
};

class LUMENTO_EXPORT TTextLayout {
public:
    TTextLayout(std::string text, TTextFormat format);
    ~TTextLayout();
    TTextLayout(const TTextLayout&) = delete;
    TTextLayout& operator=(const TTextLayout&) = delete;

    // The logical size of the text in one unwrapped block, in units.
    [[nodiscard]] static TPointF Measure(const std::string& text, const TTextFormat& format);

    // A layout of the text: one that a preload laid out already (TFontPreload) when one
    // is waiting, otherwise a new one. Like measuring, used by one thread at a time.
    [[nodiscard]] static std::unique_ptr<TTextLayout> Make(
        const std::string& text, const TTextFormat& format);
    // Frees the preloaded layouts that no Make took.
    static void DropPrepared();

    // Lines broken at words (inside a word when one is too long) to fit width, and aligned
    // within it.
    void SetWrap(float width, TTextAlign align);
    // One line per line of the text, left aligned from the layout's origin.
    void SetNoWrap();
    [[nodiscard]] bool Wraps() const { return FWrapWidth >= 0; }

    // The extents in units from the layout's origin, as laid out for drawing on the
    // canvas (inside a scene; outside one as MeasuredExtents at its scale).
    [[nodiscard]] TTextExtents Extents(const TCanvas& canvas);
    // The same, measured away from any canvas, for a canvas at scale device pixels per
    // unit: what Extents gives there.
    [[nodiscard]] TTextExtents MeasuredExtents(float scale);

private:
    friend class TCanvas;
    friend class TFontPreload;
    // The Pango layout for drawing on cr, laid out again only when the context would
    // differ: another default font map, another transform (apart from the translation,
    // which Pango leaves out) or other font options of the target surface. Updating a
    // layout from a context unconditionally would lay it out at every paint.
    // The layout is in the device pixels of cr's surface: Pango places glyphs on whole
    // pixels of the space it lays text out in, and so it does at every scale.
    PangoLayout* For(cairo_t* cr);
    // The device scale For laid the text out at.
    [[nodiscard]] double DeviceScale() const;
    PangoLayout* ForMeasuring(double scale);
    // For the next Make of its text and format (TFontPreload hands its layouts on).
    static void KeepPrepared(std::unique_ptr<TTextLayout> layout);
    // The extents at scale away from any canvas and the logical box's size; equal texts
    // laid out alike are measured once.
    [[nodiscard]] TTextExtents Measured(double scale, TPointF* size = nullptr);
    void ApplyWrap(PangoLayout* layout, double scale) const;

    struct TPangoState;

    std::string FText;
    TTextFormat FFormat;
    float FWrapWidth = -1;
    TTextAlign FAlign = TTextAlign::taLeading;
    std::unique_ptr<TPangoState> FState;
};

} // namespace Lumento
