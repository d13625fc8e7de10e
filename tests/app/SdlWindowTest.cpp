// SPDX-License-Identifier: MIT
// The SDL window back end as a translation layer: SDL events in, form dispatch out, and
// the form's dirty rectangles onto the window surface. Runs on SDL's headless driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "lumento/platform/app/TEmbeddedWindow.h"
#include "lumento/platform/app/TSdlVideo.h"
#include "lumento/platform/app/TSdlWindow.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/ui/TRectangle.h"

using namespace Lumento;

namespace {

// Writes down what the form's dispatch delivers.
class TRecorder : public TRectangle {
public:
    using TRectangle::TRectangle;
    std::vector<std::string> Log;

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override
    {
        TRectangle::MouseDown(button, shift, x, y);
        Log.push_back(Describe("down", shift, x, y) + (button == TMouseButton::mbRight ? " right" : ""));
    }
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override
    {
        TRectangle::MouseUp(button, shift, x, y);
        Log.push_back(Describe("up", shift, x, y));
    }
    void MouseMove(TShiftState shift, float x, float y) override
    {
        TRectangle::MouseMove(shift, x, y);
        Log.push_back(Describe("move", shift, x, y));
    }
    void DoMouseEnter() override
    {
        TRectangle::DoMouseEnter();
        Log.push_back("enter");
    }
    void DoMouseLeave() override
    {
        TRectangle::DoMouseLeave();
        Log.push_back("leave");
    }
    void DialogKey(std::uint16_t& key, TShiftState shift) override
    {
        Log.push_back("dialog key " + std::to_string(key));
        TRectangle::DialogKey(key, shift);
    }

private:
    static std::string Describe(const char* what, TShiftState shift, float x, float y)
    {
        std::string text = std::string(what) + " " + std::to_string(static_cast<int>(x)) + ","
            + std::to_string(static_cast<int>(y));
        if (shift.Contains(TShiftStateFlag::ssShift))
            text += " shift";
        if (shift.Contains(TShiftStateFlag::ssLeft))
            text += " left";
        return text;
    }
};

class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Video = std::make_unique<TSdlVideo>();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(200);
        Form->SetClientHeight(100);
        Background = new TRectangle(Form.get());
        Background->SetParent(Form.get());
        Background->SetAlign(TAlignLayout::alContents);
        Background->Fill().SetColor(0xFF204060);
        Recorder = new TRecorder(Form.get());
        Recorder->SetParent(Form.get());
        Recorder->SetBounds(20, 20, 60, 30);
        Recorder->Fill().SetColor(0xFFC03020);
        Window = std::make_unique<TSdlWindow>(*Form);
        Window->Show();
    }
    void TearDown() override
    {
        Window.reset();
        Form.reset();
        SDL_SetModState(KMOD_NONE);
        Video.reset();
    }

    static SDL_Event Motion(int x, int y, Uint32 buttons = 0)
    {
        SDL_Event event {};
        event.type = SDL_MOUSEMOTION;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.state = buttons;
        return event;
    }
    static SDL_Event Button(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event event {};
        event.type = type;
        event.button.button = button;
        event.button.x = x;
        event.button.y = y;
        return event;
    }
    static SDL_Event WindowEvent(Uint8 kind, int data1 = 0, int data2 = 0)
    {
        SDL_Event event {};
        event.type = SDL_WINDOWEVENT;
        event.window.event = kind;
        event.window.data1 = data1;
        event.window.data2 = data2;
        return event;
    }
    static SDL_Event Key(SDL_Keycode sym)
    {
        SDL_Event event {};
        event.type = SDL_KEYDOWN;
        event.key.keysym.sym = sym;
        return event;
    }
    // The window surface's colour at a point, as 0xRRGGBB.
    std::uint32_t ScreenPixel(int x, int y) const
    {
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(Window->WindowID()));
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * surface->format->BytesPerPixel),
            surface->format, &r, &g, &b);
        return (std::uint32_t { r } << 16) | (std::uint32_t { g } << 8) | b;
    }

    std::unique_ptr<TSdlVideo> Video;
    std::unique_ptr<TForm> Form;
    TRectangle* Background = nullptr;
    TRecorder* Recorder = nullptr;
    std::unique_ptr<TSdlWindow> Window;
};

TEST(SdlKeys, MapToTheFormsKeyCodes)
{
    const std::vector<std::pair<SDL_Keycode, std::uint16_t>> cases = { { SDLK_RETURN, 13 },
        { SDLK_KP_ENTER, 13 }, { SDLK_ESCAPE, 27 }, { SDLK_TAB, 9 }, { SDLK_SPACE, 32 }, { SDLK_a, 'A' },
        { SDLK_z, 'Z' }, { SDLK_0, '0' }, { SDLK_9, '9' }, { SDLK_F1, 112 }, { SDLK_F12, 123 },
        { SDLK_LEFT, 37 }, { SDLK_DOWN, 40 }, { SDLK_CAPSLOCK, 0 } };
    for (const auto& [sym, code] : cases)
        EXPECT_EQ(KeyCodeOfSdlKey(sym), code) << SDL_GetKeyName(sym);
}

TEST_F(SdlWindowTest, PointerEventsReachTheControlInItsOwnCoordinates)
{
    Window->HandleEvent(Motion(30, 25));
    SDL_SetModState(KMOD_LSHIFT);
    Window->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 31, 26));
    Window->HandleEvent(Motion(33, 27, SDL_BUTTON_LMASK));
    SDL_SetModState(KMOD_NONE);
    Window->HandleEvent(Button(SDL_MOUSEBUTTONUP, 33, 27));
    Window->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 33, 27, SDL_BUTTON_RIGHT));
    Window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_LEAVE));
    EXPECT_FALSE(Recorder->IsMouseOver());
    const std::vector<std::string> expected = { "enter", "move 10,5", "down 11,6 shift left",
        "move 13,7 shift left", "up 13,7 left", "down 13,7 right", "leave" };
    std::vector<std::string> seen;
    for (const std::string& entry : Recorder->Log)
        if (entry.rfind("dialog", 0) != 0)
            seen.push_back(entry);
    EXPECT_EQ(seen, expected);
}

TEST_F(SdlWindowTest, EnterAndEscapeAreOfferedAsDialogKeys)
{
    Window->HandleEvent(Key(SDLK_RETURN));
    Window->HandleEvent(Key(SDLK_ESCAPE));
    EXPECT_EQ(Recorder->Log, (std::vector<std::string> { "dialog key 13", "dialog key 27" }));
}

TEST_F(SdlWindowTest, PresentsOnlyWhatIsDirtyAndShowsTheBackBuffer)
{
    EXPECT_TRUE(Window->PaintAndPresent()); // the first frame
    EXPECT_EQ(ScreenPixel(5, 5), 0x204060u);
    EXPECT_EQ(ScreenPixel(40, 30), 0xC03020u);
    EXPECT_FALSE(Window->PaintAndPresent()) << "nothing became dirty";
    Recorder->Fill().SetColor(0xFF30C020);
    EXPECT_TRUE(Window->PaintAndPresent());
    EXPECT_EQ(ScreenPixel(40, 30), 0x30C020u);
}

TEST_F(SdlWindowTest, ResizingRealignsTheFormAndRepaintsIt)
{
    ASSERT_TRUE(Window->PaintAndPresent());
    Window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 320, 180));
    EXPECT_EQ(Form->ClientWidth(), 320);
    EXPECT_EQ(Form->ClientHeight(), 180);
    EXPECT_EQ(Background->Width(), 320);
    EXPECT_EQ(Recorder->Position().X(), 20) << "controls keep their place";
}

TEST_F(SdlWindowTest, ClosingTheWindowClosesTheFormOnce)
{
    int closed = 0;
    Window->OnClosed = [&closed] { ++closed; };
    Window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    Window->HandleEvent(quit);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Window->PaintAndPresent()) << "a closed window paints nothing";
}

// The same form inside a caller's SDL window, at (100, 50) of it, with no window of its own.
class EmbeddedWindowTest : public SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        Window.reset();
        Embedded = std::make_unique<TEmbeddedWindow>(*Form, TPointF { 100, 50 });
    }
    void TearDown() override
    {
        Embedded.reset();
        SdlWindowTest::TearDown();
    }
    std::unique_ptr<TEmbeddedWindow> Embedded;
};

TEST_F(EmbeddedWindowTest, PointerEventsOverTheFormReachItAndOthersStayTheCallers)
{
    EXPECT_TRUE(Embedded->HandleEvent(Motion(130, 75)));
    EXPECT_FALSE(Embedded->HandleEvent(Motion(20, 20))) << "outside the form's area";
    EXPECT_FALSE(Embedded->HandleEvent(Motion(301, 75))) << "just right of it";
    EXPECT_EQ(Recorder->Log, (std::vector<std::string> { "enter", "move 10,5", "leave" }));
}

TEST_F(EmbeddedWindowTest, APressOnTheFormHoldsThePointerUntilReleased)
{
    int clicks = 0;
    Recorder->OnClick = [&clicks](TObject*) { ++clicks; };
    EXPECT_TRUE(Embedded->HandleEvent(Motion(130, 75)));
    EXPECT_TRUE(Embedded->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 130, 75)));
    EXPECT_TRUE(Embedded->HandleEvent(Motion(10, 10, SDL_BUTTON_LMASK))) << "captured outside the area";
    EXPECT_TRUE(Embedded->HandleEvent(Button(SDL_MOUSEBUTTONUP, 10, 10)));
    EXPECT_EQ(clicks, 0) << "released away from the control";
    EXPECT_FALSE(Embedded->HandleEvent(Motion(10, 12)));
    EXPECT_TRUE(Embedded->HandleEvent(Motion(130, 75)));
    EXPECT_TRUE(Embedded->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 130, 75)));
    EXPECT_TRUE(Embedded->HandleEvent(Button(SDL_MOUSEBUTTONUP, 130, 75)));
    EXPECT_EQ(clicks, 1);
}

TEST_F(EmbeddedWindowTest, TheTextureShowsTheFormAndFollowsItsChanges)
{
    const std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)> screen(
        SDL_CreateRGBSurfaceWithFormat(0, 320, 200, 32, SDL_PIXELFORMAT_ARGB8888), &SDL_FreeSurface);
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(screen.get()), &SDL_DestroyRenderer);
    ASSERT_TRUE(screen && renderer) << SDL_GetError();
    const auto pixelAt = [&](int x, int y) {
        SDL_RenderPresent(renderer.get());
        const auto* row = static_cast<const Uint8*>(screen->pixels) + y * screen->pitch;
        return reinterpret_cast<const Uint32*>(row)[x] & 0xFFFFFFu;
    };
    const SDL_Rect where { 100, 50, 200, 100 };
    SDL_Texture* texture = Embedded->Texture(renderer.get());
    ASSERT_NE(texture, nullptr);
    ASSERT_EQ(SDL_RenderCopy(renderer.get(), texture, nullptr, &where), 0);
    EXPECT_EQ(pixelAt(140, 80), 0xC03020u) << "the control";
    EXPECT_EQ(pixelAt(105, 55), 0x204060u) << "the form's background";
    EXPECT_EQ(pixelAt(50, 20), 0u) << "the caller's own part of the window";

    Recorder->Fill().SetColor(0xFF30C020);
    EXPECT_EQ(Embedded->Texture(renderer.get()), texture) << "updated in place";
    ASSERT_EQ(SDL_RenderCopy(renderer.get(), texture, nullptr, &where), 0);
    EXPECT_EQ(pixelAt(140, 80), 0x30C020u);
    EXPECT_EQ(Embedded->Pixels().Width(), 200);
}

TEST_F(EmbeddedWindowTest, OutlivingItsFormIsSafe)
{
    Form.reset();
    EXPECT_EQ(Embedded->Form(), nullptr);
    EXPECT_FALSE(Embedded->HandleEvent(Motion(130, 75)));
}

} // namespace
