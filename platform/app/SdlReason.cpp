// SPDX-License-Identifier: MIT
#include "lumento/platform/app/SdlReason.h"

#include <SDL.h>

namespace Lumento {

// Call straight after the failing call, before another SDL call replaces the text; the fallback
// names the video driver instead.
std::string SdlReason()
{
    const char* reason = SDL_GetError();
    if (reason == nullptr || *reason == '\0')
        return std::string("SDL gave no reason; video driver \"")
            + (SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "none") + "\"";
    return reason;
}

} // namespace Lumento
