// SPDX-License-Identifier: MIT
#include "tools/common/TPointerHold.h"

#include <SDL.h>

namespace Lumento {
namespace {

// A leave comes with a motion to the window's outermost row or column (SDL keeps the
// pointer's position inside the window), which is no move in the window.
bool WellInside(const SDL_MouseMotionEvent& motion)
{
    // The lookup gives null when the window of a queued motion is already gone; such a motion
    // counts as outside.
    SDL_Window* window = SDL_GetWindowFromID(motion.windowID);
    if (window == nullptr)
        return false;
    int width = 0;
    int height = 0;
    SDL_GetWindowSize(window, &width, &height);
    // In a window 640 wide, x from 1 to 638 is inside; 0 and 639 are the outermost columns.
    return motion.x > 0 && motion.y > 0 && motion.x < width - 1 && motion.y < height - 1;
}

} // namespace

TPointerHold::TPointerHold()
{
    // The earlier filter is read before it is replaced, so that Filter can consult it and the
    // destructor can put it back.
    SDL_GetEventFilter(&FPreviousFilter, &FPreviousData);
    SDL_SetEventFilter(&TPointerHold::Filter, this);
    SDL_FilterEvents(&TPointerHold::Filter, this);
}

TPointerHold::~TPointerHold()
{
    SDL_SetEventFilter(FPreviousFilter, FPreviousData);
}

int TPointerHold::Filter(void* self, SDL_Event* event)
{
    auto* hold = static_cast<TPointerHold*>(self);
    if (!hold->Passes(*event))
        return 0;
    // What the hold lets through must still pass the earlier filter; without one, 1 keeps the
    // event, as 0 drops it.
    return hold->FPreviousFilter != nullptr ? hold->FPreviousFilter(hold->FPreviousData, event) : 1;
}

bool TPointerHold::Passes(const SDL_Event& event)
{
    // Nothing sets FHeld back to true, so an ended hold stays ended.
    if (!FHeld)
        return true;
    switch (event.type) {
    case SDL_WINDOWEVENT:
        return event.window.event != SDL_WINDOWEVENT_ENTER && event.window.event != SDL_WINDOWEVENT_LEAVE;
    case SDL_MOUSEMOTION: {
        if (!WellInside(event.motion))
            return false;
        const std::pair<int, int> at { event.motion.x, event.motion.y };
        // If the first motion inside is at (100, 80), it is stored and dropped, a repeat is
        // dropped too, and (101, 80) ends the hold.
        if (!FRestingAt) {
            FRestingAt = at;
            return false;
        }
        if (*FRestingAt == at)
            return false;
        FHeld = false;
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
        FHeld = false;
        return true;
    default:
        return true;
    }
}

} // namespace Lumento
