// SPDX-License-Identifier: MIT
#include "lumento/platform/app/SdlInput.h"

#include <SDL.h>

namespace Lumento {
namespace {

// Turns SDL pointer and key events into calls on a form, keeping no state of its own between them.
// A pointer event has its place scaled to device pixels and then to form units, while a key is
// looked up twice, once as a key code and once as a character. Both paths join in ShiftStateOf,
// which merges modifiers and held buttons into one set. MouseButtonOf answers left for whatever it
// does not list, so its callers must ask IsKnownButton first.
TMouseButton MouseButtonOf(std::uint8_t sdlButton)
{
    switch (sdlButton) {
    case SDL_BUTTON_RIGHT:
        return TMouseButton::mbRight;
    case SDL_BUTTON_MIDDLE:
        return TMouseButton::mbMiddle;
    default:
        return TMouseButton::mbLeft;
    }
}

bool IsKnownButton(std::uint8_t sdlButton)
{
    return sdlButton == SDL_BUTTON_LEFT || sdlButton == SDL_BUTTON_RIGHT || sdlButton == SDL_BUTTON_MIDDLE;
}

// Gives a character only for printable ASCII, 32 to 126, and 0 otherwise. SDL names a letter key
// by its lower-case character whatever Shift does, so Shift+A arrives as 97 and becomes 97 - 97 +
// 65 = 65.
char32_t KeyCharOf(SDL_Keycode key, std::uint16_t modifiers)
{
    if (key < 32 || key > 126)
        return 0;
    if (key >= 'a' && key <= 'z' && (modifiers & KMOD_SHIFT) != 0)
        return static_cast<char32_t>(key - 'a' + 'A');
    return static_cast<char32_t>(key);
}

} // namespace

std::uint16_t KeyCodeOfSdlKey(std::int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<std::uint16_t>('A' + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<std::uint16_t>('0' + (sdlKey - SDLK_0));
    // Relies on SDL numbering F1 to F12 in a row: F5 gives 112 + 4 = 116.
    if (sdlKey >= SDLK_F1 && sdlKey <= SDLK_F12)
        return static_cast<std::uint16_t>(112 + (sdlKey - SDLK_F1));
    switch (sdlKey) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
        return vkReturn;
    case SDLK_ESCAPE:
        return vkEscape;
    case SDLK_TAB:
        return vkTab;
    case SDLK_SPACE:
        return vkSpace;
    case SDLK_BACKSPACE:
        return 8;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
        return 16;
    case SDLK_LCTRL:
    case SDLK_RCTRL:
        return 17;
    case SDLK_LALT:
    case SDLK_RALT:
        return 18;
    case SDLK_PAGEUP:
        return 33;
    case SDLK_PAGEDOWN:
        return 34;
    case SDLK_END:
        return 35;
    case SDLK_HOME:
        return 36;
    case SDLK_LEFT:
        return 37;
    case SDLK_UP:
        return 38;
    case SDLK_RIGHT:
        return 39;
    case SDLK_DOWN:
        return 40;
    case SDLK_INSERT:
        return 45;
    case SDLK_DELETE:
        return 46;
    default:
        return 0;
    }
}

TShiftState ShiftStateOf(std::uint32_t keyModifiers, std::uint32_t mouseButtons)
{
    TShiftState shift;
    if ((keyModifiers & KMOD_SHIFT) != 0)
        shift.Include(TShiftStateFlag::ssShift);
    if ((keyModifiers & KMOD_ALT) != 0)
        shift.Include(TShiftStateFlag::ssAlt);
    if ((keyModifiers & KMOD_CTRL) != 0)
        shift.Include(TShiftStateFlag::ssCtrl);
    if ((mouseButtons & SDL_BUTTON_LMASK) != 0)
        shift.Include(TShiftStateFlag::ssLeft);
    if ((mouseButtons & SDL_BUTTON_RMASK) != 0)
        shift.Include(TShiftStateFlag::ssRight);
    if ((mouseButtons & SDL_BUTTON_MMASK) != 0)
        shift.Include(TShiftStateFlag::ssMiddle);
    return shift;
}

bool DispatchSdlPointer(TForm& form, const SDL_Event& event, TPointF origin, float pixelsPerCoordinate)
{
    const auto keyModifiers = static_cast<std::uint32_t>(SDL_GetModState());
    // The origin comes off before scaling because both it and the event are in window coordinates:
    // x 110 with origin 10 and a ratio of 2 gives pixel 200.
    const auto units = [&](std::int32_t x, std::int32_t y) {
        return form.PixelToUnits((static_cast<float>(x) - origin.X) * pixelsPerCoordinate,
            (static_cast<float>(y) - origin.Y) * pixelsPerCoordinate);
    };
    switch (event.type) {
    case SDL_MOUSEMOTION: {
        const TPointF at = units(event.motion.x, event.motion.y);
        form.DispatchMouseMove(at.X, at.Y, ShiftStateOf(keyModifiers, event.motion.state));
        return true;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& button = event.button;
        if (!IsKnownButton(button.button))
            return false;
        // SDL's current button state may already include events queued after this one, so the
        // event's own button is forced in on a press and out on a release.
        std::uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            buttons |= SDL_BUTTON(button.button);
        else
            buttons &= ~SDL_BUTTON(button.button);
        const TShiftState shift = ShiftStateOf(keyModifiers, buttons);
        const TPointF at = units(button.x, button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            form.DispatchMouseDown(MouseButtonOf(button.button), at.X, at.Y, shift);
        else
            form.DispatchMouseUp(MouseButtonOf(button.button), at.X, at.Y, shift);
        return true;
    }
    default:
        return false;
    }
}

bool DispatchSdlKey(TForm& form, const SDL_Event& event)
{
    if (event.type != SDL_KEYDOWN)
        return false;
    const SDL_Keysym& key = event.key.keysym;
    const std::uint16_t code = KeyCodeOfSdlKey(key.sym);
    const char32_t keyChar = KeyCharOf(key.sym, key.mod);
    // One of the two is enough: F1 has code 112 and no character, a semicolon has character 59 and
    // no code.
    if (code == 0 && keyChar == 0)
        return false;
    form.DispatchKeyDown(code, keyChar, ShiftStateOf(key.mod, SDL_GetMouseState(nullptr, nullptr)));
    return true;
}

} // namespace Lumento
