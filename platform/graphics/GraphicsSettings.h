// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// When on (the default), CopyBitmapContent copies a picture by encoding it to PNG in
// memory and decoding it again; when off it assigns the pixels directly.
extern LUMENTO_EXPORT bool GlobalCopyBitmapsThroughPng;

} // namespace Lumento
