// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TImage.h"

#include <algorithm>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"

namespace Lumento {

TImage::TImage(TComponent* owner)
    : TControl(owner)
    , FBitmap(std::make_unique<TBitmap>())
{
    FBitmap->OnChange = [this] { InvalidateArea(); };
}

TImage::~TImage() = default;

void TImage::SetWrapMode(TImageWrapMode mode)
{
    if (mode == FWrapMode)
        return;
    FWrapMode = mode;
    InvalidateArea();
}

void TImage::Paint(TCanvas& canvas)
{
    if (FBitmap->IsEmpty() || Width() <= 0 || Height() <= 0)
        return;
    // The picture at its unit size; taken whole, in its pixels.
    const float bw = FBitmap->UnitWidth();
    const float bh = FBitmap->UnitHeight();
    const TRectF source { 0, 0, static_cast<float>(FBitmap->Width()), static_cast<float>(FBitmap->Height()) };
    const float w = Width();
    const float h = Height();
    auto centredAt = [&](float dw, float dh) {
        const float x = (w - dw) / 2;
        const float y = (h - dh) / 2;
        return TRectF { x, y, x + dw, y + dh };
    };
    switch (FWrapMode) {
    case TImageWrapMode::iwOriginal:
        canvas.DrawBitmap(*FBitmap, source, { 0, 0, bw, bh }, 1);
        break;
    case TImageWrapMode::iwStretch:
        canvas.DrawBitmap(*FBitmap, source, LocalRect(), 1);
        break;
    case TImageWrapMode::iwCenter:
        canvas.DrawBitmap(*FBitmap, source, centredAt(bw, bh), 1);
        break;
    case TImageWrapMode::iwTile:
        canvas.FillWithPicture(*FBitmap, TWrapMode::wmTile, LocalRect());
        break;
    case TImageWrapMode::iwFit:
    case TImageWrapMode::iwPlace: {
        // A picture of the image's own size is drawn pixel for pixel. Above scale 1 that
        // is a picture of the pixels the image's size truncates to at the picture's scale
        // (a face painted for the control): it goes at the origin, where it was painted
        // for, since centring or stretching it by the fraction cut off would blur it.
        const float pictureScale = FBitmap->BitmapScale();
        if (pictureScale != 1 && static_cast<int>(w * pictureScale) == FBitmap->Width()
            && static_cast<int>(h * pictureScale) == FBitmap->Height()) {
            canvas.DrawBitmap(*FBitmap, source, { 0, 0, bw, bh }, 1);
            break;
        }
        float scale = std::min(w / bw, h / bh);
        if (FWrapMode == TImageWrapMode::iwPlace)
            scale = std::min(scale, 1.0f);
        canvas.DrawBitmap(
            *FBitmap, source, scale == 1 ? centredAt(bw, bh) : centredAt(bw * scale, bh * scale), 1);
        break;
    }
    }
}

} // namespace Lumento
