// SPDX-License-Identifier: MIT
// The renderer path of the SDL window (the one Wayland takes), on SDL's headless driver
// with its software renderer, read back from the window after each present.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "lumento/platform/app/TSdlTexturePresenter.h"
#include "lumento/platform/app/TSdlVideo.h"

using namespace Lumento;

namespace {

// An opaque ARGB picture of one colour, with a pitch wider than its rows.
struct TPicture {
    // Each row has three extra pixels, so code that takes the width for the pitch shows a skewed
    // picture. A 64 by 48 picture holds 67 * 48 = 3216 pixels.
    TPicture(int width, int height, std::uint32_t color)
        : Width(width)
        , Height(height)
        , Pixels(static_cast<std::size_t>((width + 3) * height), color)
    {
    }
    // The rectangle must lie inside the picture. Rows are Width + 3 apart: point (8, 4) is element
    // 4 * 67 + 8 = 276.
    void Fill(const SDL_Rect& rect, std::uint32_t color)
    {
        for (int y = rect.y; y < rect.y + rect.h; ++y)
            for (int x = rect.x; x < rect.x + rect.w; ++x)
                Pixels[static_cast<std::size_t>(y * (Width + 3) + x)] = color;
    }
    // The result points into Pixels without copying, so it is valid only while the picture lives.
    [[nodiscard]] TBitmapData Data()
    {
        TBitmapData data;
        data.Data = reinterpret_cast<std::uint8_t*>(Pixels.data());
        // The pitch counts bytes, four per pixel: 67 * 4 = 268 for a width of 64.
        data.Pitch = (Width + 3) * 4;
        data.Width = Width;
        data.Height = Height;
        return data;
    }
    int Width;
    int Height;
    std::vector<std::uint32_t> Pixels;
};

class SdlTexturePresenterTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Both drivers are chosen before TSdlVideo is made, since SDL reads the variables when it
        // starts up.
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_RENDER_DRIVER", "software", 1);
        Video = std::make_unique<TSdlVideo>();
        Window = SDL_CreateWindow("presented", 0, 0, 64, 48, SDL_WINDOW_HIDDEN);
        ASSERT_NE(Window, nullptr) << SDL_GetError();
        Presenter = std::make_unique<TSdlTexturePresenter>(Window);
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: the presenter uses the window, and the window
        // needs SDL's video. The window may be null if its creation failed.
        Presenter.reset();
        if (Window != nullptr)
            SDL_DestroyWindow(Window);
        Video.reset();
        unsetenv("SDL_RENDER_DRIVER");
    }
    // The shown colour at a point, as 0xAARRGGBB.
    [[nodiscard]] std::uint32_t Shown(int x, int y) const
    {
        const SDL_Rect at { x, y, 1, 1 };
        std::uint32_t pixel = 0;
        // A failed read is recorded as a test failure and leaves the pixel at 0.
        EXPECT_EQ(SDL_RenderReadPixels(SDL_GetRenderer(Window), &at, SDL_PIXELFORMAT_ARGB8888, &pixel, 4), 0)
            << SDL_GetError();
        return pixel;
    }

    std::unique_ptr<TSdlVideo> Video;
    SDL_Window* Window = nullptr;
    std::unique_ptr<TSdlTexturePresenter> Presenter;
};

TEST_F(SdlTexturePresenterTest, UpdatesOnlyTheRectanglesGivenAndKeepsTheRestOfTheFrame)
{
    TPicture picture(64, 48, 0xFF204060);
    Presenter->Present(picture.Data(), { { 10, 10, 5, 5 } }); // a first frame takes everything
    EXPECT_EQ(Shown(0, 0), 0xFF204060u);
    EXPECT_EQ(Shown(63, 47), 0xFF204060u);

    picture.Fill({ 0, 0, 64, 48 }, 0xFFC03020);
    // The whole picture has changed in memory, but this rectangle names only columns 8 to 13 and
    // rows 4 to 6. So (13, 6) is its last pixel, while (14, 6) and (8, 7) are the first ones
    // beyond it.
    Presenter->Present(picture.Data(), { { 8, 4, 6, 3 } });
    EXPECT_EQ(Shown(8, 4), 0xFFC03020u);
    EXPECT_EQ(Shown(13, 6), 0xFFC03020u);
    EXPECT_EQ(Shown(14, 6), 0xFF204060u) << "outside the rectangle the last frame stays";
    EXPECT_EQ(Shown(8, 7), 0xFF204060u);

    // Refresh is given no picture, so it must show the frame already held, with its mix of old and
    // new colours.
    Presenter->Refresh();
    EXPECT_EQ(Shown(8, 4), 0xFFC03020u);
    EXPECT_EQ(Shown(0, 0), 0xFF204060u);
}

TEST_F(SdlTexturePresenterTest, ABackBufferOfANewSizeIsShownWhole)
{
    TPicture first(64, 48, 0xFF204060);
    Presenter->Present(first.Data(), { { 0, 0, 64, 48 } });
    SDL_SetWindowSize(Window, 80, 60);
    TPicture larger(80, 60, 0xFF30C020);
    // Only a 2 by 2 corner is named, yet the size differs from the last frame, so the centre and
    // the far corner must show the new picture too.
    Presenter->Present(larger.Data(), { { 0, 0, 2, 2 } });
    EXPECT_EQ(Shown(40, 30), 0xFF30C020u);
    EXPECT_EQ(Shown(79, 59), 0xFF30C020u);
}

} // namespace
