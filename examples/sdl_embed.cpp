// SPDX-License-Identifier: MIT
// A program that owns its SDL2 window and loop (a game, say) and puts a few glossy
// buttons in a corner of it: every event goes to the embedded form first, and the form's
// texture is drawn over the program's own picture each frame.
//   sdl_embed             runs until the window is closed
//   sdl_embed --frames N  quits after N frames, clicking "Faster" on the way (for tests)
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

#include <lumento/Lumento.Web2Button.h>
#include <lumento/platform/app/TEmbeddedWindow.h>
#include <lumento/platform/ui/TForm.h>

using namespace Lumento;

namespace {

struct TSdl {
    TSdl()
    {
        if (SDL_Init(SDL_INIT_VIDEO) != 0)
            throw std::runtime_error(std::string("SDL_Init: ") + SDL_GetError());
    }
    ~TSdl() { SDL_Quit(); }
    TSdl(const TSdl&) = delete;
    TSdl& operator=(const TSdl&) = delete;
};

void Click(int x, int y)
{
    for (Uint32 type : { SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP }) {
        SDL_Event event {};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
        SDL_PushEvent(&event);
    }
}

} // namespace

int main(int argc, char** argv)
{
    const int frameLimit = argc == 3 && std::string(argv[1]) == "--frames" ? std::atoi(argv[2]) : -1;
    try {
        const TSdl sdl;
        SDL_Window* window = SDL_CreateWindow("A game with glossy buttons", SDL_WINDOWPOS_UNDEFINED,
            SDL_WINDOWPOS_UNDEFINED, 640, 400, SDL_WINDOW_SHOWN);
        if (window == nullptr)
            throw std::runtime_error(std::string("SDL_CreateWindow: ") + SDL_GetError());
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        if (renderer == nullptr)
            throw std::runtime_error(std::string("SDL_CreateRenderer: ") + SDL_GetError());

        int speed = 1;
        {
            // The form: transparent, so the game shows around the buttons.
            TForm form(nullptr);
            form.SetClientWidth(270);
            form.SetClientHeight(50);
            form.SetFill(0x00000000);
            auto* slower = new TWeb2Button(&form);
            slower->SetParent(&form);
            slower->SetBounds(8, 8, 121, 33);
            slower->SetText("Slower");
            slower->OnClick = [&speed](TObject*) { speed = speed > 1 ? speed - 1 : 1; };
            auto* faster = new TWeb2Button(&form);
            faster->SetParent(&form);
            faster->SetBounds(140, 8, 121, 33);
            faster->SetColor(0xFFE84C46);
            faster->SetText("Faster");
            faster->OnClick = [&speed](TObject*) { ++speed; };

            TEmbeddedWindow embedded(form, { 360, 340 }); // bottom right of the window
            if (frameLimit > 0)
                Click(360 + 200, 340 + 24);

            float x = 0;
            for (int frame = 0; frameLimit < 0 || frame < frameLimit; ++frame) {
                SDL_Event event;
                bool quit = false;
                while (SDL_PollEvent(&event) != 0) {
                    if (embedded.HandleEvent(event))
                        continue; // the buttons had it
                    quit = quit || event.type == SDL_QUIT;
                }
                if (quit)
                    break;
                // The game's own picture: a square crossing the window.
                x = x + static_cast<float>(speed) > 600 ? 0 : x + static_cast<float>(speed);
                SDL_SetRenderDrawColor(renderer, 20, 24, 32, 255);
                SDL_RenderClear(renderer);
                SDL_SetRenderDrawColor(renderer, 240, 200, 60, 255);
                const SDL_Rect square { static_cast<int>(x), 150, 40, 40 };
                SDL_RenderFillRect(renderer, &square);
                // The form on top, where it sits.
                const SDL_Rect where { 360, 340, 270, 50 };
                SDL_RenderCopy(renderer, embedded.Texture(renderer), nullptr, &where);
                SDL_RenderPresent(renderer);
                SDL_Delay(frameLimit > 0 ? 0 : 16);
            }
        }
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        std::printf("speed %d\n", speed);
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "sdl_embed: %s\n", error.what());
        return 1;
    }
}
