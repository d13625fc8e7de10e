// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TSdlVideo.h"

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "lumento/platform/app/EDisplayError.h"

namespace Lumento {
namespace {

const char* const NoDisplayAdvice = "Start it in a desktop session, or without a display under "
                                    "xvfb-run -a -s \"-screen 0 1024x768x24\".";

// SDL falls back to drivers that show nothing when no window system answers.
bool IsHeadless(const char* driver)
{
    return driver == nullptr || std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0
        || std::strcmp(driver, "evdev") == 0;
}

XErrorHandler GPreviousXErrorHandler = nullptr;

// SDL wakes its own event wait by sending a message to the window over a second display
// connection. When that message is still on its way as the window is destroyed, the
// server refuses it, and Xlib's default handler would end the program at the next sync
// of that connection (while SDL shuts down) with status 1. The refusal is harmless;
// every other error goes on to the handler that was there before.
int IgnoreLateWakeup(Display* display, XErrorEvent* error)
{
    if (error->error_code == BadWindow && error->request_code == X_SendEvent)
        return 0;
    return GPreviousXErrorHandler != nullptr ? GPreviousXErrorHandler(display, error) : 0;
}

// Installed before SDL starts, so that SDL's own handler passes errors on to this one
// and SDL puts this one back when it shuts down.
void InstallXErrorHandler()
{
    if (GPreviousXErrorHandler == nullptr) {
        GPreviousXErrorHandler = XSetErrorHandler(IgnoreLateWakeup);
        if (GPreviousXErrorHandler == IgnoreLateWakeup)
            GPreviousXErrorHandler = nullptr;
    }
}

} // namespace

TSdlVideo::TSdlVideo()
{
    InstallXErrorHandler();
    // The default window surface first probes for an OpenGL framebuffer, which costs
    // tens of milliseconds at start-up and gains nothing for a software-painted form.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    // A headless driver is fine when asked for by name (tests do); by fallback it means
    // that there is no display.
    const char* requested = SDL_GetHint(SDL_HINT_VIDEODRIVER);
    const bool byName = requested != nullptr && *requested != '\0';
    // Without a Wayland display SDL's Wayland probe would print its own complaint
    // before our report: go straight to X11.
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool onlyX11 = !byName && (wayland == nullptr || *wayland == '\0');
    if (onlyX11)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11");
    const int initialised = SDL_InitSubSystem(SDL_INIT_VIDEO);
    if (onlyX11)
        SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (initialised != 0 && onlyX11)
        throw EDisplayError(std::string("Cannot open a window: no display is available (neither DISPLAY nor "
                                        "WAYLAND_DISPLAY names a running window system). ")
            + NoDisplayAdvice);
    if (initialised != 0)
        throw EDisplayError(std::string("Cannot open a window: no display is available (") + SDL_GetError()
            + "). " + NoDisplayAdvice);
    if (!byName && IsHeadless(SDL_GetCurrentVideoDriver())) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
        throw EDisplayError(std::string("Cannot open a window: no display is available (neither DISPLAY nor "
                                        "WAYLAND_DISPLAY names a running window system). ")
            + NoDisplayAdvice);
    }
}

TSdlVideo::~TSdlVideo()
{
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_Quit();
}

} // namespace Lumento
