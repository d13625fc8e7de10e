// SPDX-License-Identifier: MIT
#include "lumento/platform/app/MessageBox.h"

#include <SDL.h>

#include <cstdio>

#include "lumento/platform/app/TSdlVideoStart.h"

namespace Lumento {

void ShowErrorMessage(const std::string& title, const std::string& text)
{
    std::fprintf(stderr, "%s\n%s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    // Works with or without SDL's video subsystem; fails quickly when there is no display.
    // Not while SDL's video is being started on another thread.
    TSdlVideoStart::AwaitStarts();
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

} // namespace Lumento
