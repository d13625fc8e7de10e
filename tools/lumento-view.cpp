// SPDX-License-Identifier: MIT
// lumento-view: any stored form, in a window or as a PNG snapshot.
#include <cstdlib>
#include <iostream>
#include <optional>
#include <string>

#include "lumento/platform/app/FormResources.h"
#include "lumento/platform/app/TApplication.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/ui/AccessibleTree.h"
#include "tools/common/PlacePointer.h"
#include "tools/common/RunTool.h"
#include "tools/common/SavePngFiles.h"
#include "tools/common/TCommandLine.h"
#include "tools/common/TPointerHold.h"
#include "tools/common/TViewOptions.h"
#include "tools/common/TViewedForm.h"

using namespace Lumento;

namespace {

int Snapshot(const TViewOptions& options)
{
    const std::unique_ptr<TViewedForm> form = ReadFormToView(options.FormFile);
    TOffscreenWindow window(*form);
    if (options.Scale > 0)
        form->SetDisplayScale(options.Scale);
    window.Show();
    PlacePointer(*form, options.HoverName, options.PressName);
    SavePngFiles({ { options.SnapshotFile, &window.Pixels() } });
    return ExitSuccess;
}

int PrintAccessibilityTree(const TViewOptions& options)
{
    const std::unique_ptr<TViewedForm> form = ReadFormToView(options.FormFile);
    TOffscreenWindow window(*form);
    window.Show();
    PlacePointer(*form, options.HoverName, options.PressName);
    std::cout << AccessibleTreeText(*form);
    return ExitSuccess;
}

int ShowInWindow(const TViewOptions& options)
{
    // The application reads the layout as the form's resource, which must outlive the form.
    static std::string layout;
    layout = ReadLayoutText(options.FormFile);
    RegisterClassesToView(layout);
    {
        // A first reading offscreen reports a bad file or control name (status 2) before
        // any display is needed.
        TViewedForm probe(nullptr);
        TFormReader().ReadInto(probe, layout, options.FormFile);
        PlacePointer(probe, options.HoverName, options.PressName);
    }
    RegisterFormResource(FormResourceName(ClassNameOf(typeid(TViewedForm))), { layout, nullptr });
    // The window takes its scale where every window does.
    if (options.Scale > 0)
        setenv("LUMENTO_SCALE", std::to_string(options.Scale).c_str(), 1);

    TViewedForm* form = nullptr;
    Application->Title = "lumento-view";
    Application->Initialize();
    Application->CreateForm(form);
    // The state is set once the window shows; the real pointer takes over when it moves.
    bool placed = false;
    std::optional<TPointerHold> hold;
    Application->OnPresented = [&] {
        if (!placed && form != nullptr) {
            placed = true;
            if (!options.HoverName.empty() || !options.PressName.empty())
                hold.emplace();
            PlacePointer(*form, options.HoverName, options.PressName);
        }
    };
    Application->Run();
    Application->OnPresented = nullptr;
    hold.reset();
    return ExitSuccess;
}

} // namespace

int main(int argc, char** argv)
{
    return RunTool("lumento-view", [&] {
        const TViewOptions options = ParseViewOptions(ArgumentsOf(argc, argv));
        if (options.Help) {
            std::cout << ViewUsage();
            return ExitSuccess;
        }
        if (options.Version) {
            std::cout << VersionText("lumento-view");
            return ExitSuccess;
        }
        if (options.AccessibilityTree)
            return PrintAccessibilityTree(options);
        TViewedForm::ChooseFill(options.Fill);
        return options.SnapshotFile.empty() ? ShowInWindow(options) : Snapshot(options);
    });
}
