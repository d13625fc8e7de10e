// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <functional>
#include <thread>
#include <vector>

#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Loads the font configuration and the faces of the given texts into the making thread's
// font map from a thread of its own, and measures and draws each text once, so that the
// first paint finds fonts and glyphs ready instead of waiting milliseconds for them. The
// making thread does no text work until the preload is destroyed; the destructor waits
// for it. Nothing it does can be seen: it draws on a picture of its own.
class LUMENTO_EXPORT TFontPreload {
public:
    // The texts are found on the worker too. Of more texts than a first frame shows
    // (MaxTexts), the first are prepared.
    explicit TFontPreload(std::function<std::vector<TFormattedText>()> texts);
    ~TFontPreload();
    TFontPreload(const TFontPreload&) = delete;
    TFontPreload& operator=(const TFontPreload&) = delete;

    static constexpr std::size_t MaxTexts = 256;

private:
    static void Prepare(TFormattedText& text);

    std::jthread FWork;
};

} // namespace Lumento
