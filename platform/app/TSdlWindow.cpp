// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TSdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "lumento/platform/app/EDisplayError.h"
#include "lumento/platform/app/WindowScale.h"
#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {
namespace {

SDL_SystemCursor SystemCursorOf(TCursor cursor)
{
    switch (cursor) {
    case crHandPoint:
        return SDL_SYSTEM_CURSOR_HAND;
    case crIBeam:
        return SDL_SYSTEM_CURSOR_IBEAM;
    case crCross:
        return SDL_SYSTEM_CURSOR_CROSSHAIR;
    case crHourGlass:
        return SDL_SYSTEM_CURSOR_WAIT;
    case crSizeNESW:
        return SDL_SYSTEM_CURSOR_SIZENESW;
    case crSizeNS:
        return SDL_SYSTEM_CURSOR_SIZENS;
    case crSizeNWSE:
        return SDL_SYSTEM_CURSOR_SIZENWSE;
    case crSizeWE:
        return SDL_SYSTEM_CURSOR_SIZEWE;
    case crSizeAll:
        return SDL_SYSTEM_CURSOR_SIZEALL;
    case crNo:
        return SDL_SYSTEM_CURSOR_NO;
    default:
        return SDL_SYSTEM_CURSOR_ARROW;
    }
}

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

struct TSdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

std::uint16_t KeyCodeOfSdlKey(std::int32_t sdlKey)
{
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<std::uint16_t>('A' + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<std::uint16_t>('0' + (sdlKey - SDLK_0));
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

TSdlWindow::TSdlWindow(TForm& form)
    : FForm(form)
{
    FWindow = SDL_CreateWindow(form.Caption().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
        std::max(form.ClientWidth(), 1), std::max(form.ClientHeight(), 1),
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
    if (FWindow == nullptr)
        throw EDisplayError(
            std::string("Cannot create the window \"") + form.Caption() + "\": " + SDL_GetError());
    FScale = WindowScale(FWindow);
    FForm.SetDisplayScale(FScale);
    FForm.AttachWindow(this);
    // Placed for its size in units: centred again for its size in pixels.
    if (FScale != 1)
        SDL_SetWindowPosition(FWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

TSdlWindow::~TSdlWindow()
{
    if (FForm.Window() == this)
        FForm.AttachWindow(nullptr);
    SDL_DestroyWindow(FWindow);
    for (const auto& [cursor, sdlCursor] : FCursors)
        SDL_FreeCursor(sdlCursor);
}

std::uint32_t TSdlWindow::WindowID() const
{
    return SDL_GetWindowID(FWindow);
}

void TSdlWindow::Show()
{
    FClosed = false;
    FForm.Show();
    SDL_ShowWindow(FWindow);
    FPaintPending = true;
}

void TSdlWindow::SetCaption(const std::string& caption)
{
    // Each title set is a round of window properties for the window system.
    if (caption != SDL_GetWindowTitle(FWindow))
        SDL_SetWindowTitle(FWindow, caption.c_str());
}

void TSdlWindow::SetClientSize(int width, int height)
{
    int currentWidth = 0;
    int currentHeight = 0;
    SDL_GetWindowSize(FWindow, &currentWidth, &currentHeight);
    // Window coordinates are device pixels.
    width = static_cast<int>(static_cast<float>(width) * FScale);
    height = static_cast<int>(static_cast<float>(height) * FScale);
    if (width > 0 && height > 0 && (width != currentWidth || height != currentHeight))
        SDL_SetWindowSize(FWindow, width, height);
}

void TSdlWindow::SetCursor(TCursor cursor)
{
    if (cursor == FCursor)
        return;
    FCursor = cursor;
    if (cursor == crNone) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    auto found = FCursors.find(cursor);
    if (found == FCursors.end()) {
        SDL_Cursor* sdlCursor = SDL_CreateSystemCursor(SystemCursorOf(cursor));
        if (sdlCursor == nullptr)
            return; // the window system has no such cursor: keep the current one
        found = FCursors.emplace(cursor, sdlCursor).first;
    }
    SDL_SetCursor(found->second);
}

void TSdlWindow::Close()
{
    if (FClosed)
        return;
    FClosed = true;
    SDL_HideWindow(FWindow);
    if (OnClosed)
        OnClosed();
}

void TSdlWindow::HandleEvent(const SDL_Event& event)
{
    const auto keyModifiers = static_cast<std::uint32_t>(SDL_GetModState());
    switch (event.type) {
    case SDL_QUIT:
        FForm.Close();
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        return;
    case SDL_MOUSEMOTION: {
        const TPointF at = Units(event.motion.x, event.motion.y);
        FForm.DispatchMouseMove(at.X, at.Y, ShiftStateOf(keyModifiers, event.motion.state));
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const SDL_MouseButtonEvent& button = event.button;
        if (!IsKnownButton(button.button))
            return;
        std::uint32_t buttons = SDL_GetMouseState(nullptr, nullptr);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            buttons |= SDL_BUTTON(button.button);
        else
            buttons &= ~SDL_BUTTON(button.button);
        const TShiftState shift = ShiftStateOf(keyModifiers, buttons);
        const TPointF at = Units(button.x, button.y);
        if (event.type == SDL_MOUSEBUTTONDOWN)
            FForm.DispatchMouseDown(MouseButtonOf(button.button), at.X, at.Y, shift);
        else
            FForm.DispatchMouseUp(MouseButtonOf(button.button), at.X, at.Y, shift);
        break;
    }
    case SDL_KEYDOWN: {
        const SDL_Keysym& key = event.key.keysym;
        const std::uint16_t code = KeyCodeOfSdlKey(key.sym);
        const char32_t keyChar = KeyCharOf(key.sym, key.mod);
        if (code != 0 || keyChar != 0)
            FForm.DispatchKeyDown(code, keyChar, ShiftStateOf(key.mod, SDL_GetMouseState(nullptr, nullptr)));
        return;
    }
    default:
        return;
    }
    SetCursor(FForm.CurrentCursor());
}

void TSdlWindow::HandleWindowEvent(const SDL_Event& event)
{
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE:
        FForm.Close();
        break;
    case SDL_WINDOWEVENT_LEAVE:
        FForm.DispatchMouseLeave();
        SetCursor(FForm.CurrentCursor());
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        FForm.DispatchResize(
            static_cast<float>(event.window.data1) / FScale, static_cast<float>(event.window.data2) / FScale);
        FPaintPending = true;
        break;
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface keeps its pixels; the window system only lost its copy.
        if (SDL_GetWindowSurface(FWindow) != nullptr)
            SDL_UpdateWindowSurface(FWindow);
        break;
    default:
        break;
    }
}

TPointF TSdlWindow::Units(std::int32_t x, std::int32_t y) const
{
    return FForm.PixelToUnits(static_cast<float>(x), static_cast<float>(y));
}

bool TSdlWindow::PaintAndPresent()
{
    if (!FPaintPending || FClosed)
        return false;
    FPaintPending = false;
    const std::vector<TRect> painted = FForm.PaintDirty();
    if (painted.empty())
        return false;
    SDL_Surface* target = SDL_GetWindowSurface(FWindow);
    if (target == nullptr)
        throw EDisplayError(
            std::string("Cannot paint the window \"") + FForm.Caption() + "\": " + SDL_GetError());
    TBitmap& backBuffer = FForm.BackBuffer();
    TBitmapMapping mapping(backBuffer, TMapAccess::maRead);
    if (!mapping)
        return false;
    const TBitmapData& pixels = mapping.Data();
    // Cairo's ARGB32 is SDL's ARGB8888; the form paints opaque, so a plain copy suffices.
    const std::unique_ptr<SDL_Surface, TSdlSurfaceDeleter> source(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.Data, pixels.Width, pixels.Height, 32, pixels.Pitch, SDL_PIXELFORMAT_ARGB8888));
    if (!source)
        throw EDisplayError(std::string("Cannot paint the window: ") + SDL_GetError());
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    std::vector<SDL_Rect> presented;
    presented.reserve(painted.size());
    for (const TRect& rect : painted) {
        SDL_Rect area { rect.Left, rect.Top, rect.Width(), rect.Height() };
        const SDL_Rect bounds { 0, 0, std::min(pixels.Width, target->w), std::min(pixels.Height, target->h) };
        SDL_Rect clipped;
        if (SDL_IntersectRect(&area, &bounds, &clipped) == SDL_FALSE)
            continue;
        SDL_Rect destination = clipped;
        SDL_BlitSurface(source.get(), &clipped, target, &destination);
        presented.push_back(clipped);
    }
    if (presented.empty())
        return false;
    SDL_UpdateWindowSurfaceRects(FWindow, presented.data(), static_cast<int>(presented.size()));
    return true;
}

} // namespace Lumento
