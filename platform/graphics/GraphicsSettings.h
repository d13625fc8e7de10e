// SPDX-License-Identifier: MIT
#pragma once

namespace Lumento {

// When on (the default), CopyBitmapContent copies a picture by encoding it to PNG in
// memory and decoding it again; when off it assigns the pixels directly.
extern bool GlobalCopyBitmapsThroughPng;

} // namespace Lumento
