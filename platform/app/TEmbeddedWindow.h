// SPDX-License-Identifier: MIT
#pragma once
// A form inside a program that owns its SDL2 window and event loop (a game, a tool): the
// program hands every SDL event to HandleEvent and draws the form's pixels, or the
// texture made of them, where it likes. No window and no loop of Lumento's own; the
// caller keeps SDL initialised while this object lives.
#include <memory>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TFormWindow.h"

union SDL_Event;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;

namespace Lumento {

class TAccessibleForm;
class TBitmap;

class LUMENTO_EXPORT TEmbeddedWindow final : public TFormWindow {
public:
    // Attaches itself to the form and shows it; the form's client size is the area it
    // takes, at `origin` (coordinates of the caller's window, those of its SDL events).
    explicit TEmbeddedWindow(TForm& form, TPointF origin = {});
    ~TEmbeddedWindow() override;
    TEmbeddedWindow(const TEmbeddedWindow&) = delete;
    TEmbeddedWindow& operator=(const TEmbeddedWindow&) = delete;

    // nullptr once the form has been destroyed.
    [[nodiscard]] TForm* Form() const { return FForm; }
    [[nodiscard]] TPointF Origin() const { return FOrigin; }
    void SetOrigin(TPointF origin) { FOrigin = origin; }

    // The form is painted at `scale` device pixels per unit, so Pixels() and Texture()
    // are its client size times the scale; the caller's events come in window
    // coordinates of which pixelsPerCoordinate make a device pixel (1 on X11, more on a
    // high-density Wayland output). Raises EInvalidOperation for a scale outside
    // MinWindowScale to MaxWindowScale or a pixelsPerCoordinate that is not positive.
    void SetDisplayScale(float scale, float pixelsPerCoordinate = 1);
    // Both taken from the caller's window as a window of Lumento's own takes them
    // (LUMENTO_SCALE, Xft.dpi, the output's density). Call it again when the window moves
    // to another output.
    void TakeScaleOf(SDL_Window* window);
    [[nodiscard]] float PixelsPerCoordinate() const { return FPixelsPerCoordinate; }

    // Hands one event of the caller's loop to the form. Pointer events over the form's
    // area (and all of them while a press on it lasts) go to the form and return true,
    // so the caller can leave them alone; the pointer leaving the area leaves the form.
    // Key presses go to the form and return false. Everything else is ignored.
    bool HandleEvent(const SDL_Event& event);

    // The form's pixels, whatever became dirty painted first: 32-bit, premultiplied
    // alpha, stored as SDL_PIXELFORMAT_ARGB8888 values.
    [[nodiscard]] const TBitmap& Pixels();
    // The same as a texture of this renderer, owned here and updated where the form
    // changed; drawn with premultiplied-alpha blending. Made anew for another renderer
    // or size. Raises EDisplayError when the renderer refuses it.
    [[nodiscard]] SDL_Texture* Texture(SDL_Renderer* renderer);
    // Publishes the form on the accessibility bus, when one runs, as a window of its own
    // would be (its screen origin taken as the origin in the caller's window); the bus is
    // then served and what changed announced in HandleEvent, and bus traffic wakes the
    // caller's SDL loop with an event of its own. False when no bus runs.
    bool PublishAccessible();

    // What the form asked of its window.
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    [[nodiscard]] bool IsClosed() const { return FClosed; }

    // TFormWindow
    void Invalidate() override { }
    void SetCaption(const std::string& /*caption*/) override { }
    void SetClientSize(int width, int height) override;
    void SetCursor(TCursor cursor) override { FCursor = cursor; }
    void Close() override { FClosed = true; }
    void FormDestroying() override;

private:
    struct TTextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };

    [[nodiscard]] TForm& LiveForm() const;
    [[nodiscard]] bool Contains(float x, float y) const;
    void PaintPending();
    bool Dispatch(const SDL_Event& event);

    TForm* FForm;
    TPointF FOrigin;
    float FPixelsPerCoordinate = 1;
    int FClientWidth = 0;
    int FClientHeight = 0;
    bool FPointerInside = false;
    TCursor FCursor = crDefault;
    bool FClosed = false;
    std::vector<TRect> FPendingTexture; // painted since the texture was last updated
    SDL_Renderer* FRenderer = nullptr; // the caller's; only compared
    std::unique_ptr<SDL_Texture, TTextureDeleter> FTexture;
    std::unique_ptr<TAccessibleForm> FAccessible;
    int FTextureWidth = 0;
    int FTextureHeight = 0;
};

} // namespace Lumento
