// SPDX-License-Identifier: MIT
#pragma once
// A window's picture through an SDL renderer: for video drivers that offer no window
// surface (Wayland), and for drawables larger than the window (high-density outputs).
#include <memory>
#include <vector>

#include "lumento/platform/graphics/TBitmapData.h"
#include "lumento/platform/rtl/Export.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;

namespace Lumento {

class LUMENTO_EXPORT TSdlTexturePresenter {
public:
    // Raises EDisplayError with SDL's reason when the window can have no renderer.
    explicit TSdlTexturePresenter(SDL_Window* window);
    ~TSdlTexturePresenter();
    TSdlTexturePresenter(const TSdlTexturePresenter&) = delete;
    TSdlTexturePresenter& operator=(const TSdlTexturePresenter&) = delete;

    // Copies the rectangles of `pixels` (opaque ARGB, one pixel to one drawable pixel)
    // into the held frame and shows the whole frame.
    void Present(const TBitmapData& pixels, const std::vector<SDL_Rect>& rects);
    // Shows the held frame again, as after an exposure.
    void Refresh();

private:
    struct TRendererDeleter {
        void operator()(SDL_Renderer* renderer) const;
    };
    struct TTextureDeleter {
        void operator()(SDL_Texture* texture) const;
    };

    void EnsureTexture(int width, int height);
    void ShowFrame();

    std::unique_ptr<SDL_Renderer, TRendererDeleter> FRenderer;
    std::unique_ptr<SDL_Texture, TTextureDeleter> FTexture;
    int FWidth = 0;
    int FHeight = 0;
};

} // namespace Lumento
