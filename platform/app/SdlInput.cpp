// SPDX-License-Identifier: MIT
#include "lumento/platform/app/SdlInput.h"

#include <SDL.h>

#include "lumento/platform/app/TSdlWindow.h"

namespace Lumento {
namespace {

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

char32_t KeyCharOf(SDL_Keycode key, std::uint16_t modifiers)
{
    if (key < 32 || key > 126)
        return 0;
    if (key >= 'a' && key <= 'z' && (modifiers & KMOD_SHIFT) != 0)
        return static_cast<char32_t>(key - 'a' + 'A');
    return static_cast<char32_t>(key);
}

} // namespace

bool DispatchSdlPointer(TForm& form, const SDL_Event& event, TPointF origin, float pixelsPerCoordinate)
{
    const auto keyModifiers = static_cast<std::uint32_t>(SDL_GetModState());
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
    if (code == 0 && keyChar == 0)
        return false;
    form.DispatchKeyDown(code, keyChar, ShiftStateOf(key.mod, SDL_GetMouseState(nullptr, nullptr)));
    return true;
}

} // namespace Lumento
