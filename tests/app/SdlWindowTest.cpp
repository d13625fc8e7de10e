// SPDX-License-Identifier: MIT
// The SDL window back end as a translation layer: SDL events in, form dispatch out, and
// the form's dirty rectangles onto the window surface. Runs on SDL's headless driver.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lumento/platform/app/SdlInput.h"
#include "lumento/platform/app/TEmbeddedWindow.h"
#include "lumento/platform/app/TSdlVideo.h"
#include "lumento/platform/app/TSdlWindow.h"
#include "lumento/platform/app/WindowScale.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TRectangle.h"

using namespace Lumento;

namespace {

// Writes down what the form's dispatch delivers.
class TRecorder : public TRectangle {
public:
    using TRectangle::TRectangle;
    // Entries stand in the order of delivery, so comparing the whole list also checks the order
    // and that nothing extra arrived.
    std::vector<std::string> Log;

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override
    {
        TRectangle::MouseDown(button, shift, x, y);
        // A right button is named at the end, after the shift flags; a left one shows only through
        // the "left" flag.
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
        // Logged before the base call, because the key is passed by reference and the base may
        // change it.
        Log.push_back("dialog key " + std::to_string(key));
        TRectangle::DialogKey(key, shift);
    }

private:
    // Coordinates are cut to whole numbers, so tests compare plain integers. Of the shift state
    // only Shift and the left button are written, in that order, as in "down 11,6 shift left".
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
    // The order matters: the environment is set before SDL starts, and the form is sized and
    // filled before the window is made from it.
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // Clearing the variable keeps a scale set in the surrounding shell from changing the pixel
        // positions the tests expect.
        if (Scale.empty())
            unsetenv("LUMENTO_SCALE");
        else
            setenv("LUMENTO_SCALE", Scale.c_str(), 1);
        Video = std::make_unique<TSdlVideo>();
        Form = std::make_unique<TForm>(nullptr);
        Form->SetClientWidth(200);
        Form->SetClientHeight(100);
        Background = new TRectangle(Form.get());
        Background->SetParent(Form.get());
        // This alignment makes the background fill the form, so it follows each resize.
        Background->SetAlign(TAlignLayout::alContents);
        Background->Fill().SetColor(0xFF204060);
        Recorder = new TRecorder(Form.get());
        Recorder->SetParent(Form.get());
        // Added after the background, the recorder lies on top of it and covers units 20 to 80
        // across and 20 to 50 down.
        Recorder->SetBounds(20, 20, 60, 30);
        Recorder->Fill().SetColor(0xFFC03020);
        Window = std::make_unique<TSdlWindow>(*Form);
        Window->Show();
    }
    void TearDown() override
    {
        // The window refers to the form, so it goes first. The form then frees both rectangles,
        // which leaves Background and Recorder dangling until the next SetUp.
        Window.reset();
        Form.reset();
        // The modifier state is global to SDL, so a Shift left on by a failed test would reach the
        // next one.
        SDL_SetModState(KMOD_NONE);
        Video.reset();
        unsetenv("LUMENTO_SCALE");
    }

    // The tests pass such events straight to HandleEvent instead of SDL's queue. Fields not named
    // here stay zero; the mask tells which buttons are held during the move.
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
    // For a size change the two data fields carry the new width and height.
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
        // The surface is fetched on each call, because SDL invalidates it when the window is
        // resized.
        SDL_Surface* surface = SDL_GetWindowSurface(SDL_GetWindowFromID(Window->WindowID()));
        Uint8 r = 0, g = 0, b = 0;
        const auto* row = static_cast<const Uint8*>(surface->pixels) + y * surface->pitch;
        // SDL translates the pixel by the surface's own format, so the result does not depend on
        // the channel order. The read takes four bytes, so the surface must have 32-bit pixels.
        SDL_GetRGB(*reinterpret_cast<const Uint32*>(row + x * surface->format->BytesPerPixel),
            surface->format, &r, &g, &b);
        return (std::uint32_t { r } << 16) | (std::uint32_t { g } << 8) | b;
    }

    std::string Scale; // LUMENTO_SCALE for the window; none when empty
    std::unique_ptr<TSdlVideo> Video;
    std::unique_ptr<TForm> Form;
    TRectangle* Background = nullptr;
    TRecorder* Recorder = nullptr;
    std::unique_ptr<TSdlWindow> Window;
};

TEST(SdlKeys, MapToTheFormsKeyCodes)
{
    // Letters map to their capital's code: SDLK_a is 97, the form gets 65. Both Enter keys give
    // 13, and a key without a code, such as Caps Lock, gives 0.
    const std::vector<std::pair<SDL_Keycode, std::uint16_t>> cases = { { SDLK_RETURN, 13 },
        { SDLK_KP_ENTER, 13 }, { SDLK_ESCAPE, 27 }, { SDLK_TAB, 9 }, { SDLK_SPACE, 32 }, { SDLK_a, 'A' },
        { SDLK_z, 'Z' }, { SDLK_0, '0' }, { SDLK_9, '9' }, { SDLK_F1, 112 }, { SDLK_F12, 123 },
        { SDLK_LEFT, 37 }, { SDLK_DOWN, 40 }, { SDLK_CAPSLOCK, 0 } };
    for (const auto& [sym, code] : cases)
        EXPECT_EQ(KeyCodeOfSdlKey(sym), code) << SDL_GetKeyName(sym);
}

TEST_F(SdlWindowTest, PointerEventsReachTheControlInItsOwnCoordinates)
{
    // The recorder starts at (20, 20), so window point (30, 25) becomes its local (10, 5).
    Window->HandleEvent(Motion(30, 25));
    // Shift is read from SDL's modifier state and not from the mouse event, so it is set here and
    // cleared again before the release.
    SDL_SetModState(KMOD_LSHIFT);
    Window->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 31, 26));
    Window->HandleEvent(Motion(33, 27, SDL_BUTTON_LMASK));
    SDL_SetModState(KMOD_NONE);
    Window->HandleEvent(Button(SDL_MOUSEBUTTONUP, 33, 27));
    Window->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 33, 27, SDL_BUTTON_RIGHT));
    Window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_LEAVE));
    EXPECT_FALSE(Recorder->IsMouseOver());
    // The release still carries the left flag of the button being let go, while the later right
    // press does not.
    const std::vector<std::string> expected = { "enter", "move 10,5", "down 11,6 shift left",
        "move 13,7 shift left", "up 13,7 left", "down 13,7 right", "leave" };
    std::vector<std::string> seen;
    // Dialog key entries are left out, so that only pointer deliveries are compared.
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
    // A new fill colour alone must mark the control dirty; the test asks for no repaint.
    Recorder->Fill().SetColor(0xFF30C020);
    EXPECT_TRUE(Window->PaintAndPresent());
    EXPECT_EQ(ScreenPixel(40, 30), 0x30C020u);
}

TEST_F(SdlWindowTest, ResizingRealignsTheFormAndRepaintsIt)
{
    ASSERT_TRUE(Window->PaintAndPresent());
    // The event alone carries the new size; the SDL window itself is not resized. The aligned
    // background follows the form to 320, the recorder does not.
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
    // A close event and a quit event both ask to close, so the second finds the form closed and
    // must not call OnClosed again.
    Window->HandleEvent(quit);
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(Window->PaintAndPresent()) << "a closed window paints nothing";
}

// LUMENTO_SCALE=1.5 on a window system that reports no scale of its own.
class ScaledSdlWindowTest : public SdlWindowTest {
protected:
    // The scale is set in the constructor because SetUp, which runs after it, puts it in the
    // environment before the window is made.
    ScaledSdlWindowTest() { Scale = "1.5"; }
};

TEST_F(ScaledSdlWindowTest, TheWindowIsTheFormsUnitsTimesTheScaleInPixels)
{
    EXPECT_EQ(Window->Scale(), 1.5f);
    EXPECT_EQ(Form->DisplayScale(), 1.5f);
    int width = 0, height = 0;
    SDL_GetWindowSize(SDL_GetWindowFromID(Window->WindowID()), &width, &height);
    // The form's 200 by 100 units times 1.5 give 300 by 150 pixels.
    EXPECT_EQ(width, 300);
    EXPECT_EQ(height, 150);
    // Outlines are switched off so that the pixels at the control's edges show its fill or the
    // background and no line between them.
    Background->Stroke().SetKind(TBrushKind::bkNone);
    Recorder->Stroke().SetKind(TBrushKind::bkNone);
    ASSERT_TRUE(Window->PaintAndPresent());
    EXPECT_EQ(ScreenPixel(29, 29), 0x204060u);
    EXPECT_EQ(ScreenPixel(30, 30), 0xC03020u) << "the control's unit (20, 20) is device pixel (30, 30)";
    // The far corner at unit (80, 50) is device pixel (120, 75), so (119, 74) is the last pixel of
    // the control and (120, 75) the first of the background.
    EXPECT_EQ(ScreenPixel(119, 74), 0xC03020u);
    EXPECT_EQ(ScreenPixel(120, 75), 0x204060u);

    // A window resized by the user to pixels gives the form that size in units.
    Window->HandleEvent(WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 480, 240));
    // The way back divides: 480 / 1.5 = 320 and 240 / 1.5 = 160.
    EXPECT_EQ(Form->ClientWidth(), 320);
    EXPECT_EQ(Form->ClientHeight(), 160);
}

// The control spans units 20 to 80 across and 20 to 50 down: device pixels 30 to 119
// and 30 to 74. Its first and last pixel rows and columns hit it; the next ones do not.
TEST_F(ScaledSdlWindowTest, PointerPixelsMapToUnitsAtTheEdgesOfAControl)
{
    struct Case {
        int x, y;
        bool hits;
    };
    // A pixel hits by the unit at which it begins: 119 / 1.5 is about 79.3 and inside, 120 / 1.5
    // is exactly 80 and outside.
    for (const Case c : { Case { 30, 30, true }, Case { 119, 74, true }, Case { 75, 74, true },
             Case { 119, 50, true }, Case { 75, 75, false }, Case { 120, 50, false }, Case { 29, 50, false },
             Case { 75, 29, false } }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Window->HandleEvent(Motion(c.x, c.y));
        EXPECT_EQ(Recorder->IsMouseOver(), c.hits);
        // The move above was logged too, so the log is emptied to make the press the first entry.
        // On a miss the press goes elsewhere and no "down" comes first.
        Recorder->Log.clear();
        Window->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, c.x, c.y));
        Window->HandleEvent(Button(SDL_MOUSEBUTTONUP, c.x, c.y));
        EXPECT_EQ(!Recorder->Log.empty() && Recorder->Log.front().rfind("down", 0) == 0, c.hits);
    }
}

// At 1.25 the control's bottom edge, unit 50, falls inside device row 62: that row
// begins at unit 49.6 and hits; row 63 begins at 50.4 and does not.
class QuarterScaledSdlWindowTest : public SdlWindowTest {
protected:
    QuarterScaledSdlWindowTest() { Scale = "1.25"; }
};

TEST_F(QuarterScaledSdlWindowTest, TheRowAnEdgeFallsInBelongsToTheUnitItBeginsIn)
{
    struct Case {
        int x, y;
        bool hits;
    };
    // Across, the right edge falls exactly on a pixel: 80 * 1.25 = 100. So column 99, at unit
    // 79.2, hits and column 100 does not; on the left, column 24 begins at 19.2 and misses.
    for (const Case c :
        { Case { 25, 25, true }, Case { 99, 62, true }, Case { 60, 62, true }, Case { 60, 63, false },
            Case { 100, 40, false }, Case { 24, 40, false }, Case { 60, 24, false } }) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        Window->HandleEvent(Motion(c.x, c.y));
        EXPECT_EQ(Recorder->IsMouseOver(), c.hits);
    }
}

TEST(WindowScaleTest, TheOverrideAndXftDpiReadAsScales)
{
    struct Case {
        const char* text;
        std::optional<float> asOverride;
        std::optional<float> asDpi;
    };
    // Each text is read both ways. An override must be a whole number text from 0.5 to 8, with
    // blanks around it allowed, and is refused outside that range. A DPI is divided by 96, rounded
    // to a quarter and held within 0.5 to 8: 100 gives 1.04 and so 1, 2 gives 0.5, 10000 gives 8.
    // Zero, negative, non-finite and malformed texts give nothing either way.
    const Case cases[] = {
        { "96", std::nullopt, 1.0f },
        { "120", std::nullopt, 1.25f },
        { "144", std::nullopt, 1.5f },
        { "192", std::nullopt, 2.0f },
        { "100", std::nullopt, 1.0f }, // to the nearest quarter
        { "2", 2.0f, 0.5f },
        { " 1.5 ", 1.5f, 0.5f },
        { "1.25", 1.25f, 0.5f },
        { "0.5", 0.5f, 0.5f },
        { "8", 8.0f, 0.5f },
        { "9", std::nullopt, 0.5f },
        { "0.4", std::nullopt, 0.5f },
        { "10000", std::nullopt, 8.0f },
        { "0", std::nullopt, std::nullopt },
        { "-2", std::nullopt, std::nullopt },
        { "", std::nullopt, std::nullopt },
        { "2x", std::nullopt, std::nullopt },
        { "nan", std::nullopt, std::nullopt },
        { "inf", std::nullopt, std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ParseScaleOverride(c.text), c.asOverride);
        EXPECT_EQ(ScaleOfXftDpi(c.text), c.asDpi);
    }
}

// The same form inside a caller's SDL window, at (100, 50) of it, with no window of its own.
class EmbeddedWindowTest : public SdlWindowTest {
protected:
    void SetUp() override
    {
        SdlWindowTest::SetUp();
        // The base fixture has already shown the form in a window of its own, which is released
        // before the embedded one takes the form.
        Window.reset();
        Embedded = std::make_unique<TEmbeddedWindow>(*Form, TPointF { 100, 50 });
    }
    void TearDown() override
    {
        // The embedded window goes before the base class frees the form it was made for.
        Embedded.reset();
        SdlWindowTest::TearDown();
    }
    std::unique_ptr<TEmbeddedWindow> Embedded;
};

TEST_F(EmbeddedWindowTest, PointerEventsOverTheFormReachItAndOthersStayTheCallers)
{
    // The result tells the caller whether the form took the event. Both origins come off the
    // point: 130 - 100 - 20 = 10 and 75 - 50 - 20 = 5. The form covers columns 100 to 299, so 301
    // is outside.
    EXPECT_TRUE(Embedded->HandleEvent(Motion(130, 75)));
    EXPECT_FALSE(Embedded->HandleEvent(Motion(20, 20))) << "outside the form's area";
    EXPECT_FALSE(Embedded->HandleEvent(Motion(301, 75))) << "just right of it";
    // The first move outside ends the hover with one "leave"; the second adds nothing.
    EXPECT_EQ(Recorder->Log, (std::vector<std::string> { "enter", "move 10,5", "leave" }));
}

TEST_F(EmbeddedWindowTest, APressOnTheFormHoldsThePointerUntilReleased)
{
    int clicks = 0;
    Recorder->OnClick = [&clicks](TObject*) { ++clicks; };
    EXPECT_TRUE(Embedded->HandleEvent(Motion(130, 75)));
    EXPECT_TRUE(Embedded->HandleEvent(Button(SDL_MOUSEBUTTONDOWN, 130, 75)));
    EXPECT_TRUE(Embedded->HandleEvent(Motion(10, 10, SDL_BUTTON_LMASK))) << "captured outside the area";
    // The release belongs to the form as well, although it lies outside, and it ends the capture:
    // the next move out there is the caller's again.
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
    // Declared after the surface it draws on, the renderer is destroyed before it.
    const std::unique_ptr<SDL_Renderer, decltype(&SDL_DestroyRenderer)> renderer(
        SDL_CreateSoftwareRenderer(screen.get()), &SDL_DestroyRenderer);
    ASSERT_TRUE(screen && renderer) << SDL_GetError();
    const auto pixelAt = [&](int x, int y) {
        // SDL may hold drawing commands back, so they are presented before the surface's memory is
        // read. The alpha byte is masked off afterwards.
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
    // The caller may keep the pointer, but has to call Texture again to bring changes in, and then
    // copy the texture to the target once more.
    EXPECT_EQ(Embedded->Texture(renderer.get()), texture) << "updated in place";
    ASSERT_EQ(SDL_RenderCopy(renderer.get(), texture, nullptr, &where), 0);
    EXPECT_EQ(pixelAt(140, 80), 0x30C020u);
    EXPECT_EQ(Embedded->Pixels().Width(), 200);
}

// At scale 2 the form's pixels double; the caller's events are device pixels on X11 and
// units on a high-density Wayland output (two pixels per coordinate).
TEST_F(EmbeddedWindowTest, AtADisplayScaleItPaintsDevicePixelsAndMapsTheCallersCoordinates)
{
    // The form's corner stays at (100, 50) in the caller's coordinates in both rows. With one
    // pixel per coordinate, (160 - 100) / 2 = 30 units, local 10, and the right edge is 100 + 400
    // = 500. With two, (130 - 100) * 2 / 2 is again 30, and the edge is 100 + 400 / 2 = 300.
    const struct {
        float PixelsPerCoordinate;
        int InsideX, InsideY; // the control's local point (10, 5)
        int RightEdge; // first coordinate right of the form
    } cases[] = {
        { 1, 160, 100, 500 },
        { 2, 130, 75, 300 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.PixelsPerCoordinate);
        // The round before ended with the pointer off the control, so each round starts with a
        // fresh "enter" once the log is emptied.
        Recorder->Log.clear();
        Embedded->SetDisplayScale(2, c.PixelsPerCoordinate);
        EXPECT_EQ(Embedded->Pixels().Width(), 400);
        EXPECT_EQ(Embedded->Pixels().Height(), 200);
        EXPECT_TRUE(Embedded->HandleEvent(Motion(c.InsideX, c.InsideY)));
        EXPECT_TRUE(Embedded->HandleEvent(Motion(c.RightEdge - 1, c.InsideY))) << "the form's last column";
        EXPECT_FALSE(Embedded->HandleEvent(Motion(c.RightEdge, c.InsideY))) << "just right of it";
        ASSERT_GE(Recorder->Log.size(), 2u);
        EXPECT_EQ(Recorder->Log[0], "enter");
        EXPECT_EQ(Recorder->Log[1], "move 10,5");
    }
    // A scale of zero, zero pixels per coordinate and a null argument are each refused with an
    // exception.
    EXPECT_THROW(Embedded->SetDisplayScale(0), EInvalidOperation);
    EXPECT_THROW(Embedded->SetDisplayScale(2, 0), EInvalidOperation);
    EXPECT_THROW(Embedded->TakeScaleOf(nullptr), EInvalidOperation);
}

TEST_F(EmbeddedWindowTest, OutlivingItsFormIsSafe)
{
    // The embedded window must notice that its form was destroyed: it then reports a null form and
    // leaves even a point inside the old area to the caller.
    Form.reset();
    EXPECT_EQ(Embedded->Form(), nullptr);
    EXPECT_FALSE(Embedded->HandleEvent(Motion(130, 75)));
}

} // namespace
