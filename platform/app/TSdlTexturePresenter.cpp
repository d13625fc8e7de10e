// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TSdlTexturePresenter.h"

#include <SDL.h>

#include <string>

#include "lumento/platform/app/EDisplayError.h"
#include "lumento/platform/app/SdlReason.h"

namespace Lumento {

// Shows a pixel buffer in a window by way of a streaming texture. Present fits the texture to the
// buffer's size, uploads the changed rectangles and draws the frame; Refresh draws again what the
// texture already holds. The texture keeps the whole picture between calls, which is why partial
// updates are enough.
void TSdlTexturePresenter::TRendererDeleter::operator()(SDL_Renderer* renderer) const
{
    SDL_DestroyRenderer(renderer);
}

void TSdlTexturePresenter::TTextureDeleter::operator()(SDL_Texture* texture) const
{
    SDL_DestroyTexture(texture);
}

TSdlTexturePresenter::TSdlTexturePresenter(SDL_Window* window)
{
    // SDL keeps an earlier error's text until it is cleared; a stale one could end up in the
    // message below.
    SDL_ClearError();
    // No vertical sync: a present must not hold up the message loop.
    FRenderer.reset(SDL_CreateRenderer(window, -1, 0));
    if (!FRenderer)
        throw EDisplayError("Cannot paint the window \"" + std::string(SDL_GetWindowTitle(window))
            + "\": no renderer can draw into it (" + SdlReason() + ").");
}

// Members are destroyed in reverse order, so the texture goes before the renderer that made it.
TSdlTexturePresenter::~TSdlTexturePresenter() = default;

void TSdlTexturePresenter::EnsureTexture(int width, int height)
{
    if (FTexture && width == FWidth && height == FHeight)
        return;
    // If creation fails, FTexture stays empty and the next Present tries again.
    FTexture.reset();
    SDL_ClearError();
    FTexture.reset(SDL_CreateTexture(
        FRenderer.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height));
    if (!FTexture)
        throw EDisplayError("Cannot paint the window: no " + std::to_string(width) + "x"
            + std::to_string(height) + " texture (" + SdlReason() + ").");
    // The pixels are opaque, so they are copied without blending.
    SDL_SetTextureBlendMode(FTexture.get(), SDL_BLENDMODE_NONE);
    FWidth = width;
    FHeight = height;
}

void TSdlTexturePresenter::Present(const TBitmapData& pixels, const std::vector<SDL_Rect>& rects)
{
    // Must be worked out before EnsureTexture, which updates the very fields compared here.
    const bool whole = !FTexture || pixels.Width != FWidth || pixels.Height != FHeight;
    EnsureTexture(pixels.Width, pixels.Height);
    // A new texture holds nothing yet, so it takes the whole back buffer.
    const SDL_Rect all { 0, 0, pixels.Width, pixels.Height };
    const std::vector<SDL_Rect> updated = whole ? std::vector<SDL_Rect> { all } : rects;
    for (const SDL_Rect& rect : updated) {
        const std::uint8_t* first = pixels.Data + static_cast<std::ptrdiff_t>(rect.y) * pixels.Pitch
            + static_cast<std::ptrdiff_t>(rect.x) * 4;
        if (SDL_UpdateTexture(FTexture.get(), &rect, first, pixels.Pitch) != 0)
            throw EDisplayError("Cannot paint the window: " + SdlReason());
    }
    ShowFrame();
}

void TSdlTexturePresenter::Refresh()
{
    // Before the first Present there is no frame to show.
    if (FTexture)
        ShowFrame();
}

void TSdlTexturePresenter::ShowFrame()
{
    // The renderer's buffers do not keep earlier frames, so every present draws it all.
    SDL_SetRenderDrawColor(FRenderer.get(), 0, 0, 0, 255);
    SDL_RenderClear(FRenderer.get());
    // Draws the frame at its own size from the top left; without a target rectangle SDL would
    // stretch it over the whole output.
    const SDL_Rect frame { 0, 0, FWidth, FHeight };
    if (SDL_RenderCopy(FRenderer.get(), FTexture.get(), nullptr, &frame) != 0)
        throw EDisplayError("Cannot paint the window: " + SdlReason());
    SDL_RenderPresent(FRenderer.get());
}

} // namespace Lumento
