// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TApplication.h"

#include <SDL.h>

#include <optional>

#include "lumento/platform/app/EDisplayError.h"
#include "lumento/platform/app/ExceptionReport.h"
#include "lumento/platform/app/FormResources.h"
#include "lumento/platform/app/MessageBox.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/app/TAccessibleForm.h"
#include "lumento/platform/app/TSdlVideo.h"
#include "lumento/platform/app/TSdlVideoStart.h"
#include "lumento/platform/app/TSdlWindow.h"
#include "lumento/platform/graphics/TFontPreload.h"
#include "lumento/platform/layout/StoredTexts.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/ui/TFont.h"

namespace Lumento {

TApplication& TApplicationAccess::Instance()
{
    // Made on first use; freed with the other static objects after main, before the
    // leak report, which runs last.
    static const std::unique_ptr<TApplication> application = [] {
        InstallLastChanceHandler();
        return std::make_unique<TApplication>(nullptr);
    }();
    return *application;
}

TApplication::TApplication(TComponent* owner)
    : TComponent(owner)
    , Title(ModuleFileName())
{
}

TApplication::~TApplication()
{
    // The window detaches from its form before the forms (owned components) go.
    FAccessible.reset();
    FMainWindow.reset();
    FVideo.reset();
}

void TApplication::LoadForm(TForm& form)
{
    const std::string resource = FormResourceName(form.ClassName());
    if (const std::optional<std::string_view> layout = FindFormResource(resource)) {
        TFormReader().ReadInto(form, *layout, resource); // after-loading hooks, then OnCreate
        return;
    }
    // A form built in code has only its creation handler left to run.
    if (form.OnCreate)
        form.OnCreate(&form);
}

void TApplication::FormBuilt(TForm& form)
{
    if (FMainForm == nullptr)
        FMainForm = &form;
}

std::function<std::vector<TFormattedText>()> TApplication::PendingTexts() const
{
    std::vector<std::string_view> layouts;
    for (const TPendingForm& form : FPendingForms) {
        if (const std::optional<std::string_view> layout = FormResourceText(FormResourceName(form.ClassName)))
            layouts.push_back(*layout);
    }
    return [layouts = std::move(layouts)] {
        // The default face first: texts without a stored font use it, and a style's text
        // object is measured empty before it gets its caption.
        const TTextFormat defaultFont { DefaultFontFamily, DefaultFontSize, {} };
        std::vector<TFormattedText> texts { { "Lumento", defaultFont }, { "", defaultFont } };
        for (const std::string_view layout : layouts) {
            std::vector<TFormattedText> stored = StoredTexts(layout);
            texts.insert(
                texts.end(), std::make_move_iterator(stored.begin()), std::make_move_iterator(stored.end()));
        }
        return texts;
    };
}

void TApplication::BuildPendingForms()
{
    // A builder may record further forms; they are built in turn.
    for (std::size_t i = 0; i < FPendingForms.size(); ++i) {
        const TFormBuilder build = FPendingForms[i].Build;
        build(*this);
    }
    FPendingForms.clear();
}

void TApplication::Run()
{
    if (FVideo) {
        BuildPendingForms();
    } else {
        // SDL spends milliseconds connecting, mostly waiting: the forms are built
        // meanwhile once a display is known to answer. The font configuration, the faces
        // and the glyphs of the captions, which the first paint would otherwise wait
        // for, load on a thread of their own, made after the display has answered: the
        // font thread's first steps slow down whatever runs beside them.
        TSdlVideoStart video;
        std::optional<TFontPreload> fonts(std::in_place, PendingTexts());
        if (!video.StartedAside())
            FVideo = video.Take(); // no form is built before a display answered
        try {
            BuildPendingForms();
        } catch (...) {
            // An error no caller catches ends in the last-chance report before anything
            // unwinds, and the message box forks: no thread of ours may run by then (a
            // child forked beside a thread that holds a lock can wait on it for ever).
            fonts.reset();
            try {
                if (!FVideo)
                    FVideo = video.Take(); // the error report finds the video as it would have
            } catch (...) {
                // The error of building is the one reported.
            }
            throw;
        }
        if (!FVideo)
            FVideo = video.Take();
    }
    if (FMainForm == nullptr)
        return;

    FMainWindow = std::make_unique<TSdlWindow>(*FMainForm);
    FMainWindow->OnClosed = [this] { Terminate(); };
    FMainWindow->Show();
    PublishMainForm();
    PaintWindows();
    TTextLayout::DropPrepared(); // what the first frame did not show
    while (!FTerminated) {
        SDL_Event event;
        if (SDL_WaitEvent(&event) == 0)
            throw EDisplayError(std::string("The connection to the display was lost: ") + SDL_GetError());
        HandleMessage(event);
        ProcessMessages();
    }
    TAccessibility::SetWake(nullptr);
    FAccessible.reset();
}

void TApplication::PublishMainForm()
{
    FAccessible = TAccessibleForm::Publish(
        *FMainForm, [window = FMainWindow.get()] { return window->ScreenOrigin(); });
    if (FAccessible)
        TAccessibility::WakeWithSdlEvents();
}

void TApplication::ServeAccessibility()
{
    if (!FAccessible)
        return;
    try {
        FAccessible->Refresh();
        TAccessibility::ServePending();
    } catch (...) {
        HandleException(&FMainWindow->Form());
    }
    // A click from an assistive technology changes what is shown.
    PaintWindows();
}

void TApplication::ProcessMessages()
{
    TSdlVideoStart::AwaitStarts(); // code of a form being built may call this
    SDL_Event event;
    while (!FTerminated && SDL_PollEvent(&event) != 0)
        HandleMessage(event);
    if (!FTerminated)
        PaintWindows();
    if (!FTerminated)
        ServeAccessibility();
}

void TApplication::HandleMessage(const SDL_Event& event)
{
    if (!FMainWindow)
        return;
    const bool forWindow = event.type != SDL_WINDOWEVENT || event.window.windowID == FMainWindow->WindowID();
    if (!forWindow)
        return;
    try {
        FMainWindow->HandleEvent(event);
    } catch (...) {
        HandleException(&FMainWindow->Form());
    }
}

void TApplication::PaintWindows()
{
    if (!FMainWindow)
        return;
    try {
        if (FMainWindow->PaintAndPresent() && OnPresented)
            OnPresented();
    } catch (...) {
        HandleException(&FMainWindow->Form());
    }
}

void TApplication::HandleException(TObject* /*sender*/)
{
    try {
        ShowErrorMessage(Title, ExceptionMessage(std::current_exception()));
    } catch (...) {
        // Reporting must not end the loop.
    }
}

} // namespace Lumento
