// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TImage.h"

#include <algorithm>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/ui/PictureFill.h"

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
    const auto bw = static_cast<float>(FBitmap->Width());
    const auto bh = static_cast<float>(FBitmap->Height());
    const TRectF source { 0, 0, bw, bh };
    const float w = Width();
    const float h = Height();
    auto centredAt = [&](float dw, float dh) {
        const float x = (w - dw) / 2;
        const float y = (h - dh) / 2;
        return TRectF { x, y, x + dw, y + dh };
    };
    switch (FWrapMode) {
    case TImageWrapMode::iwOriginal:
        canvas.DrawBitmap(*FBitmap, source, source, 1);
        break;
    case TImageWrapMode::iwStretch:
        canvas.DrawBitmap(*FBitmap, source, LocalRect(), 1);
        break;
    case TImageWrapMode::iwCenter:
        canvas.DrawBitmap(*FBitmap, source, centredAt(bw, bh), 1);
        break;
    case TImageWrapMode::iwTile:
        FillWithPicture(canvas.Context(), *FBitmap, TWrapMode::wmTile, LocalRect());
        break;
    case TImageWrapMode::iwFit:
    case TImageWrapMode::iwPlace: {
        // A picture of the image's own size is drawn pixel for pixel.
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
