// SPDX-License-Identifier: MIT
#pragma once
// What a control tells assistive technologies about itself: a role, a name, its states
// and its bounds. The app layer publishes these; the controls only describe themselves.
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TSet.h"

namespace Lumento {

enum class TAccessibleRole {
    arNone, // carries nothing: left out, its accessible children take its place
    arFrame,
    arPanel,
    arPushButton,
    arToggleButton,
    arLabel
};

enum class TAccessibleState {
    asEnabled,
    asVisible,
    asShowing,
    asFocusable,
    asFocused,
    asPressed,
    asCheckable,
    asChecked,
    asArmed, // the pointer is over an enabled button
    asDefault // Enter clicks it
};
using TAccessibleStates = TSet<TAccessibleState>;

struct LUMENTO_EXPORT TAccessibleDescription {
    TAccessibleRole Role = TAccessibleRole::arNone;
    std::string Name;
    TAccessibleStates States;
    TRectF Bounds; // form coordinates, units

    friend bool operator==(const TAccessibleDescription&, const TAccessibleDescription&) = default;
};

// Buttons and labels are leaves. What lies below a button is its own drawing; what lies
// on a label follows it as its sibling (a client finds objects by point only inside
// their parent's bounds, and a label's children need not lie inside it).
[[nodiscard]] LUMENTO_EXPORT constexpr bool HasAccessibleChildren(TAccessibleRole role)
{
    return role == TAccessibleRole::arNone || role == TAccessibleRole::arFrame
        || role == TAccessibleRole::arPanel;
}

// Clicking it does something: it offers the "click" action.
[[nodiscard]] LUMENTO_EXPORT constexpr bool IsAccessibleButton(TAccessibleRole role)
{
    return role == TAccessibleRole::arPushButton || role == TAccessibleRole::arToggleButton;
}

// The role as screen readers name it: "push button", "toggle button", ...
[[nodiscard]] LUMENTO_EXPORT const char* AccessibleRoleName(TAccessibleRole role);
// The state as screen readers name it: "enabled", "pressed", ...
[[nodiscard]] LUMENTO_EXPORT const char* AccessibleStateName(TAccessibleState state);

} // namespace Lumento
