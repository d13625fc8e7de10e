// SPDX-License-Identifier: MIT
// The painted faces of TWeb2Button and TWeb2TabButton, by pixel probes. Stored pixels
// are premultiplied; the expectations below are too.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>

#include "ButtonProbes.h"
#include "lumento/platform/rtl/Exception.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

// A premultiplied pixel as doubles, for the blend arithmetic of the expectations.
struct TPixel {
    double A, R, G, B;
    static TPixel Of(TAlphaColor c)
    {
        return { double(AlphaOf(c)), double(RedOf(c)), double(GreenOf(c)), double(BlueOf(c)) };
    }
    // A straight colour as premultiplied.
    static TPixel Straight(TAlphaColor c)
    {
        const double a = AlphaOf(c) / 255.0;
        return { double(AlphaOf(c)), RedOf(c) * a, GreenOf(c) * a, BlueOf(c) * a };
    }
    [[nodiscard]] TAlphaColor Stored() const
    {
        auto byte = [](double v) { return static_cast<std::uint8_t>(std::lround(v)); };
        return MakeColor(byte(A), byte(R), byte(G), byte(B));
    }
};

// src over dst, src covering the pixel by `coverage`.
TPixel Over(TPixel src, TPixel dst, double coverage = 1)
{
    const double keep = 1 - coverage * src.A / 255;
    return { src.A * coverage + dst.A * keep, src.R * coverage + dst.R * keep,
        src.G * coverage + dst.G * keep, src.B * coverage + dst.B * keep };
}

// The default colour's gradient at a pixel row of a 33-high button (pixel centres).
TPixel GradientAt(int row, int height = 33)
{
    const double t = (row + 0.5) / height;
    return { 255, 178 + (127 - 178) * t, 255 + (224 - 255) * t, 255 + (248 - 255) * t };
}

constexpr TAlphaColor OuterBorder = 0xFF197A92; // 25, 122, 146
constexpr TAlphaColor OverInnerBorder = 0xFFFFFFFF;
constexpr TAlphaColor DownInnerBorder = 0xFF4CADC5; // 76, 173, 197

template<typename TButtonClass = TOpenWeb2Button>
std::unique_ptr<TButtonClass> MakeButton(
    float width, float height, const std::function<void(std::type_identity_t<TButtonClass>&)>& setup = {})
{
    auto button = std::make_unique<TButtonClass>(nullptr);
    button->BeginFacesUpdate();
    button->SetSize(width, height);
    if (setup)
        setup(*button);
    button->EndFacesUpdate();
    return button;
}

// The layers the button's faces are composed from, painted again for its style and
// geometry: the button lets go of its own once the faces are made.
struct TLayers {
    TBitmap Mask, Light, Background;
};
template<typename TButtonClass> std::unique_ptr<TLayers> LayersOf(const TButtonClass& button)
{
    auto layers = std::make_unique<TLayers>();
    const TGlossyPainter painter(button.GlossyStyle(), button.FaceGeometry());
    painter.PaintMask(layers->Mask);
    painter.PaintLightOverlay(layers->Light);
    painter.PaintBackground(layers->Background);
    return layers;
}

void SquareCorners(TOpenWeb2Button& b)
{
    b.SetXRadius(0);
    b.SetYRadius(0);
}

} // namespace

TEST(Web2ButtonFaces, ConstructionPaintsNothingAndHasTheDeclaredShape)
{
    TOpenWeb2Button button(nullptr);
    EXPECT_EQ(button.Color(), 0xFF7FE0F8u);
    EXPECT_EQ(button.XRadius(), 12.0f);
    EXPECT_EQ(button.YRadius(), 12.0f);
    EXPECT_EQ(button.FCorners.Bits(), 15u);
    EXPECT_EQ(button.FSides.Bits(), 15u);
    for (TBitmap* bitmap : { button.FButton.get(), button.FButtonOver.get(), button.FButtonDown.get(),
             button.FButtonMask.get(), button.FButtonBackground.get(), button.FButtonLightOverlay.get() })
        EXPECT_TRUE(bitmap->IsEmpty());
    TOpenWeb2TabButton tab(nullptr);
    EXPECT_EQ(tab.TabPosition(), TSide::sdTop);
    EXPECT_EQ(tab.FCorners.Bits(), 3u);
    EXPECT_EQ(tab.FSides.Bits(), 11u);
}

TEST(Web2ButtonFaces, GradientRunsFromTheLightenedColourToTheBaseColour)
{
    // No border and square corners: the background is the bare gradient.
    auto button = MakeButton(121, 33, [](TOpenWeb2Button& b) {
        SquareCorners(b);
        b.FSides = TSides {};
    });
    for (int row : { 0, 16, 32 }) {
        SCOPED_TRACE(row);
        EXPECT_LE(
            ChannelDistance(PixelAt(LayersOf(*button)->Background, 60, row), GradientAt(row).Stored()), 2)
            << Argb(PixelAt(LayersOf(*button)->Background, 60, row));
    }
}

TEST(Web2ButtonFaces, OverAndDownFacesHaveAVeilAndADoubleBorder)
{
    // Square corners, so that the left side is a straight border down to the probes.
    // Each 1-unit stroke is centred on its outline: the outer one covers half of column 0,
    // the inner one the other half of column 0 and half of column 1.
    auto button = MakeButton(121, 33, SquareCorners);
    const struct {
        const char* Face;
        TBitmap* Bitmap;
        TAlphaColor Veil;
        TAlphaColor Inner;
    } faces[] = {
        { "over", button->FButtonOver.get(), 0x40FFFFFF, OverInnerBorder },
        { "down", button->FButtonDown.get(), 0x20000000, DownInnerBorder },
    };
    const int row = 25; // below the light cap
    for (const auto& face : faces) {
        SCOPED_TRACE(face.Face);
        auto veiled = [&](int x) {
            return Over(TPixel::Straight(face.Veil), TPixel::Of(PixelAt(*button->FButton, x, row)));
        };
        const TPixel inner = TPixel::Straight(face.Inner);
        const TPixel expected[] = {
            Over(inner, Over(TPixel::Straight(OuterBorder), veiled(0), 0.5), 0.5),
            Over(inner, veiled(1), 0.5),
            veiled(2),
            veiled(60),
        };
        const int columns[] = { 0, 1, 2, 60 };
        for (int i = 0; i < 4; ++i) {
            const TAlphaColor actual = PixelAt(*face.Bitmap, columns[i], row);
            EXPECT_LE(ChannelDistance(actual, expected[i].Stored()), 4)
                << "column " << columns[i] << ": " << Argb(actual) << " expected "
                << Argb(expected[i].Stored());
        }
    }
}

TEST(Web2ButtonFaces, MaskCutsTheFacesToTheRoundedShape)
{
    auto button = MakeButton(121, 33);
    const auto layers = LayersOf(*button);
    TBitmap& mask = layers->Mask;
    EXPECT_EQ(PixelAt(mask, 60, 16), 0xFFFF0000u);
    EXPECT_EQ(PixelAt(mask, 0, 0), 0xFF000000u);
    const TAlphaColor corner = PixelAt(mask, 3, 3); // on the 12-unit arc
    EXPECT_EQ(AlphaOf(corner), 255);
    EXPECT_GT(RedOf(corner), 0);
    EXPECT_LT(RedOf(corner), 255);

    for (TBitmap* face : { button->FButton.get(), button->FButtonOver.get(), button->FButtonDown.get() }) {
        EXPECT_EQ(AlphaOf(PixelAt(*face, 60, 16)), 255);
        // Outside the shape nothing: the mask leaves the light cap's colour bytes under
        // alpha 0, and the face is held with its colour capped at its alpha.
        EXPECT_EQ(PixelAt(*face, 0, 0), 0u);
        EXPECT_TRUE(face->ColourWithinAlpha());
        const int edgeAlpha = AlphaOf(PixelAt(*face, 3, 3));
        EXPECT_GT(edgeAlpha, 0);
        EXPECT_LT(edgeAlpha, 255);
    }
}

TEST(Web2ButtonFaces, LightCapEndsOnTheOffCentreEllipse)
{
    auto button = MakeButton(121, 33);
    // Ellipse centre x 0.275 W, semi-axes 0.825 W and 0.55 H: lowest at 0.6 H there.
    const struct {
        int X, LastInside, FirstOutside;
    } columns[] = { { 33, 18, 20 }, { 0, 17, 19 }, { 120, 9, 11 } };
    for (const auto& c : columns) {
        SCOPED_TRACE(c.X);
        EXPECT_EQ(PixelAt(LayersOf(*button)->Light, c.X, 0), 0x50505050u);
        EXPECT_EQ(PixelAt(LayersOf(*button)->Light, c.X, c.LastInside), 0x50505050u);
        EXPECT_EQ(PixelAt(LayersOf(*button)->Light, c.X, c.FirstOutside), 0u);
    }
}

TEST(Web2ButtonFaces, DefaultButtonHasAWhiteTwoUnitBorder)
{
    const struct {
        bool IsDefault;
        TPixel Row0;
    } cases[] = {
        { false, Over(TPixel::Straight(0xC0000000), GradientAt(0), 0.5) },
        { true, Over(TPixel::Straight(0xC0FFFFFF), GradientAt(0), 1.0) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.IsDefault);
        auto button = MakeButton(121, 33, [&](TOpenWeb2Button& b) { b.SetDefault(c.IsDefault); });
        // The rasteriser samples a half-covered row as a little over half.
        EXPECT_LE(ChannelDistance(PixelAt(LayersOf(*button)->Background, 60, 0), c.Row0.Stored()), 8)
            << Argb(PixelAt(LayersOf(*button)->Background, 60, 0));
        EXPECT_LE(ChannelDistance(PixelAt(LayersOf(*button)->Background, 60, 1), GradientAt(1).Stored()), 2);
    }
}

TEST(Web2ButtonFaces, ChangingDefaultAloneRepaintsNothing)
{
    auto button = MakeButton(121, 33);
    const TAlphaColor before = PixelAt(*button->FButton, 60, 0);
    button->SetDefault(true);
    EXPECT_EQ(PixelAt(*button->FButton, 60, 0), before);
    button->SetColor(button->Color());
    EXPECT_NE(PixelAt(*button->FButton, 60, 0), before);
}

TEST(Web2ButtonFaces, FractionalWidthShapesTheMaskButNotTheRectangles)
{
    auto whole = MakeButton(121, 33);
    auto fractional = MakeButton(121.6f, 33);
    EXPECT_EQ(fractional->FButton->Width(), 121);
    EXPECT_EQ(LayersOf(*fractional)->Mask.Width(), 121);
    // The right-hand arcs end 0.6 units beyond the bitmap's edge, so more of the last
    // column lies inside the shape.
    EXPECT_GT(RedOf(PixelAt(LayersOf(*fractional)->Mask, 120, 7)),
        RedOf(PixelAt(LayersOf(*whole)->Mask, 120, 7)) + 100);
    EXPECT_TRUE(SamePixels(LayersOf(*fractional)->Background, LayersOf(*whole)->Background));
}

TEST(Web2ButtonFaces, RadiiBeyondHalfTheSizeDrawAsHalf)
{
    auto asHalf = MakeButton(121, 33, [](TOpenWeb2Button& b) {
        b.SetXRadius(60.5f);
        b.SetYRadius(16.5f);
    });
    auto beyond = MakeButton(121, 33, [](TOpenWeb2Button& b) {
        b.SetXRadius(200);
        b.SetYRadius(20);
    });
    auto smaller = MakeButton(121, 33);
    EXPECT_TRUE(SamePixels(LayersOf(*asHalf)->Mask, LayersOf(*beyond)->Mask));
    EXPECT_TRUE(SamePixels(*asHalf->FButton, *beyond->FButton));
    EXPECT_FALSE(SamePixels(LayersOf(*asHalf)->Mask, LayersOf(*smaller)->Mask));
}

TEST(Web2ButtonFaces, ZeroNegativeOrMissingRadiiDrawSquareCorners)
{
    auto square = MakeButton(121, 33, SquareCorners);
    EXPECT_EQ(PixelAt(LayersOf(*square)->Mask, 0, 0), 0xFFFF0000u);
    EXPECT_EQ(AlphaOf(PixelAt(*square->FButton, 0, 0)), 255);
    EXPECT_EQ(AlphaOf(PixelAt(LayersOf(*square)->Background, 0, 0)), 255);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        float X, Y;
    } radii[] = { { -5, 12 }, { 12, -5 }, { -1, -1 }, { 0, 12 }, { nan, 12 } };
    for (const auto& r : radii) {
        SCOPED_TRACE(testing::Message() << r.X << ", " << r.Y);
        auto button = MakeButton(121, 33, [&](TOpenWeb2Button& b) {
            b.SetXRadius(r.X);
            b.SetYRadius(r.Y);
        });
        EXPECT_TRUE(SamePixels(LayersOf(*button)->Mask, LayersOf(*square)->Mask));
        EXPECT_TRUE(SamePixels(*button->FButtonOver, *square->FButtonOver));
    }
}

TEST(Web2ButtonFaces, EmptySideSetLeavesOnlyTheCornerArcs)
{
    auto bordered = MakeButton(121, 33);
    auto arcsOnly = MakeButton(121, 33, [](TOpenWeb2Button& b) { b.FSides = TSides {}; });
    EXPECT_LE(ChannelDistance(PixelAt(LayersOf(*arcsOnly)->Background, 60, 0), GradientAt(0).Stored()), 2);
    EXPECT_GT(ChannelDistance(PixelAt(LayersOf(*bordered)->Background, 60, 0), GradientAt(0).Stored()), 40);
    EXPECT_EQ(PixelAt(LayersOf(*arcsOnly)->Background, 3, 3), PixelAt(LayersOf(*bordered)->Background, 3, 3));
}

namespace {

// A fresh button painted once with `colour`, against one that had `before` and then
// `colour` written five times: every layer and face must match.
template<typename TButtonClass>
void ExpectRewritesChangeNothing(
    float width, float height, TAlphaColor before, TAlphaColor colour, double fadeAtRow10 = 1)
{
    auto fresh = MakeButton<TButtonClass>(width, height, [&](TButtonClass& b) { b.SetColor(colour); });
    auto rewritten = MakeButton<TButtonClass>(width, height, [&](TButtonClass& b) { b.SetColor(colour); });
    rewritten->SetColor(before);
    for (int rebuild = 0; rebuild < 5; ++rebuild)
        rewritten->SetColor(colour);
    EXPECT_TRUE(SamePixels(*fresh->FButton, *rewritten->FButton));
    EXPECT_TRUE(SamePixels(*fresh->FButtonOver, *rewritten->FButtonOver));
    EXPECT_TRUE(SamePixels(*fresh->FButtonDown, *rewritten->FButtonDown));
    // The antialiased corner keeps its faint alpha, the middle the colour's own (faded on a tab).
    const int corner = AlphaOf(PixelAt(LayersOf(*rewritten)->Background, 0, 0));
    EXPECT_LT(corner, 0x20);
    EXPECT_EQ(corner, AlphaOf(PixelAt(LayersOf(*fresh)->Background, 0, 0)));
    EXPECT_NEAR(AlphaOf(PixelAt(LayersOf(*rewritten)->Background, 60, 10)), AlphaOf(colour) * fadeAtRow10, 2);
}

} // namespace

TEST(Web2ButtonFaces, RebuildingWithTheSamePropertiesGivesTheSamePicture)
{
    // Each rebuild starts from a cleared background: rewriting a value changes nothing,
    // and a translucent colour stays translucent, also after an opaque one.
    const struct {
        const char* Name;
        TAlphaColor Before;
        TAlphaColor Colour;
    } cases[] = {
        { "opaque", 0xFF7FE0F8, 0xFF7FE0F8 },
        { "translucent", 0x807FE0F8, 0x807FE0F8 },
        { "translucent after opaque", 0xFF202020, 0x807FE0F8 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        ExpectRewritesChangeNothing<TOpenWeb2Button>(121, 33, c.Before, c.Colour);
        SCOPED_TRACE("tab");
        ExpectRewritesChangeNothing<TOpenWeb2TabButton>(
            125, 30, c.Before, c.Colour, (255 - 47 * 10.5 / 27) / 255);
    }
}

// A subclass's rebuild composes each face on its own; the library's buttons compose the
// three at once. Both give the same pixels.
TEST(Web2ButtonFaces, FacesComposedOneByOneEqualFacesComposedTogether)
{
    TGlossyStyle defaultBorder;
    defaultBorder.DefaultBorder = true;
    const struct {
        const char* Name;
        TGlossyStyle Style;
        TFaceGeometry Geometry;
    } cases[] = {
        { "button", TGlossyStyle {}, { 121, 33, 1 } },
        { "default, scale 1.5", defaultBorder, { 121.5f, 33, 1.5f } },
        { "left tab, scale 2", TabStyle(TGlossyStyle {}, TSide::sdLeft), { 125, 30, 2 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        const TGlossyPainter painter(c.Style, c.Geometry);
        TBitmap mask, light, background;
        painter.PaintMask(mask);
        painter.PaintLightOverlay(light);
        painter.PaintBackground(background);
        const TGlossyLayers layers { mask, light, background };
        TBitmap normal, over, down;
        painter.ComposeFace(normal, TGlossyFace::gfNormal, layers);
        painter.ComposeFace(over, TGlossyFace::gfOver, layers);
        painter.ComposeFace(down, TGlossyFace::gfDown, layers);
        const TGlossyFaces together = TGlossyPainter(c.Style, c.Geometry).PaintFaces();
        EXPECT_TRUE(SamePixels(normal, *together.Normal));
        EXPECT_TRUE(SamePixels(over, *together.Over));
        EXPECT_TRUE(SamePixels(down, *together.Down));

        // Capped in the mask's pass: what capping the faces afterwards gives, and known.
        TBitmap cappedNormal, cappedOver, cappedDown;
        painter.ComposeFaces(cappedNormal, cappedOver, cappedDown, layers, TMaskedColour::mcCapped);
        const std::pair<const TBitmap*, TBitmap*> faces[]
            = { { &normal, &cappedNormal }, { &over, &cappedOver }, { &down, &cappedDown } };
        for (const auto& [face, capped] : faces) {
            TBitmap expected;
            expected.AssignCappedAtAlpha(*face);
            EXPECT_TRUE(capped->ColourWithinAlpha());
            EXPECT_TRUE(SamePixels(*capped, expected));
        }
    }
}

// Rebuilds share working pictures and the shapes they rasterise: buttons of other sizes,
// scales and styles rebuilt in turn each keep the faces the painter gives them alone.
TEST(Web2ButtonFaces, ButtonsRebuiltInTurnEachShowWhatThePainterPaintsForThem)
{
    auto small = MakeButton<TOpenWeb2Button>(121, 33);
    auto large = MakeButton<TOpenWeb2Button>(200, 50, [](TOpenWeb2Button& b) { b.SetXRadius(5); });
    auto tab = MakeButton<TOpenWeb2TabButton>(
        125, 30, [](TOpenWeb2TabButton& b) { b.SetTabPosition(TSide::sdLeft); });
    for (int round = 0; round < 2; ++round) {
        small->SetColor(round == 0 ? 0xFF202020 : 0x807FE0F8);
        large->SetColor(0xFF7FE0F8);
        tab->SetColor(0xFFE08040);
        large->SetYRadius(round == 0 ? 8 : 30);
        small->SetSize(121, 33 + round);
    }
    const auto expectPaintersFaces = [](const char* name, auto& button) {
        SCOPED_TRACE(name);
        const TGlossyFaces painted
            = AsHeld(TGlossyPainter(button.GlossyStyle(), button.FaceGeometry()).PaintFaces());
        EXPECT_TRUE(SamePixels(*button.FButton, *painted.Normal));
        EXPECT_TRUE(SamePixels(*button.FButtonOver, *painted.Over));
        EXPECT_TRUE(SamePixels(*button.FButtonDown, *painted.Down));
        EXPECT_TRUE(button.FButtonMask->IsEmpty()) << "the button keeps no layers";
    };
    expectPaintersFaces("small", *small);
    expectPaintersFaces("large", *large);
    expectPaintersFaces("tab", *tab);
}

TEST(Web2ButtonFaces, SizeTheBitmapsCannotTakeRaisesAndTheButtonRecovers)
{
    auto button = MakeButton(121, 33);
    EXPECT_THROW(button->SetSize(100000, 100000), EOutOfResources);
    EXPECT_THROW(button->SetSize(1e30f, 33), EOutOfResources);
    EXPECT_EQ(button->FButton->Width(), 121);
    button->SetSize(0.5f, 33);
    EXPECT_TRUE(button->FButton->IsEmpty());
    button->SetSize(121, 33);
    EXPECT_EQ(AlphaOf(PixelAt(*button->FButton, 60, 16)), 255);
}

namespace {

// Counts the rebuilds that really paint.
class TCountingButton : public TOpenWeb2Button {
public:
    using TOpenWeb2Button::TOpenWeb2Button;
    int Paints = 0;

protected:
    void PaintMask() override
    {
        TOpenWeb2Button::PaintMask();
        ++Paints;
    }
};

} // namespace

TEST(Web2ButtonFaces, RebuildsWaitForLoadingAndTheOutermostEndFacesUpdate)
{
    TCountingButton button(nullptr);
    button.SetLoading(true);
    button.SetSize(121, 33);
    button.SetColor(0xFF46E5E8);
    EXPECT_EQ(button.Paints, 0);
    button.Loaded();
    EXPECT_EQ(button.Paints, 1);

    button.BeginFacesUpdate();
    button.BeginFacesUpdate();
    button.SetXRadius(4);
    button.EndFacesUpdate();
    EXPECT_EQ(button.Paints, 1);
    button.EndFacesUpdate();
    EXPECT_EQ(button.Paints, 2);

    // Unpaired: the count goes below zero and rebuilds go on.
    button.EndFacesUpdate();
    EXPECT_EQ(button.FUpdateButtonCount, -1);
    EXPECT_EQ(button.Paints, 3);
    button.SetYRadius(4);
    EXPECT_EQ(button.Paints, 4);
}

// ---- the tab button ----

TEST(Web2TabButtonFaces, EachPositionRoundsItsSideAndOpensTheOpposite)
{
    const struct {
        TSide Position;
        std::uint32_t Sides, Corners;
        int OpenX, OpenY; // the middle of the open side
    } cases[] = {
        { TSide::sdTop, 11, 3, 62, 29 },
        { TSide::sdLeft, 7, 5, 124, 15 },
        { TSide::sdBottom, 14, 12, 62, 0 },
        { TSide::sdRight, 13, 10, 0, 15 },
    };
    const struct {
        TCorner Corner;
        int X, Y;
    } corners[] = { { TCorner::crTopLeft, 0, 0 }, { TCorner::crTopRight, 124, 0 },
        { TCorner::crBottomLeft, 0, 29 }, { TCorner::crBottomRight, 124, 29 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Position));
        // Start elsewhere: the sets come from the full sets, not from the previous ones.
        auto tab = MakeButton<TOpenWeb2TabButton>(125, 30, [&](TOpenWeb2TabButton& t) {
            t.SetTabPosition(c.Position == TSide::sdLeft ? TSide::sdRight : TSide::sdLeft);
            t.SetTabPosition(c.Position);
        });
        EXPECT_EQ(tab->FSides.Bits(), c.Sides);
        EXPECT_EQ(tab->FCorners.Bits(), c.Corners);
        for (const auto& corner : corners)
            EXPECT_EQ(RedOf(PixelAt(LayersOf(*tab)->Mask, corner.X, corner.Y)),
                TCorners::FromBits(c.Corners).Contains(corner.Corner) ? 0 : 255);
        // The same tab with every side bordered differs only on the open side.
        auto closed = MakeButton<TOpenWeb2TabButton>(125, 30, [&](TOpenWeb2TabButton& t) {
            t.SetTabPosition(c.Position);
            t.FSides = AllSides;
        });
        EXPECT_GT(ChannelDistance(PixelAt(*tab->FButtonDown, c.OpenX, c.OpenY),
                      PixelAt(*closed->FButtonDown, c.OpenX, c.OpenY)),
            20);
        const struct {
            int X, Y;
        } sideMiddles[] = { { 62, 0 }, { 0, 15 }, { 62, 29 }, { 124, 15 } };
        for (const auto& m : sideMiddles) {
            if (m.X != c.OpenX || m.Y != c.OpenY) {
                EXPECT_EQ(PixelAt(*tab->FButtonDown, m.X, m.Y), PixelAt(*closed->FButtonDown, m.X, m.Y));
            }
        }
    }
}

TEST(Web2TabButtonFaces, ValueThatIsNoSideKeepsTheSetsAndRepaints)
{
    auto tab = MakeButton<TOpenWeb2TabButton>(
        125, 30, [](TOpenWeb2TabButton& t) { t.SetTabPosition(TSide::sdLeft); });
    const auto painted = MakeButton<TOpenWeb2TabButton>(
        125, 30, [](TOpenWeb2TabButton& t) { t.SetTabPosition(TSide::sdLeft); });
    // Spoil the faces: only a repaint brings them back.
    FillSolid(*tab->FButton, 125, 30, 0xFF102030);
    FillSolid(LayersOf(*tab)->Background, 125, 30, 0xFF102030);
    tab->SetTabPosition(static_cast<TSide>(7));
    EXPECT_EQ(static_cast<int>(tab->TabPosition()), 7);
    EXPECT_EQ(tab->FSides.Bits(), 7u);
    EXPECT_EQ(tab->FCorners.Bits(), 5u);
    EXPECT_TRUE(SamePixels(*tab->FButton, *painted->FButton));
    EXPECT_TRUE(SamePixels(LayersOf(*tab)->Background, LayersOf(*painted)->Background));
}

TEST(Web2TabButtonFaces, BackgroundFadesTowardsTheLowerEdgeForEveryPosition)
{
    // 125 x 30: the first band runs from 0 to 27 (255 to 208), the second from 27 to 30
    // (208 to 0); an opaque background's alpha becomes the band's red at the pixel centre.
    auto fadeAt = [](int row) {
        const double y = row + 0.5;
        return y < 27 ? 255 - 47 * y / 27 : 208 * (30 - y) / 3;
    };
    for (TSide position : { TSide::sdTop, TSide::sdLeft, TSide::sdBottom, TSide::sdRight }) {
        SCOPED_TRACE(static_cast<int>(position));
        auto tab = MakeButton<TOpenWeb2TabButton>(
            125, 30, [&](TOpenWeb2TabButton& t) { t.SetTabPosition(position); });
        for (int row : { 0, 13, 26, 27, 28, 29 }) {
            SCOPED_TRACE(row);
            EXPECT_NEAR(AlphaOf(PixelAt(LayersOf(*tab)->Background, 62, row)), fadeAt(row), 2.0);
        }
    }
    // The fade follows a change of height.
    auto tab = MakeButton<TOpenWeb2TabButton>(125, 30);
    tab->SetSize(125, 60);
    EXPECT_NEAR(AlphaOf(PixelAt(LayersOf(*tab)->Background, 62, 53)), 255 - 47 * 53.5 / 54, 2.0);
    EXPECT_NEAR(AlphaOf(PixelAt(LayersOf(*tab)->Background, 62, 59)), 208 * 0.5 / 6, 2.0);
}
