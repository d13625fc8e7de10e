// SPDX-License-Identifier: MIT
#pragma once
// The real window of a form: a thin translation between SDL2 and the form's own
// painting and input dispatch.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TFormWindow.h"

struct SDL_Window;
struct SDL_Cursor;
struct SDL_Surface;
struct SDL_Rect;
union SDL_Event;

namespace Lumento {

class TSdlTexturePresenter;
struct TBitmapData;

class LUMENTO_EXPORT TSdlWindow final : public TFormWindow {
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
    // Where the client area's top-left corner is on the screen.
    [[nodiscard]] TPointF ScreenOrigin() const;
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
    // The window surface to paint on, or nullptr when the texture presenter shows the
    // pixels instead.
    SDL_Surface* PresentationSurface();
    void PresentOnSurface(const TBitmapData& pixels, SDL_Surface& target, const std::vector<SDL_Rect>& rects);
    // Gives the form the window's scale (WindowScale) when it is new; with
    // LUMENTO_REPORT_SCALE set, writes it to standard error.
    void TakeScale();
    // SDL's window coordinates are device pixels on X11 and larger on a high-density
    // Wayland output.
    [[nodiscard]] float CoordinatesPerUnit() const { return FScale / FPixelsPerCoordinate; }

    TForm& FForm;
    SDL_Window* FWindow = nullptr;
    std::unique_ptr<TSdlTexturePresenter> FTexturePresenter;
    bool FPresentsOnSurface = false;
    std::map<TCursor, SDL_Cursor*> FCursors;
    TCursor FCursor = crDefault;
    bool FPaintPending = true;
    bool FClosed = false;
    float FScale = 1;
    float FPixelsPerCoordinate = 0; // 0 until the scale is taken
};

} // namespace Lumento
