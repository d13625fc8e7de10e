// SPDX-License-Identifier: MIT
#pragma once
// The application: builds the forms a program asks for, shows the main form in a real
// window and runs the message loop until the main form is closed.
#include <functional>
#include <memory>
#include <new>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "lumento/platform/graphics/TTextLayout.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"
#include "lumento/platform/ui/TComponent.h"
#include "lumento/platform/ui/TForm.h"

union SDL_Event;

namespace Lumento {

class TAccessibleForm;
class TSdlVideo;
class TSdlWindow;

class LUMENTO_EXPORT TApplication : public TComponent {
public:
    explicit TApplication(TComponent* owner);
    ~TApplication() override;

    // The platform's start-up hook; nothing needs doing on this system.
    void Initialize() { }

    // Records that Run should build a form of this class, owned by the application,
    // with `reference` pointing at it from before its constructor runs until it is
    // destroyed (set back to nullptr when building fails). The first form built is the
    // main form.
    template<class TFormClass> void CreateForm(TFormClass*& reference);

    // Opens the display (an EDisplayError at once when there is none), builds the
    // recorded forms (their stored layouts read, after-loading hooks run, then
    // OnCreate), shows the main form and handles messages until Terminate. Once an X
    // display has answered, the forms are built while SDL connects to it; should SDL
    // still fail, its EDisplayError comes after the building. An error escaping the
    // building of a form leaves Run; an error while a message is handled goes to
    // HandleException and the loop goes on.
    void Run();
    // Handles every message waiting now (the accessibility bus's too), then paints what
    // became dirty; never waits.
    void ProcessMessages();
    // Ends the message loop after the message being handled.
    void Terminate() { FTerminated = true; }
    [[nodiscard]] bool Terminated() const { return FTerminated; }

    // Reports the exception being handled (call it from a catch block): an error box
    // titled with Title, and standard error.
    void HandleException(TObject* sender);

    [[nodiscard]] TForm* MainForm() const { return FMainForm; }
    // The title of error boxes; the program's file name unless set.
    std::string Title;
    // Runs after each frame presented on the main window, the first one included.
    std::function<void()> OnPresented;

private:
    using TFormBuilder = std::function<void(TApplication&)>;
    struct TPendingForm {
        TFormBuilder Build;
        std::string ClassName;
    };

    template<class TFormClass> static void BuildForm(TApplication& application, TFormClass*& reference);
    // Reads the form's stored layout into it; after-loading hooks, then OnCreate.
    static void LoadForm(TForm& form);
    void FormBuilt(TForm& form);
    void BuildPendingForms();
    // Finds what the stored layouts of the forms to be built will show.
    [[nodiscard]] std::function<std::vector<TFormattedText>()> PendingTexts() const;
    void HandleMessage(const SDL_Event& event);
    void PaintWindows();
    void PublishMainForm();
    void ServeAccessibility();

    std::vector<TPendingForm> FPendingForms;
    TForm* FMainForm = nullptr;
    std::unique_ptr<TSdlVideo> FVideo;
    std::unique_ptr<TSdlWindow> FMainWindow;
    std::unique_ptr<TAccessibleForm> FAccessible; // the main form, while a bus runs
    bool FTerminated = false;
};

// The program's application object. It comes into being, with the last-chance handler
// for errors escaping main, when a program first uses it (`Application->Initialize()`),
// and is freed after main returns; linking the library alone creates neither.
class LUMENTO_EXPORT TApplicationAccess {
public:
    [[nodiscard]] static TApplication& Instance();
    TApplication* operator->() const { return &Instance(); }
    TApplication& operator*() const { return Instance(); }
};

inline constexpr TApplicationAccess Application {};

template<class TFormClass> void TApplication::CreateForm(TFormClass*& reference)
{
    static_assert(std::is_base_of_v<TForm, TFormClass>, "CreateForm builds forms");
    FPendingForms.push_back({ [&reference](TApplication& application) { BuildForm(application, reference); },
        ClassNameOf(typeid(TFormClass)) });
}

template<class TFormClass> void TApplication::BuildForm(TApplication& application, TFormClass*& reference)
{
    // The storage comes first so that `reference` names the form while its own
    // constructor runs, as code called from that constructor may expect.
    void* storage = ::operator new(sizeof(TFormClass));
    reference = static_cast<TFormClass*>(storage);
    TFormClass* form = nullptr;
    try {
        form = new (storage) TFormClass(&application);
    } catch (...) {
        reference = nullptr;
        ::operator delete(storage);
        throw;
    }
    reference = form;
    try {
        LoadForm(*form);
    } catch (...) {
        delete form; // its owner forgets it in its destructor
        reference = nullptr;
        throw;
    }
    application.FormBuilt(*form);
}

} // namespace Lumento
