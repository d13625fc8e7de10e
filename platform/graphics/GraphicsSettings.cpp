// SPDX-License-Identifier: MIT
#include "lumento/platform/graphics/GraphicsSettings.h"

namespace Lumento {

bool GlobalCopyBitmapsThroughPng = true;

} // namespace Lumento
