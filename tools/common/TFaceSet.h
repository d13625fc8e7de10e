// SPDX-License-Identifier: MIT
#pragma once
#include <memory>

#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {

// A button's look in its three pointer states.
struct TFaceSet {
    std::unique_ptr<TBitmap> Normal; // at rest
    std::unique_ptr<TBitmap> Over; // under the pointer
    std::unique_ptr<TBitmap> Down; // pressed
};

} // namespace Lumento
