// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TSdlWindow.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "lumento/platform/app/EDisplayError.h"
#include "lumento/platform/app/SdlInput.h"
#include "lumento/platform/app/SdlReason.h"
#include "lumento/platform/app/TSdlTexturePresenter.h"
#include "lumento/platform/app/WindowScale.h"
#include "lumento/platform/graphics/TBitmap.h"

namespace Lumento {
namespace {

// Gives a form a real SDL window and carries traffic both ways between them. SDL events enter
// through HandleEvent and become the form's own dispatch calls, while requests to the window
// arrive through the overridden TFormWindow methods. Painting is deferred: Show, Invalidate and a
// size change only set FPaintPending, and PaintAndPresent later has the form paint its dirty
// region and shows those rectangles on the window surface or through a texture presenter, a choice
// made at the first paint and then kept. FScale and FPixelsPerCoordinate, both set in TakeScale,
// convert between units and SDL's window coordinates.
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

struct TSdlSurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

} // namespace

TSdlWindow::TSdlWindow(TForm& form)
    : FForm(form)
{
    // The scale can be asked only of an existing window, so this one starts at the client size in
    // units, at least 1 each way for an empty form.
    FWindow = SDL_CreateWindow(form.Caption().c_str(), SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
        std::max(form.ClientWidth(), 1), std::max(form.ClientHeight(), 1),
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    // A throw here skips the destructor, so nothing that needs undoing, such as attaching to the
    // form, may come before it.
    if (FWindow == nullptr)
        throw EDisplayError(
            std::string("Cannot create the window \"") + form.Caption() + "\": " + SdlReason());
    // Comes before the form gets the window: SetClientSize divides by FPixelsPerCoordinate, which
    // is 0 until the scale is taken.
    TakeScale();
    FForm.AttachWindow(this);
    // Placed for its size in units: centred again for its size in window coordinates.
    if (CoordinatesPerUnit() != 1)
        SDL_SetWindowPosition(FWindow, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

TSdlWindow::~TSdlWindow()
{
    if (FForm.Window() == this)
        FForm.AttachWindow(nullptr);
    FTexturePresenter.reset(); // a renderer goes before its window
    SDL_DestroyWindow(FWindow);
    for (const auto& [cursor, sdlCursor] : FCursors)
        SDL_FreeCursor(sdlCursor);
}

std::uint32_t TSdlWindow::WindowID() const
{
    return SDL_GetWindowID(FWindow);
}

TPointF TSdlWindow::ScreenOrigin() const
{
    // The result stays in SDL's window coordinates; it is not converted to units.
    int x = 0;
    int y = 0;
    SDL_GetWindowPosition(FWindow, &x, &y);
    return { static_cast<float>(x), static_cast<float>(y) };
}

void TSdlWindow::Show()
{
    // Close only hides the window, so clearing the flag is enough to let PaintAndPresent work
    // again.
    FClosed = false;
    FForm.Show();
    SDL_ShowWindow(FWindow);
    FPaintPending = true;
}

void TSdlWindow::TakeScale()
{
    const bool first = FPixelsPerCoordinate == 0;
    FPixelsPerCoordinate = PixelsPerWindowCoordinate(FWindow);
    const float scale = WindowScale(FWindow);
    // With an override of 2, going from density 1 to 2 takes CoordinatesPerUnit from 2 to 1: a
    // client width of 400 units shrinks from 800 coordinates to 400 and stays 800 pixels.
    if (!first && scale == FScale) {
        // The same scale over a new density (an override on another output): the
        // window's size in coordinates changes.
        SetClientSize(FForm.ClientWidth(), FForm.ClientHeight());
        return;
    }
    FScale = scale;
    FForm.SetDisplayScale(scale);
    if (std::getenv("LUMENTO_REPORT_SCALE") != nullptr) {
        std::fprintf(stderr, "lumento: display scale %g (%s)\n", static_cast<double>(scale),
            SDL_GetCurrentVideoDriver() != nullptr ? SDL_GetCurrentVideoDriver() : "no video driver");
        std::fflush(stderr);
    }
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
    // The fraction is cut off: 333 units at 1.25 coordinates each give 416.25, so 416. The
    // comparison below therefore has to use converted sizes.
    width = static_cast<int>(static_cast<float>(width) * CoordinatesPerUnit());
    height = static_cast<int>(static_cast<float>(height) * CoordinatesPerUnit());
    if (width > 0 && height > 0 && (width != currentWidth || height != currentHeight))
        SDL_SetWindowSize(FWindow, width, height);
}

void TSdlWindow::SetCursor(TCursor cursor)
{
    if (cursor == FCursor)
        return;
    // Recorded before the cursor is made, so one that SDL cannot make is not tried again until a
    // different one has been asked for.
    FCursor = cursor;
    if (cursor == crNone) {
        SDL_ShowCursor(SDL_DISABLE);
        return;
    }
    SDL_ShowCursor(SDL_ENABLE);
    // Each cursor is made at its first use and kept until the destructor, because SDL goes on
    // using the object it was given.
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
    // Set before the callback runs, so that a Close from inside OnClosed returns at once.
    FClosed = true;
    SDL_HideWindow(FWindow);
    if (OnClosed)
        OnClosed();
}

void TSdlWindow::HandleEvent(const SDL_Event& event)
{
    switch (event.type) {
    case SDL_QUIT:
        FForm.Close();
        return;
    case SDL_WINDOWEVENT:
        HandleWindowEvent(event);
        return;
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
        // Only a pointer event for which this returns true reaches the SetCursor below; keys leave
        // the cursor alone.
        if (!DispatchSdlPointer(FForm, event, {}, FPixelsPerCoordinate))
            return;
        break;
    case SDL_KEYDOWN:
        DispatchSdlKey(FForm, event);
        return;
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
        // A window moved to an output of another density gets a new drawable size.
        if (PixelsPerWindowCoordinate(FWindow) != FPixelsPerCoordinate)
            TakeScale();
        // The event's size is in window coordinates. At scale 1.5 and density 1, a width of 1200
        // becomes 800 units. TakeScale has to come first, as it may change the divisor.
        FForm.DispatchResize(static_cast<float>(event.window.data1) / CoordinatesPerUnit(),
            static_cast<float>(event.window.data2) / CoordinatesPerUnit());
        FPaintPending = true;
        break;
    // Before the first paint neither way of showing pixels has been chosen, and an expose does
    // nothing.
    case SDL_WINDOWEVENT_EXPOSED:
        // The window surface (or texture) keeps its pixels; the window system only lost its copy.
        if (FTexturePresenter)
            FTexturePresenter->Refresh();
        else if (FPresentsOnSurface && SDL_GetWindowSurface(FWindow) != nullptr)
            SDL_UpdateWindowSurface(FWindow);
        break;
    default:
        break;
    }
}

bool TSdlWindow::PaintAndPresent()
{
    if (!FPaintPending || FClosed)
        return false;
    // Cleared before painting, so that an Invalidate made while the form paints asks for another
    // round instead of being lost.
    FPaintPending = false;
    const std::vector<TRect> painted = FForm.PaintDirty();
    if (painted.empty())
        return false;
    TBitmap& backBuffer = FForm.BackBuffer();
    // Stays open to the end of the method, since the pixels are read straight from it while
    // presenting.
    TBitmapMapping mapping(backBuffer, TMapAccess::maRead);
    if (!mapping)
        return false;
    const TBitmapData& pixels = mapping.Data();
    SDL_Surface* surface = PresentationSurface();
    const int targetWidth = surface != nullptr ? surface->w : pixels.Width;
    const int targetHeight = surface != nullptr ? surface->h : pixels.Height;
    // The buffer and the surface can differ in size. With a buffer 800 wide and a surface 780
    // wide, a rectangle at 760 that is 40 wide is cut to 20.
    const SDL_Rect bounds { 0, 0, std::min(pixels.Width, targetWidth),
        std::min(pixels.Height, targetHeight) };
    std::vector<SDL_Rect> presented;
    presented.reserve(painted.size());
    for (const TRect& rect : painted) {
        const SDL_Rect area { rect.Left, rect.Top, rect.Width(), rect.Height() };
        SDL_Rect clipped;
        if (SDL_IntersectRect(&area, &bounds, &clipped) == SDL_TRUE)
            presented.push_back(clipped);
    }
    if (presented.empty())
        return false;
    // PresentationSurface returns nullptr only when the texture presenter exists, so no further
    // check is needed.
    if (surface == nullptr)
        FTexturePresenter->Present(pixels, presented);
    else
        PresentOnSurface(pixels, *surface, presented);
    return true;
}

SDL_Surface* TSdlWindow::PresentationSurface()
{
    if (FTexturePresenter)
        return nullptr;
    if (FPresentsOnSurface) {
        // Fetched anew for each paint, because SDL replaces the surface after a resize and a kept
        // pointer would dangle.
        SDL_Surface* surface = SDL_GetWindowSurface(FWindow);
        if (surface == nullptr)
            throw EDisplayError("Cannot paint the window \"" + FForm.Caption() + "\": " + SdlReason());
        return surface;
    }
    // The first paint finds out how this video driver shows pixels. Wayland's offers no
    // window surface (it fails without a reason), so a renderer takes its place.
    SDL_ClearError();
    SDL_Surface* surface = SDL_GetWindowSurface(FWindow);
    int pixelWidth = 0;
    int pixelHeight = 0;
    SDL_GetWindowSizeInPixels(FWindow, &pixelWidth, &pixelHeight);
    // A surface that does not match the drawable is refused too: a window of 800x600 coordinates
    // at density 2 needs 1600x1200 pixels.
    if (surface != nullptr && surface->w == pixelWidth && surface->h == pixelHeight) {
        FPresentsOnSurface = true;
        return surface;
    }
    FTexturePresenter = std::make_unique<TSdlTexturePresenter>(FWindow);
    return nullptr;
}

// The source surface wraps the bitmap's memory without copying it, so the caller's mapping must
// outlive this call; freeing the surface leaves the pixels alone.
void TSdlWindow::PresentOnSurface(
    const TBitmapData& pixels, SDL_Surface& target, const std::vector<SDL_Rect>& rects)
{
    // Cairo's ARGB32 is SDL's ARGB8888; the form paints opaque, so a plain copy suffices.
    const std::unique_ptr<SDL_Surface, TSdlSurfaceDeleter> source(SDL_CreateRGBSurfaceWithFormatFrom(
        pixels.Data, pixels.Width, pixels.Height, 32, pixels.Pitch, SDL_PIXELFORMAT_ARGB8888));
    if (!source)
        throw EDisplayError("Cannot paint the window: " + SdlReason());
    // A surface with an alpha channel blends by default, which would mix in what the window showed
    // before.
    SDL_SetSurfaceBlendMode(source.get(), SDL_BLENDMODE_NONE);
    for (const SDL_Rect& rect : rects) {
        // SDL_BlitSurface writes the clipped area back into its destination rectangle, so it gets
        // copies and the list stays intact for the update below.
        SDL_Rect area = rect;
        SDL_Rect destination = rect;
        SDL_BlitSurface(source.get(), &area, &target, &destination);
    }
    if (SDL_UpdateWindowSurfaceRects(FWindow, rects.data(), static_cast<int>(rects.size())) != 0)
        throw EDisplayError("Cannot paint the window \"" + FForm.Caption() + "\": " + SdlReason());
}

} // namespace Lumento
