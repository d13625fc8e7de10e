// SPDX-License-Identifier: MIT
#include "TWeb2Button.h"

#include <typeinfo>

#include "TSharedGlossyFaces.h"
#include "TWeb2TabButton.h"
#include "lumento/Lumento.Helpers.h"

namespace Lumento {

TWeb2Button::TWeb2Button(TComponent* owner)
    : TWeb2BaseButton(owner)
{
    FButtonBackground = NewBitmap();
    FButtonLightOverlay = NewBitmap();
    FButtonMask = NewBitmap();
}

TWeb2Button::~TWeb2Button() = default;

void TWeb2Button::SetColor(TAlphaColor value)
{
    FColor = value;
    RebuildFaces();
}

void TWeb2Button::SetXRadius(float value)
{
    FXRadius = value;
    RebuildFaces();
}

void TWeb2Button::SetYRadius(float value)
{
    FYRadius = value;
    RebuildFaces();
}

TGlossyStyle TWeb2Button::GlossyStyle() const
{
    TGlossyStyle style;
    style.Color = FColor;
    style.XRadius = FXRadius;
    style.YRadius = FYRadius;
    style.Corners = FCorners;
    style.Sides = FSides;
    style.DefaultBorder = FDefault;
    return style;
}

TFaceGeometry TWeb2Button::FaceGeometry() const
{
    return { Width(), Height(), DisplayScale() };
}

namespace {

// Only the library's own classes paint nothing but what the key says; a subclass may
// override a painting operation, and paints its own.
bool PaintsByKeyAlone(const TWeb2Button& button)
{
    const std::type_info& type = typeid(button);
    return type == typeid(TWeb2Button) || type == typeid(TWeb2TabButton);
}

// One painter for the six painting operations of a rebuild, dropped at its end (also
// when painting raises), with the shapes it rasterised.
class TPainterForRebuild {
public:
    TPainterForRebuild(std::optional<TGlossyPainter>& painter, const TGlossyKey& key)
        : FPainter(painter)
    {
        FPainter.emplace(key);
    }
    ~TPainterForRebuild() { FPainter.reset(); }
    TPainterForRebuild(const TPainterForRebuild&) = delete;
    TPainterForRebuild& operator=(const TPainterForRebuild&) = delete;

private:
    std::optional<TGlossyPainter>& FPainter;
};

// The three layers of the last rebuild, of whichever button, kept for the next one: a
// rebuild at the same pixel size then paints into them instead of making three pictures
// and freeing them again. One set for the process; the buttons keep none.
struct TSpareLayers {
    std::unique_ptr<TBitmap> Mask = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> Light = std::make_unique<TBitmap>();
    std::unique_ptr<TBitmap> Background = std::make_unique<TBitmap>();
};

TSpareLayers& SpareLayers()
{
    static TSpareLayers spare;
    return spare;
}

// The spare layers lent to one rebuild, given back at its end (also when painting raises).
class TBorrowedLayers {
public:
    TBorrowedLayers(
        std::unique_ptr<TBitmap>& mask, std::unique_ptr<TBitmap>& light, std::unique_ptr<TBitmap>& background)
        : FMask(mask)
        , FLight(light)
        , FBackground(background)
    {
        Swap();
    }
    ~TBorrowedLayers() { Swap(); }
    TBorrowedLayers(const TBorrowedLayers&) = delete;
    TBorrowedLayers& operator=(const TBorrowedLayers&) = delete;

private:
    void Swap()
    {
        TSpareLayers& spare = SpareLayers();
        FMask.swap(spare.Mask);
        FLight.swap(spare.Light);
        FBackground.swap(spare.Background);
    }

    std::unique_ptr<TBitmap>& FMask;
    std::unique_ptr<TBitmap>& FLight;
    std::unique_ptr<TBitmap>& FBackground;
};

} // namespace

void TWeb2Button::RebuildFaces()
{
    TWeb2BaseButton::RebuildFaces();
    if (ComponentState().Contains(TComponentStateFlag::csLoading) || FUpdateButtonCount > 0)
        return;
    // The layers first: the faces are composed from them. Until all are painted the
    // faces match no key.
    FPaintedKey.reset();
    const TGlossyKey key = Key();
    if (!TakeSharedFaces(key)) {
        const TPainterForRebuild painting(FRebuildPainter, key);
        const TBorrowedLayers layers(FButtonMask, FButtonLightOverlay, FButtonBackground);
        PaintMask();
        PaintLightOverlay();
        PaintBackground();
        if (PaintsByKeyAlone(*this)) {
            // The three compose operations are the painter's own here: it lays the
            // background and light once for all three faces, and caps them in the mask's
            // pass.
            Painter().ComposeFaces(*FButton, *FButtonOver, *FButtonDown, Layers(), TMaskedColour::mcCapped);
        } else {
            ComposeNormalFace();
            ComposeOverFace();
            ComposeDownFace();
        }
        // Capped once here (the painter's faces already are), so that showing a face
        // shares it instead of copying it; the faces' saved pixels are the same either way.
        for (TBitmap* face : { FButton.get(), FButtonOver.get(), FButtonDown.get() })
            face->CapColourAtAlpha();
        ShareFaces(key);
    }
    // Every rebuild paints the layers afresh, so they need not outlive it.
    FButtonMask->SetSize(0, 0);
    FButtonLightOverlay->SetSize(0, 0);
    FButtonBackground->SetSize(0, 0);
    FPaintedKey = key;
    ShowStateFace();
}

bool TWeb2Button::TakeSharedFaces(const TGlossyKey& key)
{
    FSharedFaces.reset();
    if (!PaintsByKeyAlone(*this))
        return false;
    auto shared = TSharedGlossyFaces::Find(key);
    if (!shared)
        return false;
    FButton->Assign(&shared->Normal);
    FButtonOver->Assign(&shared->Over);
    FButtonDown->Assign(&shared->Down);
    FSharedFaces = std::move(shared);
    return true;
}

void TWeb2Button::ShareFaces(const TGlossyKey& key)
{
    if (!PaintsByKeyAlone(*this))
        return;
    auto shared = std::make_shared<TSharedGlossyFaces>();
    shared->Key = key;
    shared->Normal.Assign(FButton.get());
    shared->Over.Assign(FButtonOver.get());
    shared->Down.Assign(FButtonDown.get());
    TSharedGlossyFaces::Store(shared);
    FSharedFaces = std::move(shared);
}

void TWeb2Button::DisplayScaleChanged()
{
    TWeb2BaseButton::DisplayScaleChanged();
    if (FPaintedKey != Key())
        RebuildFaces();
}

void TWeb2Button::PaintMask()
{
    Painter().PaintMask(*FButtonMask);
}

void TWeb2Button::PaintLightOverlay()
{
    Painter().PaintLightOverlay(*FButtonLightOverlay);
}

void TWeb2Button::PaintBackground()
{
    Painter().PaintBackground(*FButtonBackground);
}

void TWeb2Button::ComposeNormalFace()
{
    Painter().ComposeFace(*FButton, TGlossyFace::gfNormal, Layers());
}

void TWeb2Button::ComposeOverFace()
{
    Painter().ComposeFace(*FButtonOver, TGlossyFace::gfOver, Layers());
}

void TWeb2Button::ComposeDownFace()
{
    Painter().ComposeFace(*FButtonDown, TGlossyFace::gfDown, Layers());
}

} // namespace Lumento
