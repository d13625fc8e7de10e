// SPDX-License-Identifier: MIT
#pragma once
#include <optional>
#include <utility>

union SDL_Event;

namespace Lumento {

// Keeps the state that --hover or --press gave a form in a window until the user's own
// pointer moves in that window. Mapping a window under a resting pointer makes the window
// system report an enter with a motion to where the pointer rests, and a pointer outside
// the window a leave; neither is the user's doing, and either would take the placed state
// away before anyone saw it. While alive, this drops crossing events, motion outside the
// window and motion to the resting place; the first motion elsewhere in the window, or a
// button or wheel, ends the hold and passes on. Replaces the SDL event filter for its lifetime, and filters
// what is queued.
class TPointerHold {
public:
    TPointerHold();
    ~TPointerHold();
    TPointerHold(const TPointerHold&) = delete;
    TPointerHold& operator=(const TPointerHold&) = delete;

    [[nodiscard]] bool Held() const { return FHeld; }

private:
    static int Filter(void* self, SDL_Event* event);
    [[nodiscard]] bool Passes(const SDL_Event& event);

    bool FHeld = true;
    std::optional<std::pair<int, int>> FRestingAt;
    int (*FPreviousFilter)(void*, SDL_Event*) = nullptr;
    void* FPreviousData = nullptr;
};

} // namespace Lumento
