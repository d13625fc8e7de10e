// SPDX-License-Identifier: MIT
#pragma once
#include "TWeb2Button.h"

namespace Lumento {

// A TWeb2Button shaped as a tab: the side named by TabPosition has the two rounded
// corners, the opposite side is open (square corners, no border), and the background
// fades out towards the lower edge whatever the position (255 of its alpha at the top
// edge, 208 at 0.9 of the height, 0 at the bottom edge).
class TWeb2TabButton : public TWeb2Button {
public:
    explicit TWeb2TabButton(TComponent* owner);
    ~TWeb2TabButton() override;

    [[nodiscard]] TSide TabPosition() const { return FTabPosition; }
    // Stores the value, takes the corner and side sets of that position (a value that is
    // no side keeps the sets) and rebuilds the faces, also when the value is unchanged.
    void SetTabPosition(TSide value);

    // The button's style with the tab's fade.
    [[nodiscard]] TGlossyStyle GlossyStyle() const override;

private:
    TSide FTabPosition = TSide::sdTop;
};

} // namespace Lumento
