// SPDX-License-Identifier: MIT
#pragma once

#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Registers TWeb2BaseButton, TWeb2Button and TWeb2TabButton with their published
// properties and declared defaults (and the platform's classes, when the registry does
// not hold them yet). Safe to call again.
LUMENTO_EXPORT void RegisterWeb2ButtonClasses(TClassRegistry& registry = TClassRegistry::Global());

} // namespace Lumento
