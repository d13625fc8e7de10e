// SPDX-License-Identifier: MIT
#pragma once
// The accessible tree of a form, as a screen reader walks it.
#include <string>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TControl;

// The accessible children of a control in paint order: its visible children, each one
// that is left out (role arNone) replaced by its own accessible children, and each label
// followed by those of what lies on it. Buttons and labels have none.
[[nodiscard]] LUMENTO_EXPORT std::vector<TControl*> AccessibleChildren(const TControl& control);

// Whether control is in the accessible tree below root (compares addresses only, so it
// is safe to ask about a control that may have been freed).
[[nodiscard]] LUMENTO_EXPORT bool IsInAccessibleTree(const TControl& root, const void* control);

// One line per accessible object, children indented by two spaces under their parent:
// role, quoted name, states in brackets, bounds as x,y widthxheight. origin is added to
// the bounds (the window's place on the screen).
[[nodiscard]] LUMENTO_EXPORT std::string AccessibleTreeText(const TControl& root, TPointF origin = {});

} // namespace Lumento
