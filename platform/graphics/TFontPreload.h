// SPDX-License-Identifier: MIT
#pragma once
#include <thread>

#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Loads the font configuration and a face into the making thread's font map from a
// thread of its own, so that the first text measured or drawn in that face finds them
// ready instead of waiting milliseconds for them. The making thread does no text work
// until the preload is destroyed; the destructor waits for it.
class LUMENTO_EXPORT TFontPreload {
public:
    explicit TFontPreload(TTextFormat format);
    ~TFontPreload();
    TFontPreload(const TFontPreload&) = delete;
    TFontPreload& operator=(const TFontPreload&) = delete;

private:
    std::jthread FWork;
};

} // namespace Lumento
