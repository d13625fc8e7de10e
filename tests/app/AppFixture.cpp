// SPDX-License-Identifier: MIT
// A program run by the application tests, one behaviour per mode:
//   leak           switches the leak report on and leaves objects alive
//   run            shows a form, clicks a control whose OnClick raises, then quits
//   startup-error  a form whose OnCreate raises (a picture file that is missing)
#include <SDL.h>

#include <cstdio>
#include <string>

#include "lumento/platform/app/LeakReport.h"
#include "lumento/platform/app/TApplication.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TRectangle.h"

using namespace Lumento;

namespace {

class TProbeForm : public TForm {
public:
    explicit TProbeForm(TComponent* owner);
    TRectangle* Failing = nullptr;
};

TProbeForm* ProbeForm = nullptr;

TProbeForm::TProbeForm(TComponent* owner)
    : TForm(owner)
{
    std::printf("form variable %s in the constructor\n", ProbeForm == this ? "set" : "not set");
    SetCaption("Fixture");
    SetClientWidth(200);
    SetClientHeight(120);
    Failing = new TRectangle(this);
    Failing->SetParent(this);
    Failing->SetBounds(20, 20, 60, 40);
    Failing->OnClick = [](TObject*) { throw EInvalidOperation("The failing control was clicked."); };
}

class TFailingForm : public TForm {
public:
    explicit TFailingForm(TComponent* owner)
        : TForm(owner)
    {
        OnCreate = [](TObject*) {
            TBitmap picture;
            picture.LoadFromFile("missing-picture.jpg");
        };
    }
};

TFailingForm* FailingForm = nullptr;

// Runs during the normal shutdown, after main.
struct TShutdownWitness {
    ~TShutdownWitness()
    {
        std::printf("shutdown ran; form variable %s\n", FailingForm == nullptr ? "null" : "still set");
        std::fflush(stdout);
    }
} ShutdownWitness;

void PushMouseButton(Uint32 type, int x, int y)
{
    SDL_Event event {};
    event.type = type;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = x;
    event.button.y = y;
    SDL_PushEvent(&event);
}

void ClickFailingControlThenQuit()
{
    static bool pushed = false;
    if (pushed)
        return;
    pushed = true;
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 40, 30);
    PushMouseButton(SDL_MOUSEBUTTONUP, 40, 30);
    SDL_Event quit {};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    ReportMemoryLeaksOnShutdown = true;
    Application->Initialize();
    if (mode == "leak") {
        static TBitmap* kept[] = { new TBitmap(4, 4), new TBitmap(2, 2) }; // never freed, on purpose
        static TComponent* orphan = new TComponent(nullptr);
        (void)kept;
        (void)orphan;
        return 0;
    }
    if (mode == "run") {
        Application->OnPresented = ClickFailingControlThenQuit;
        Application->CreateForm(ProbeForm);
        Application->Run();
        std::printf("run returned\n");
        return 0;
    }
    if (mode == "startup-error") {
        Application->CreateForm(FailingForm);
        Application->Run();
        std::printf("run returned\n");
        return 0;
    }
    std::fprintf(stderr, "usage: %s leak|run|startup-error\n", argv[0]);
    return 2;
}
