// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TAccessibleDescription.h"

namespace Lumento {

// Turns roles and states into fixed English names. Both switches list every enumerator and have no
// default case, so a compiler can warn when a new one lacks a name. The results are string
// literals: callers may keep the pointers and must not free them.
const char* AccessibleRoleName(TAccessibleRole role)
{
    switch (role) {
    case TAccessibleRole::arNone:
        return "none";
    case TAccessibleRole::arFrame:
        return "frame";
    case TAccessibleRole::arPanel:
        return "panel";
    case TAccessibleRole::arPushButton:
        return "push button";
    case TAccessibleRole::arToggleButton:
        return "toggle button";
    case TAccessibleRole::arLabel:
        return "label";
    }
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "unknown";
}

const char* AccessibleStateName(TAccessibleState state)
{
    switch (state) {
    case TAccessibleState::asEnabled:
        return "enabled";
    case TAccessibleState::asVisible:
        return "visible";
    case TAccessibleState::asShowing:
        return "showing";
    case TAccessibleState::asFocusable:
        return "focusable";
    case TAccessibleState::asFocused:
        return "focused";
    case TAccessibleState::asPressed:
        return "pressed";
    case TAccessibleState::asCheckable:
        return "checkable";
    case TAccessibleState::asChecked:
        return "checked";
    case TAccessibleState::asArmed:
        return "armed";
    case TAccessibleState::asDefault:
        return "default";
    }
    return "unknown";
}

} // namespace Lumento
