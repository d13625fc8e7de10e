// SPDX-License-Identifier: MIT
#pragma once
#include <memory>
#include <optional>

#include "TWeb2BaseButton.h"
#include "lumento/TGlossyPainter.h"
#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

struct TSharedGlossyFaces;

// A TWeb2BaseButton that paints its own faces from one base Color, two corner radii, a
// set of rounded corners and a set of bordered sides: a vertical gradient with a thin
// border, a translucent white light cap, and a white (over) or dark (down) veil with a
// double border, each cut to the rounded shape by a mask. A radius of 0 or below (or
// not a number) draws square corners; one above half the size draws as half of it.
// The painting is TGlossyPainter's; this class gives it the style and the geometry.
class LUMENTO_EXPORT TWeb2Button : public TWeb2BaseButton {
public:
    static constexpr TAlphaColor DefaultColor = TGlossyStyle::DefaultColor;
    static constexpr float DefaultRadius = TGlossyStyle::DefaultRadius;

    explicit TWeb2Button(TComponent* owner);
    ~TWeb2Button() override;

    // Each writer stores the value and rebuilds the faces, also when it is unchanged.
    [[nodiscard]] TAlphaColor Color() const { return FColor; }
    void SetColor(TAlphaColor value);
    [[nodiscard]] float XRadius() const { return FXRadius; }
    void SetXRadius(float value);
    [[nodiscard]] float YRadius() const { return FYRadius; }
    void SetYRadius(float value);

    // What the faces are painted from, and where: the style of the current properties,
    // the control's size in units and its display scale.
    [[nodiscard]] virtual TGlossyStyle GlossyStyle() const;
    [[nodiscard]] TFaceGeometry FaceGeometry() const;

protected:
    // Paints mask, light, background, then the normal, over and down faces (the
    // library's own classes compose the three in one painter call, with the same pixels),
    // lets go of the three layers (one spare set serves the next rebuild of any button),
    // then shows the current face; takes the faces of another button of the same key
    // instead of painting when one holds them. Does nothing while loading or inside
    // BeginFacesUpdate/EndFacesUpdate.
    // A size the bitmaps cannot take raises EOutOfResources.
    void RebuildFaces() override;
    // Faces are painted at the device scale: a new scale rebuilds them, unless they were
    // painted for exactly this style, size and scale already.
    void DisplayScaleChanged() override;

    virtual void ComposeNormalFace();
    virtual void PaintMask();
    virtual void ComposeDownFace();
    virtual void ComposeOverFace();
    virtual void PaintBackground();
    virtual void PaintLightOverlay();

    std::unique_ptr<TBitmap> FButtonBackground;
    std::unique_ptr<TBitmap> FButtonLightOverlay;
    std::unique_ptr<TBitmap> FButtonMask;
    TCorners FCorners = AllCorners;
    TSides FSides = AllSides;

    // The painter of the rebuild under way, whose operations share the shapes it
    // rasterises; outside a rebuild, one for the current key.
    [[nodiscard]] TGlossyPainter Painter() const
    {
        return FRebuildPainter ? *FRebuildPainter : TGlossyPainter(Key());
    }

private:
    [[nodiscard]] TGlossyKey Key() const { return { GlossyStyle(), FaceGeometry() }; }
    [[nodiscard]] TGlossyLayers Layers() const
    {
        return { *FButtonMask, *FButtonLightOverlay, *FButtonBackground };
    }

    // Takes the faces of another button painted for the same key, if any is still held;
    // false when they have to be painted.
    bool TakeSharedFaces(const TGlossyKey& key);
    void ShareFaces(const TGlossyKey& key);

    std::optional<TGlossyPainter> FRebuildPainter;
    // What the held faces were last painted for by a whole rebuild.
    std::optional<TGlossyKey> FPaintedKey;
    // The shared record of the faces held, kept so that equal buttons find them.
    std::shared_ptr<const TSharedGlossyFaces> FSharedFaces;
    TAlphaColor FColor = DefaultColor;
    float FXRadius = DefaultRadius;
    float FYRadius = DefaultRadius;
};

} // namespace Lumento
