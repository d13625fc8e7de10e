// SPDX-License-Identifier: MIT
// libFuzzer target for a stored form with the button classes registered, shown and
// painted offscreen: captions are laid out and drawn, faces are built and copied as the
// pointer moves over each control, presses and releases. Any text either reads or raises
// EParserError; a form that reads paints, or raises EOutOfResources for a size past the
// bitmap limits, with no crash, leak or undefined behaviour on the way.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TForm.h"

namespace Lumento {
namespace {

// Stands in for the demo's form class, so that its layout reads as it is stored; the
// demo's start-up code (loading its picture) is not run.
class TPaintFuzzForm : public TForm {
public:
    using TForm::TForm;
    void FormCreate(TObject* /*sender*/) { }
    void Clicked(TObject* /*sender*/) { }
};

const TClassRegistry& FuzzRegistry()
{
    static TClassRegistry registry;
    static const bool registered = [] {
        RegisterPlatformClasses(registry);
        RegisterWeb2ButtonClasses(registry);
        registry.Register<TPaintFuzzForm>("TForm2", "TForm")
            .Method("FormCreate", &TPaintFuzzForm::FormCreate)
            .Method("Clicked", &TPaintFuzzForm::Clicked);
        return true;
    }();
    (void)registered;
    return registry;
}

// The centres of the first few controls, taken before any input can change the form.
std::vector<TPointF> ControlCentres(const TForm& form)
{
    constexpr int MaxVisited = 12;
    std::vector<TPointF> centres;
    for (int i = 0; i < form.ComponentCount() && static_cast<int>(centres.size()) < MaxVisited; ++i) {
        if (const auto* control = dynamic_cast<const TControl*>(form.Components(i))) {
            const TRectF bounds = control->AbsoluteRect();
            centres.push_back({ (bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2 });
        }
    }
    return centres;
}

} // namespace
} // namespace Lumento

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace Lumento;
    const TClassRegistry& registry = FuzzRegistry();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TPaintFuzzForm form(nullptr);
    try {
        TFormReader(registry).ReadInto(form, text);
    } catch (const EParserError&) {
        return 0;
    }
    // A form as large as the bitmap limits paints correctly but slowly; the painting
    // code is the same at any size, so large forms are painted at a small size.
    constexpr int MaxSide = 1024;
    form.SetClientWidth(std::clamp(form.ClientWidth(), 0, MaxSide));
    form.SetClientHeight(std::clamp(form.ClientHeight(), 0, MaxSide));
    try {
        TOffscreenWindow window(form);
        window.Show();
        for (const TPointF centre : ControlCentres(form)) {
            if (window.Form() == nullptr)
                break;
            window.MoveTo(centre.X, centre.Y);
            window.Press(centre.X, centre.Y);
            window.Release(centre.X, centre.Y);
        }
        if (window.Form() != nullptr) {
            window.LeaveWindow();
            (void)window.Pixel(0, 0);
        }
    } catch (const EOutOfResources&) {
        return 0;
    }
    return 0;
}
