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
// first paint finds fonts, glyphs and laid-out texts ready instead of waiting
// milliseconds for them. Text work on any other thread (TTextLayout) waits until the
// preload is finished, so the making thread may go on with other work meanwhile.
// Destroying it stops the work after the text being prepared:
// what is left is done when it is first needed, so the preload never holds start-up up.
// Nothing it does can be seen: it draws on a picture of its own.
class LUMENTO_EXPORT TFontPreload {
public:
    // The texts are found on the worker too. Of more texts than a first frame shows
    // (MaxTexts), the first are prepared.
    explicit TFontPreload(std::function<std::vector<TFormattedText>()> texts);
    ~TFontPreload();
    TFontPreload(const TFontPreload&) = delete;
    TFontPreload& operator=(const TFontPreload&) = delete;

    // Waits until every text is prepared.
    void Finish();

    // Returns once no preload is at work, at once on a preload's own thread. Code that
    // reaches Pango or the text stores calls it first.
    static void AwaitIdle();

    static constexpr std::size_t MaxTexts = 256;

private:
    static void Prepare(TFormattedText& text);

    std::jthread FWork;
};

} // namespace Lumento
