// SPDX-License-Identifier: MIT
#pragma once
#include "TAtkNode.h"

namespace Lumento {

// The program's accessible root (role application), whose children are the frames of
// the published forms; nullptr while the bridge is not active.
[[nodiscard]] TAtkNode* AccessibleRoot();

} // namespace Lumento
