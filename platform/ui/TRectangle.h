// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/graphics/TBrush.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

// A filled, outlined rectangle. A bkBitmap fill with wmTile repeats the picture at its
// own size from the top-left corner.
class LUMENTO_EXPORT TRectangle : public TControl {
public:
    explicit TRectangle(TComponent* owner);
    ~TRectangle() override;

    [[nodiscard]] TBrush& Fill() { return FFill; }
    [[nodiscard]] TStrokeBrush& Stroke() { return FStroke; }
    [[nodiscard]] float XRadius() const { return FXRadius; }
    [[nodiscard]] float YRadius() const { return FYRadius; }
    void SetXRadius(float radius);
    void SetYRadius(float radius);

protected:
    void Paint(TCanvas& canvas) override;

private:
    TBrush FFill { TBrushKind::bkSolid, TAlphaColors::White };
    TStrokeBrush FStroke { TBrushKind::bkSolid, TAlphaColors::Black };
    float FXRadius = 0;
    float FYRadius = 0;
};

} // namespace Lumento
