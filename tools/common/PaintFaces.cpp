// SPDX-License-Identifier: MIT
#include "tools/common/PaintFaces.h"

#include "lumento/Lumento.Helpers.h"
#include "lumento/TGlossyPainter.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {

namespace {

// The caption as the button's default style places it: a text part of the caption's
// own size, centred with its margins on a part the size of the face. Over the pointer
// the top margin is one unit smaller, which lifts the caption.
void DrawCaption(TBitmap& face, const TFaceStyle& style, float topMargin)
{
    TLayout frame(nullptr);
    frame.SetSize(static_cast<float>(style.Width), static_cast<float>(style.Height));
    TText text(nullptr); // leaves the frame before the frame goes
    text.SetHitTest(false);
    text.SetParent(&frame);
    text.SetWordWrap(false);
    text.SetAutoSize(true);
    text.SetText(style.Caption);
    text.Margins().SetTop(topMargin);
    text.SetAlign(TAlignLayout::alCenter);
    frame.PaintTo(face.Canvas());
}

} // namespace

TGlossyStyle GlossyStyleOf(const TFaceStyle& style)
{
    TGlossyStyle glossy;
    glossy.Color = style.Color;
    glossy.XRadius = style.XRadius;
    glossy.YRadius = style.YRadius;
    glossy.DefaultBorder = style.Default;
    return style.Class == TFaceClass::fcTabButton ? TabStyle(glossy, style.TabPosition) : glossy;
}

TFaceSet PaintFaces(const TFaceStyle& style, float scale)
{
    const TGlossyPainter painter(GlossyStyleOf(style),
        TFaceGeometry { static_cast<float>(style.Width), static_cast<float>(style.Height), scale });
    const TGlossyFaces painted = painter.PaintFaces();
    // What the button shows is its face as copied into its image.
    auto shown = [](const TBitmap& face) {
        auto copy = std::make_unique<TBitmap>();
        CopyBitmapContent(*copy, face);
        return copy;
    };
    TFaceSet faces { shown(*painted.Normal), shown(*painted.Over), shown(*painted.Down) };
    if (!style.Caption.empty()) {
        DrawCaption(*faces.Normal, style, 0);
        DrawCaption(*faces.Over, style, -1);
        DrawCaption(*faces.Down, style, 0);
    }
    return faces;
}

} // namespace Lumento
