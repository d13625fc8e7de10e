// SPDX-License-Identifier: MIT
// Text measured away from any canvas is kept per text, font and layout: what is kept must
// be what Pango gives for that text now, also once the fonts were changed, and what a
// preloading thread measured must be what this thread would have measured.
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/graphics/TFontPreload.h"
#include "lumento/platform/graphics/TTextLayout.h"
#include "support/BitmapProbe.h"
#include "support/PinnedFonts.h"

namespace Lumento::Testing {
namespace {

// Pango's own logical size of the unwrapped text, at one device pixel per unit.
TPointF PangoSize(const std::string& text, const TTextFormat& format)
{
    // The default map is fetched on each call, so after it is replaced the size comes from the
    // fonts now in force. Pango owns the map, so it is not released here, unlike the objects made
    // below.
    PangoFontMap* map = pango_cairo_font_map_get_default();
    const std::unique_ptr<PangoContext, decltype(&g_object_unref)> context(
        pango_font_map_create_context(map), &g_object_unref);
    const std::unique_ptr<cairo_font_options_t, decltype(&cairo_font_options_destroy)> options(
        cairo_font_options_create(), &cairo_font_options_destroy);
    // With hinted metrics the advances would be rounded to whole device pixels. The tests compare
    // these floats for equality, so the context must lay text out without that rounding, as the
    // measurements it is compared with.
    cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(context.get(), options.get());
    const std::unique_ptr<PangoLayout, decltype(&g_object_unref)> layout(
        pango_layout_new(context.get()), &g_object_unref);
    const std::unique_ptr<PangoFontDescription, decltype(&pango_font_description_free)> font(
        pango_font_description_new(), &pango_font_description_free);
    pango_font_description_set_family(font.get(), format.Family.c_str());
    // An absolute size is in device units and bypasses the resolution, where a plain size would be
    // taken as points. Pango counts 1024 units to one, so size 12 is passed as 12288.
    pango_font_description_set_absolute_size(font.get(), static_cast<double>(format.Size) * PANGO_SCALE);
    pango_font_description_set_weight(
        font.get(), format.Style.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
    pango_layout_set_font_description(layout.get(), font.get());
    // The length counts bytes of UTF-8, not characters.
    pango_layout_set_text(layout.get(), text.c_str(), static_cast<int>(text.size()));
    PangoRectangle logical {};
    pango_layout_get_extents(layout.get(), nullptr, &logical);
    // The extents come in Pango units as integers. The cast comes before the division so that the
    // fraction survives: 1536 units give 1.5, not 1.
    return { static_cast<float>(logical.width) / PANGO_SCALE,
        static_cast<float>(logical.height) / PANGO_SCALE };
}

// Makes "DejaVu Sans" resolve to the monospaced face while it lives; a new default font
// map picks the configuration up, as after PinFonts.
class TMonospacedSans {
public:
    // Takes a counted reference to the configuration now current, so that it outlives its
    // replacement below and can be put back.
    TMonospacedSans()
        : FPrevious(FcConfigReference(nullptr))
    {
        // The configuration starts empty and reads no system files, so the font directory has to
        // be named here. The rule rewrites the requested family before matching, which leaves
        // callers asking for "DejaVu Sans" as before.
        const std::string xml
            = "<?xml version=\"1.0\"?><fontconfig><dir>/usr/share/fonts/truetype/dejavu</dir>"
              "<cachedir>/var/cache/fontconfig</cachedir>"
              "<cachedir prefix=\"xdg\">fontconfig</cachedir>"
              "<match target=\"pattern\"><test name=\"family\"><string>DejaVu Sans</string></test>"
              "<edit name=\"family\" mode=\"assign\" binding=\"strong\">"
              "<string>DejaVu Sans Mono</string></edit></match></fontconfig>";
        FcConfig* config = FcConfigCreate();
        FcConfigParseAndLoadFromMemory(config, reinterpret_cast<const FcChar8*>(xml.c_str()), FcTrue);
        // The directories are known only once the XML is parsed, so the font set is built after
        // it.
        FcConfigBuildFonts(config);
        FcConfigSetCurrent(config);
        // FcConfigSetCurrent holds its own reference, so the one from FcConfigCreate is given up
        // here and the configuration lives until another becomes current.
        FcConfigDestroy(config);
        // Drops the default map, which would go on using the faces it has already resolved. The
        // next request for the default creates a map that reads the new configuration.
        pango_cairo_font_map_set_default(nullptr);
    }
    ~TMonospacedSans()
    {
        // Undoes the constructor in the same order: the configuration first, then the map, so that
        // a map made afterwards finds the earlier fonts. FPrevious is released only once it is
        // current again.
        FcConfigSetCurrent(FPrevious);
        FcConfigDestroy(FPrevious);
        pango_cairo_font_map_set_default(nullptr);
    }
    // A copy would release the same reference to FPrevious a second time.
    TMonospacedSans(const TMonospacedSans&) = delete;
    TMonospacedSans& operator=(const TMonospacedSans&) = delete;

private:
    FcConfig* FPrevious;
};

// Names the family that TMonospacedSans redirects, so this one format gives two different faces in
// the first test.
const TTextFormat Sans12 { "DejaVu Sans", 12, {} };

class TextMeasurementTest : public ::testing::Test {
protected:
    void SetUp() override { PinFonts(); }
};

TEST_F(TextMeasurementTest, AMeasurementFollowsTheFontsWhenTheyChange)
{
    const TPointF proportional = TTextLayout::Measure("iiiiii", Sans12);
    EXPECT_EQ(proportional.X, PangoSize("iiiiii", Sans12).X);
    TTextLayout kept("iiiiii", Sans12); // measured on both sides of the change
    EXPECT_EQ(kept.MeasuredExtents(1).Logical.Width(), proportional.X);
    {
        // The block bounds the change: its end puts the earlier fonts back before the last two
        // checks.
        const TMonospacedSans monospaced;
        const TPointF wide = TTextLayout::Measure("iiiiii", Sans12);
        EXPECT_EQ(wide.X, PangoSize("iiiiii", Sans12).X);
        // A narrow letter takes a full cell in a monospaced face, so the line grows well beyond
        // half as wide again. Without this the other checks would also pass if the swap had done
        // nothing.
        EXPECT_GT(wide.X, proportional.X * 1.5f);
        TTextLayout layout("iiiiii", Sans12);
        EXPECT_EQ(layout.MeasuredExtents(1).Logical.Width(), wide.X);
        // This object was made and measured under the old fonts, so it must notice the change
        // itself and not repeat its own earlier result.
        EXPECT_EQ(kept.MeasuredExtents(1).Logical.Width(), wide.X);
    }
    // What was measured in between must not be given out once the first fonts are back.
    EXPECT_EQ(TTextLayout::Measure("iiiiii", Sans12).X, proportional.X);
    EXPECT_EQ(kept.MeasuredExtents(1).Logical.Width(), proportional.X);
}

TEST_F(TextMeasurementTest, EqualTextsLaidOutDifferentlyAreMeasuredApart)
{
    const std::string text = "several words that cannot share one short line";
    // The first three layouts share text and font and differ only in wrapping and alignment; the
    // fourth differs only in weight. A measurement kept under too few of these properties would be
    // handed to the wrong layout.
    TTextLayout unwrapped(text, Sans12);
    TTextLayout leading(text, Sans12);
    leading.SetWrap(80, TTextAlign::taLeading);
    TTextLayout centred(text, Sans12);
    centred.SetWrap(80, TTextAlign::taCenter);
    TTextLayout bold(text, { "DejaVu Sans", 12, { TFontStyle::fsBold } });

    const TTextExtents one = unwrapped.MeasuredExtents(1);
    const TTextExtents wrapped = leading.MeasuredExtents(1);
    // Shows that 80 units break the text into more than three lines, so that the wrapped checks do
    // not run on a single line.
    EXPECT_GT(wrapped.Logical.Height(), one.Logical.Height() * 3);
    EXPECT_LE(wrapped.Ink.Width(), 80);
    // Centring splits the room left on a line between both sides, so even the widest line starts
    // further right than at the leading edge.
    EXPECT_GT(centred.MeasuredExtents(1).Ink.Left, wrapped.Ink.Left);
    EXPECT_GT(bold.MeasuredExtents(1).Logical.Width(), one.Logical.Width());
    // At twice the device scale the text is laid out at twice the size, given in units.
    EXPECT_NEAR(
        unwrapped.MeasuredExtents(2).Logical.Width(), one.Logical.Width(), one.Logical.Width() * 0.05f);
    // Asked again, each gives what it gave; wrapped anew, what the new width gives.
    EXPECT_EQ(leading.MeasuredExtents(1).Ink, wrapped.Ink);
    EXPECT_EQ(unwrapped.MeasuredExtents(1).Logical, one.Logical);
    leading.SetWrap(160, TTextAlign::taLeading);
    EXPECT_LT(leading.MeasuredExtents(1).Logical.Height(), wrapped.Logical.Height());
    // With wrapping taken off, the object must match one that was never wrapped, whatever it was
    // measured at before.
    leading.SetNoWrap();
    EXPECT_EQ(leading.MeasuredExtents(1).Logical, one.Logical);
}

TEST_F(TextMeasurementTest, WhatAPreloadMeasuredIsWhatThisThreadMeasures)
{
    // 0xC3 opens a two-byte sequence that the space does not continue, and 0xFF cannot occur in
    // UTF-8 at all.
    const std::string invalid = "caf\xC3 \xFF";
    const std::vector<TFormattedText> texts {
        { "Preloaded caption", { "DejaVu Sans", 15, {} } },
        { "Bold and italic", { "DejaVu Sans", 13, { TFontStyle::fsBold, TFontStyle::fsItalic } } },
        { "", { "DejaVu Sans", 17, {} } },
        { invalid, { "DejaVu Sans", 11, {} } },
        { std::string(20000, 'W'), { "DejaVu Sans", 30, {} } },
        { "no size", { "DejaVu Sans", 0, {} } },
    };
    {
        // The preload is finished and gone before the first measurement below, so this thread
        // meets what it left behind.
        TFontPreload preload([&texts] { return texts; });
        preload.Finish();
    }
    for (const TFormattedText& text : texts) {
        // Cut to 20 bytes so that a failure does not print 20000 letters.
        SCOPED_TRACE(text.Text.substr(0, 20));
        const TPointF measured = TTextLayout::Measure(text.Text, text.Format);
        if (text.Format.Size <= 0) {
            EXPECT_EQ(measured.X, 0);
            continue;
        }
        // The expected text is what gets laid out: each of the two bad bytes becomes U+FFFD, and
        // only the first 8192 bytes count, so the 20000 letters are measured as 8192. Shorter
        // texts pass through substr whole.
        const std::string drawn
            = text.Text == invalid ? "caf\xEF\xBF\xBD \xEF\xBF\xBD" : text.Text.substr(0, 8192);
        const TPointF expected = PangoSize(drawn, text.Format);
        EXPECT_EQ(measured.X, expected.X);
        // The height matters for the empty text, which has no width but still the height of a
        // line.
        EXPECT_EQ(measured.Y, expected.Y);
    }
}

TEST_F(TextMeasurementTest, APreloadThatFailsOrIsStoppedLosesNothingButTime)
{
    {
        // An exception leaving a thread's function would end the whole program, so getting past
        // this block is the check.
        const TFontPreload preload([]() -> std::vector<TFormattedText> { throw std::bad_alloc(); });
    }
    std::vector<TFormattedText> many;
    // Sizes run from 8 to 27 and repeat after 20 texts: number 150 has size 18, number 299 has 27.
    for (int i = 0; i < 300; ++i)
        many.push_back(
            { "text " + std::to_string(i), { "DejaVu Sans", static_cast<float>(8 + i % 20), {} } });
    {
        const TFontPreload stoppedAtOnce([&many] { return many; });
    }
    // Samples the start, middle and end of the list. Whether or not the preload got to a text, its
    // size must be the same.
    for (const TFormattedText& text : { many.front(), many[150], many.back() }) {
        EXPECT_EQ(TTextLayout::Measure(text.Text, text.Format).X, PangoSize(text.Text, text.Format).X);
        std::unique_ptr<TTextLayout> layout = TTextLayout::Make(text.Text, text.Format);
        EXPECT_EQ(layout->MeasuredExtents(1).Logical.Width(), PangoSize(text.Text, text.Format).X);
    }
    // Drops what the preload prepared and no Make took, so that it does not reach a later test.
    TTextLayout::DropPrepared();
}

TEST_F(TextMeasurementTest, TextWorkBesideARunningPreloadWaitsForItsEnd)
{
    // The preload is held in its first step until a moment after this thread measures.
    std::promise<void> go;
    const std::shared_future<void> released = go.get_future().share();
    // The order of these locals matters, as they are destroyed in reverse: release joins first,
    // then the preload ends, and only then do the flag, the future and the promise go, which the
    // two callbacks use by reference.
    std::atomic<bool> textsGiven { false };
    const TFontPreload preload([&] {
        released.wait();
        // Set only after the wait, so a true flag means the hold was over.
        textsGiven = true;
        return std::vector<TFormattedText> { { "Held preload", { "DejaVu Sans", 15, {} } } };
    });
    const std::jthread release([&go] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        go.set_value();
    });
    const TTextFormat format { "DejaVu Sans", 12, {} };
    // Neither this text nor its size is the preload's, so the answer cannot come from the
    // preload's own result.
    const TPointF measured = TTextLayout::Measure("Beside the preload", format);
    EXPECT_TRUE(textsGiven) << "measured while the preload was at work on the same font map";
    EXPECT_EQ(measured.X, PangoSize("Beside the preload", format).X);
    TTextLayout::DropPrepared();
}

// The picture of the text drawn by the layout on a canvas at the scale.
std::vector<TAlphaColor> Drawn(TTextLayout& layout, float scale)
{
    TBitmap bitmap;
    bitmap.SetUnitSize(160, 40, scale);
    {
        // The scene ends with this block, so the drawing is complete before the pixels are read.
        TCanvas& canvas = bitmap.Canvas();
        const TCanvasScene scene(canvas);
        canvas.Clear(0xFFFFFFFF);
        // The half unit puts the text off the pixel grid at some scales: 3.5 units are 3.5 pixels
        // at scale 1, 7 at 2 and 5.25 at 1.5.
        canvas.FillText(layout, 3.5f, 4, 0xFF202020);
    }
    return AllPixels(bitmap);
}

TEST_F(TextMeasurementTest, APreloadedLayoutDrawsAsANewOneAtEveryScale)
{
    const TTextFormat font { "DejaVu Sans", 14, {} };
    for (const float scale : { 1.0f, 2.0f, 1.5f }) {
        SCOPED_TRACE(scale);
        {
            TFontPreload preload([&font] {
                // Listed twice so that both calls of Make below can be given a layout prepared
                // ahead.
                return std::vector<TFormattedText> { { "Information", font }, { "Information", font } };
            });
            preload.Finish();
        }
        std::unique_ptr<TTextLayout> first = TTextLayout::Make("Information", font);
        std::unique_ptr<TTextLayout> second = TTextLayout::Make("Information", font);
        TTextLayout fresh("Information", font);
        const std::vector<TAlphaColor> expected = Drawn(fresh, scale);
        EXPECT_EQ(Drawn(*first, scale), expected);
        EXPECT_EQ(Drawn(*second, scale), expected);
        TTextLayout::DropPrepared();
    }
    // Only the text and font it was made for take a preloaded layout.
    {
        TFontPreload preload([&font] { return std::vector<TFormattedText> { { "Information", font } }; });
        preload.Finish();
    }
    std::unique_ptr<TTextLayout> bold
        = TTextLayout::Make("Information", { "DejaVu Sans", 14, { TFontStyle::fsBold } });
    TTextLayout freshBold("Information", { "DejaVu Sans", 14, { TFontStyle::fsBold } });
    EXPECT_EQ(Drawn(*bold, 1), Drawn(freshBold, 1));
    TTextLayout plain("Information", font);
    // Shows that the picture tells the two weights apart; otherwise a regular layout handed out
    // for bold would go unnoticed above.
    EXPECT_NE(Drawn(*bold, 1), Drawn(plain, 1));
    TTextLayout::DropPrepared();
}

} // namespace
} // namespace Lumento::Testing
