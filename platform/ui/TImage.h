// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

class TBitmap;

enum class TImageWrapMode { iwOriginal, iwFit, iwStretch, iwTile, iwCenter, iwPlace };

// Shows a bitmap; by default fitted into its area (iwFit), keeping the aspect ratio.
class LUMENTO_EXPORT TImage : public TControl {
public:
    explicit TImage(TComponent* owner);
    ~TImage() override;

    // The picture shown. Changing it (Assign, LoadFromStream, a scene) repaints the image.
    [[nodiscard]] TBitmap& Bitmap() { return *FBitmap; }
    [[nodiscard]] TImageWrapMode WrapMode() const { return FWrapMode; }
    void SetWrapMode(TImageWrapMode mode);

protected:
    void Paint(TCanvas& canvas) override;

private:
    std::unique_ptr<TBitmap> FBitmap;
    TImageWrapMode FWrapMode = TImageWrapMode::iwFit;
};

} // namespace Lumento
