// SPDX-License-Identifier: MIT
#pragma once
#include <thread>

namespace Lumento {

// Reads the font configuration and loads the platform's default face into the UI
// thread's font map on a thread of its own, so that the first text measured or drawn
// finds them ready instead of waiting milliseconds for them. Made on the UI thread,
// which does no text work until the preload is destroyed (the destructor waits for it).
class TFontPreload {
public:
    TFontPreload();
    ~TFontPreload();
    TFontPreload(const TFontPreload&) = delete;
    TFontPreload& operator=(const TFontPreload&) = delete;

private:
    std::jthread FWork;
};

} // namespace Lumento
