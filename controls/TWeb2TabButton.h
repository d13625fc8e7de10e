// SPDX-License-Identifier: MIT
#pragma once
#include "TWeb2Button.h"

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// A TWeb2Button shaped as a tab: the side named by TabPosition has the two rounded
// corners, the opposite side is open (square corners, no border), and the background
// fades out towards the lower edge whatever the position.
class LUMENTO_EXPORT TWeb2TabButton : public TWeb2Button {
public:
    explicit TWeb2TabButton(TComponent* owner);
    ~TWeb2TabButton() override;

    [[nodiscard]] TSide TabPosition() const { return FTabPosition; }
    // Stores the value, takes the corner and side sets of that position (a value that is
    // no side keeps the sets) and rebuilds the faces, also when the value is unchanged.
    void SetTabPosition(TSide value);

protected:
    // The inherited background, its alpha then scaled by a fade: 255 at the top edge,
    // 208 at 0.9 of the height, 0 at the bottom edge.
    void PaintBackground() override;

private:
    // Paints the fade at the control's pixel size, unless it already has that size.
    void PaintFade();

    TSide FTabPosition = TSide::sdTop;
    // The fade depends on the pixel size alone, so it is kept from one rebuild to the next.
    std::unique_ptr<TBitmap> FFade;
};

} // namespace Lumento
