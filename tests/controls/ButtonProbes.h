// SPDX-License-Identifier: MIT
#pragma once
// Test access to the buttons' protected state, and pixel probes.
#include <cstdio>
#include <string>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "support/BitmapProbe.h"

namespace Lumento::Testing {

// A glossy button (or tab button) with its layers, faces and hooks opened up for probing.
template<typename TButtonClass> class TOpenButton : public TButtonClass {
public:
    using TButtonClass::BeginFacesUpdate;
    using TButtonClass::EndFacesUpdate;
    using TButtonClass::FButton;
    using TButtonClass::FButtonBackground;
    using TButtonClass::FButtonDown;
    using TButtonClass::FButtonLightOverlay;
    using TButtonClass::FButtonMask;
    using TButtonClass::FButtonOver;
    using TButtonClass::FCorners;
    using TButtonClass::FindStyleResource;
    using TButtonClass::FSides;
    using TButtonClass::FUpdateButtonCount;
    using TButtonClass::RebuildFaces;
    using TButtonClass::TButtonClass;
};
using TOpenWeb2Button = TOpenButton<TWeb2Button>;
using TOpenWeb2TabButton = TOpenButton<TWeb2TabButton>;

// Sizes the bitmap and fills it with one colour (stored value).
inline void FillSolid(TBitmap& bitmap, int width, int height, TAlphaColor colour)
{
    bitmap.SetSize(width, height);
    const TCanvasScene scene(bitmap.Canvas());
    bitmap.Canvas().Clear(colour);
}

[[nodiscard]] inline bool SamePixels(TBitmap& a, TBitmap& b)
{
    if (a.Width() != b.Width() || a.Height() != b.Height())
        return false;
    if (a.IsEmpty())
        return true;
    TBitmapMapping mapA(a, TMapAccess::maRead);
    TBitmapMapping mapB(b, TMapAccess::maRead);
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if (mapA.Data().GetPixel(x, y) != mapB.Data().GetPixel(x, y))
                return false;
    return true;
}

// The painter's faces as a button holds them: each colour byte capped at its alpha (cut
// to the shape), which leaves the pixels they save as PNG as they were.
[[nodiscard]] inline TGlossyFaces AsHeld(TGlossyFaces faces)
{
    for (TBitmap* face : { faces.Normal.get(), faces.Over.get(), faces.Down.get() })
        face->CapColourAtAlpha();
    return faces;
}

[[nodiscard]] inline std::string Argb(TAlphaColor c)
{
    char text[40];
    std::snprintf(text, sizeof text, "(%u, %u, %u, %u)", AlphaOf(c), RedOf(c), GreenOf(c), BlueOf(c));
    return text;
}

} // namespace Lumento::Testing

namespace Lumento::Testing {

// The base button with its style lookup opened up.
class TOpenBaseButton : public TWeb2BaseButton {
public:
    using TWeb2BaseButton::BeginFacesUpdate;
    using TWeb2BaseButton::EndFacesUpdate;
    using TWeb2BaseButton::FindStyleResource;
    using TWeb2BaseButton::FUpdateButtonCount;
    using TWeb2BaseButton::TWeb2BaseButton;
};

} // namespace Lumento::Testing
