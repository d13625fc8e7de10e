// SPDX-License-Identifier: MIT
#pragma once
// The real window of a form: a thin translation between SDL2 and the form's own
// painting and input dispatch.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TFormWindow.h"

struct SDL_Window;
struct SDL_Cursor;
union SDL_Event;

namespace Lumento {

class TSdlWindow final : public TFormWindow {
public:
    // A hidden, resizable window of the form's caption and client size, placed by the
    // window system; attached to the form until destroyed. Needs a live TSdlVideo. The
    // form takes the window's scale (WindowScale): the window is the client size in units
    // times the scale in pixels, and pointer positions are divided by it.
    explicit TSdlWindow(TForm& form);
    ~TSdlWindow() override;
    TSdlWindow(const TSdlWindow&) = delete;
    TSdlWindow& operator=(const TSdlWindow&) = delete;

    [[nodiscard]] TForm& Form() const { return FForm; }
    [[nodiscard]] std::uint32_t WindowID() const;
    // Device pixels per unit, as the form has it.
    [[nodiscard]] float Scale() const { return FScale; }
    void Show();

    // One event addressed to this window (or to every window, such as a quit request).
    void HandleEvent(const SDL_Event& event);
    // Paints the form's dirty region and presents only those rectangles. Returns whether
    // anything was presented.
    bool PaintAndPresent();

    // Runs once the form has been closed and the window has gone away.
    std::function<void()> OnClosed;

    // TFormWindow
    void Invalidate() override { FPaintPending = true; }
    void SetCaption(const std::string& caption) override;
    void SetClientSize(int width, int height) override;
    void SetCursor(TCursor cursor) override;
    void Close() override;

private:
    void HandleWindowEvent(const SDL_Event& event);
    [[nodiscard]] TPointF Units(std::int32_t x, std::int32_t y) const;

    TForm& FForm;
    SDL_Window* FWindow = nullptr;
    std::map<TCursor, SDL_Cursor*> FCursors;
    TCursor FCursor = crDefault;
    bool FPaintPending = true;
    bool FClosed = false;
    float FScale = 1;
};

// The form's key code for an SDL key (Windows-style virtual keys: Enter 13, Escape 27,
// Tab 9, letters and digits as their upper-case ASCII code); 0 for keys it does not know.
[[nodiscard]] std::uint16_t KeyCodeOfSdlKey(std::int32_t sdlKey);
// The shift state of SDL key modifiers and SDL mouse button mask.
[[nodiscard]] TShiftState ShiftStateOf(std::uint32_t keyModifiers, std::uint32_t mouseButtons);

} // namespace Lumento
