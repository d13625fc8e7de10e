// SPDX-License-Identifier: MIT
#include "tools/common/PlacePointer.h"

#include "lumento/platform/ui/TForm.h"
#include "tools/common/ECommandLineError.h"

namespace Lumento {

namespace {

TControl& FindVisibleControl(TForm& form, const std::string& option, const std::string& name)
{
    auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
    if (control == nullptr || control->Root() != &form)
        throw ECommandLineError("--" + option + ": the form has no control named '" + name + "'");
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (!c->Visible())
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, on the way out
            throw ECommandLineError("--" + option + ": the control '" + name + "' is not visible");
    return *control;
}

std::string Title(const TControl& control)
{
    return control.Name().empty() ? control.ClassName() : control.Name();
}

} // namespace

void PlacePointer(TForm& form, const std::string& hoverName, const std::string& pressName)
{
    const bool press = !pressName.empty();
    const std::string option = press ? "press" : "hover";
    const std::string& name = press ? pressName : hoverName;
    if (name.empty())
        return;
    TControl& control = FindVisibleControl(form, option, name);
    const TRectF bounds = control.AbsoluteRect();
    const TPointF centre { (bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2 };
    form.DispatchMouseMove(centre.X, centre.Y, {});
    if (form.Hovered() != &control) {
        const TControl* over = form.Hovered();
        throw ECommandLineError("--" + option + ": the pointer cannot reach '" + name + "': "
            + (over == nullptr ? std::string("it takes no pointer input")
                               : "'" + Title(*over) + "' lies over its centre"));
    }
    if (press)
        form.DispatchMouseDown(TMouseButton::mbLeft, centre.X, centre.Y, {});
}

} // namespace Lumento
