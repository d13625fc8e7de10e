// SPDX-License-Identifier: MIT
#pragma once
// SDL pointer and key events handed to a form: the one translation shared by the SDL
// window and the embedded back end.
#include <cstdint>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TForm.h"

union SDL_Event;

namespace Lumento {

// Dispatches a motion, button press or button release to the form, at the event's
// position less the form's origin in the SDL window, in window coordinates; those times
// pixelsPerCoordinate are the form's device pixels (more than 1 on a high-density Wayland
// output). Returns false (nothing done) for other events and for buttons the form does not know.
LUMENTO_EXPORT bool DispatchSdlPointer(
    TForm& form, const SDL_Event& event, TPointF origin = {}, float pixelsPerCoordinate = 1);
// The form's key code for an SDL key (Windows-style virtual keys: Enter 13, Escape 27,
// Tab 9, letters and digits as their upper-case ASCII code); 0 for keys it does not know.
[[nodiscard]] LUMENTO_EXPORT std::uint16_t KeyCodeOfSdlKey(std::int32_t sdlKey);
// The shift state of SDL key modifiers and SDL mouse button mask.
[[nodiscard]] LUMENTO_EXPORT TShiftState ShiftStateOf(std::uint32_t keyModifiers, std::uint32_t mouseButtons);

// Dispatches a key press with a key code or a character the form knows; returns false
// for other events and keys.
LUMENTO_EXPORT bool DispatchSdlKey(TForm& form, const SDL_Event& event);

} // namespace Lumento
