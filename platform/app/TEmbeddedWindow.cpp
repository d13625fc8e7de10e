// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TEmbeddedWindow.h"

#include <SDL.h>

#include <string>

#include "lumento/platform/app/EDisplayError.h"
#include "lumento/platform/app/SdlInput.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TAccessibleForm.h"
#include "lumento/platform/app/WindowScale.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"

namespace Lumento {

// Runs a form inside a window and event loop that belong to the caller. HandleEvent routes SDL
// events to the form, using the origin and the pixel ratio to place them; Pixels and Texture paint
// what became dirty and hand out the result. Painted rectangles gather in FPendingTexture until
// Texture uploads them, so a call to Pixels in between costs the texture no update. The form may
// go first: FormDestroying then clears FForm, HandleEvent returns false and calls that need the
// form raise EInvalidOperation.
void TEmbeddedWindow::TTextureDeleter::operator()(SDL_Texture* texture) const
{
    SDL_DestroyTexture(texture);
}

TEmbeddedWindow::TEmbeddedWindow(TForm& form, TPointF origin)
    : FForm(&form)
    , FOrigin(origin)
{
    form.AttachWindow(this);
    form.Show();
}

TEmbeddedWindow::~TEmbeddedWindow()
{
    // Ends the publication while the form is still attached; its origin callback also holds this
    // object.
    FAccessible.reset();
    // The form may have been given another window since, and that attachment must stay.
    if (FForm != nullptr && FForm->Window() == this)
        FForm->AttachWindow(nullptr);
}

TForm& TEmbeddedWindow::LiveForm() const
{
    if (FForm == nullptr)
        throw EInvalidOperation("The embedded window's form has been destroyed");
    return *FForm;
}

void TEmbeddedWindow::SetClientSize(int width, int height)
{
    FClientWidth = width;
    FClientHeight = height;
}

void TEmbeddedWindow::SetDisplayScale(float scale, float pixelsPerCoordinate)
{
    // Written as a negated range so that NaN, which fails both comparisons, is refused too. Both
    // arguments are checked before either is stored.
    if (!(scale >= MinWindowScale && scale <= MaxWindowScale))
        throw EInvalidOperation("An embedded form's display scale must lie between "
            + std::to_string(MinWindowScale) + " and " + std::to_string(MaxWindowScale));
    if (!(pixelsPerCoordinate > 0 && pixelsPerCoordinate <= MaxWindowScale))
        throw EInvalidOperation(
            "An embedded form's device pixels per window coordinate must be above 0 and at most "
            + std::to_string(MaxWindowScale));
    FPixelsPerCoordinate = pixelsPerCoordinate;
    LiveForm().SetDisplayScale(scale);
}

void TEmbeddedWindow::TakeScaleOf(SDL_Window* window)
{
    if (window == nullptr)
        throw EInvalidOperation("TakeScaleOf needs the caller's SDL window");
    SetDisplayScale(WindowScale(window), PixelsPerWindowCoordinate(window));
}

// Needs a live form, which Dispatch makes sure of. With a client width of 200, a scale of 1.5 and
// a ratio of 1, the area is 300 coordinates wide: from an origin of 10 it takes x from 10 up to
// but not including 310.
bool TEmbeddedWindow::Contains(float x, float y) const
{
    // The client size is in units; the area it covers, in the caller's coordinates.
    const float coordinatesPerUnit = FForm->DisplayScale() / FPixelsPerCoordinate;
    return x >= FOrigin.X && y >= FOrigin.Y
        && x < FOrigin.X + static_cast<float>(FClientWidth) * coordinatesPerUnit
        && y < FOrigin.Y + static_cast<float>(FClientHeight) * coordinatesPerUnit;
}

void TEmbeddedWindow::FormDestroying()
{
    FForm = nullptr;
    if (FAccessible)
        FAccessible->FormDestroying();
}

bool TEmbeddedWindow::PublishAccessible()
{
    if (!FAccessible) {
        // The origin is read through a callback, so a later SetOrigin needs no new publication.
        // When Publish yields nothing, FAccessible stays empty and the next call tries again.
        FAccessible = TAccessibleForm::Publish(LiveForm(), [this] { return FOrigin; });
        if (FAccessible)
            TAccessibility::WakeWithSdlEvents();
    }
    return FAccessible != nullptr;
}

bool TEmbeddedWindow::HandleEvent(const SDL_Event& event)
{
    if (FAccessible)
        TAccessibility::ServePending();
    const bool taken = Dispatch(event);
    // Handling the event may have destroyed the form, so FForm is tested again.
    if (FAccessible && FForm != nullptr)
        FAccessible->Refresh();
    return taken;
}

bool TEmbeddedWindow::Dispatch(const SDL_Event& event)
{
    if (FForm == nullptr)
        return false;
    switch (event.type) {
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        const bool motion = event.type == SDL_MOUSEMOTION;
        const auto x = static_cast<float>(motion ? event.motion.x : event.button.x);
        const auto y = static_cast<float>(motion ? event.motion.y : event.button.y);
        const bool inside = Contains(x, y);
        // A press keeps the form's capture outside its area, as in a window of its own.
        if (!inside && FForm->Captured() == nullptr) {
            // The flag makes the form hear of a departure once, not at every motion outside its
            // area.
            if (FPointerInside)
                FForm->DispatchMouseLeave();
            FPointerInside = false;
            return false;
        }
        FPointerInside = inside;
        return DispatchSdlPointer(*FForm, event, FOrigin, FPixelsPerCoordinate);
    }
    case SDL_WINDOWEVENT:
        // The pointer can leave the caller's window straight from the form, with no motion event
        // outside the form's area to tell of it.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && FPointerInside) {
            FPointerInside = false;
            FForm->DispatchMouseLeave();
        }
        return false;
    case SDL_KEYDOWN:
        DispatchSdlKey(*FForm, event);
        return false;
    default:
        return false;
    }
}

void TEmbeddedWindow::PaintPending()
{
    const std::vector<TRect> painted = LiveForm().PaintDirty();
    FPendingTexture.insert(FPendingTexture.end(), painted.begin(), painted.end());
}

const TBitmap& TEmbeddedWindow::Pixels()
{
    // Raises when the form is gone, so FForm can be used below.
    PaintPending();
    return FForm->BackBuffer();
}

SDL_Texture* TEmbeddedWindow::Texture(SDL_Renderer* renderer)
{
    PaintPending();
    TBitmap& pixels = FForm->BackBuffer();
    const int width = pixels.Width();
    const int height = pixels.Height();
    if (width <= 0 || height <= 0)
        return nullptr;
    // A texture belongs to the renderer that created it and has a fixed size, so a change of
    // either calls for a new one.
    const bool whole
        = !FTexture || renderer != FRenderer || width != FTextureWidth || height != FTextureHeight;
    if (whole) {
        FTexture.reset(SDL_CreateTexture(
            renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
        if (!FTexture)
            throw EDisplayError(
                std::string("The renderer refused a texture for the form: ") + SDL_GetError());
        FRenderer = renderer;
        FTextureWidth = width;
        FTextureHeight = height;
        // The pixels are premultiplied: the source counts once, the destination by 1 - alpha.
        SDL_SetTextureBlendMode(FTexture.get(),
            SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                SDL_BLENDOPERATION_ADD));
        // Replaces the gathered rectangles, since a new texture has none of the earlier pixels.
        FPendingTexture.assign(1, TRect { 0, 0, width, height });
    }
    TBitmapMapping map(pixels, TMapAccess::maRead);
    // Without a mapping nothing is uploaded, and the rectangles stay listed for the next call.
    if (!map)
        return FTexture.get();
    const TBitmapData& data = map.Data();
    for (const TRect& r : FPendingTexture) {
        if (r.IsEmpty())
            continue;
        const SDL_Rect rect { r.Left, r.Top, r.Width(), r.Height() };
        // Rows are Pitch bytes apart and a pixel takes 4: with a pitch of 1200, the rectangle at
        // (10, 2) starts at byte 2 * 1200 + 10 * 4 = 2440.
        const std::uint8_t* first = data.Data + static_cast<std::ptrdiff_t>(rect.y) * data.Pitch
            + static_cast<std::ptrdiff_t>(rect.x) * 4;
        if (SDL_UpdateTexture(FTexture.get(), &rect, first, data.Pitch) != 0)
            throw EDisplayError(std::string("The form's texture could not be updated: ") + SDL_GetError());
    }
    // Reached only after the uploads succeed; an exception above keeps the list, so the next call
    // repeats them.
    FPendingTexture.clear();
    return FTexture.get();
}

} // namespace Lumento
