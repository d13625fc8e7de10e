// SPDX-License-Identifier: MIT
#include "tools/common/PlacePointer.h"

#include <vector>

#include "lumento/platform/ui/TForm.h"
#include "tools/common/ECommandLineError.h"

namespace Lumento {

namespace {

// "its controls are A, B and C", in the form's order, for an error message.
std::string ControlNames(const TForm& form)
{
    // The names are gathered first because the opening words and the separators both depend on how
    // many there are.
    std::vector<std::string> names;
    for (int i = 0; i < form.ComponentCount(); ++i) {
        // The cast gives null for a component that is not a control. Unnamed controls are left
        // out, since the user could not ask for them by name.
        const auto* control = dynamic_cast<const TControl*>(form.Components(i));
        if (control != nullptr && !control->Name().empty())
            names.push_back(control->Name());
    }
    if (names.empty())
        return "it has no named controls";
    std::string text = names.size() == 1 ? "its one control is " : "its controls are ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        // With A, B and C, i = 1 adds ", " and i = 2 adds " and ", because 2 + 1 equals the size.
        if (i > 0)
            text += i + 1 == names.size() ? " and " : ", ";
        text += names[i];
    }
    return text;
}

TControl& FindVisibleControl(TForm& form, const std::string& option, const std::string& name)
{
    auto* control = dynamic_cast<TControl*>(form.FindComponent(name));
    // The cast gives null both for an unknown name and for a component that is no control. A
    // control under another root counts as not found, since this form's dispatch is used to reach
    // it.
    if (control == nullptr || control->Root() != &form) {
        std::string message = "--" + option + ": the form has no control named '" + name + "'; ";
        message += ControlNames(form);
        throw ECommandLineError(message);
    }
    // The walk takes in the ancestors, as a visible control inside a hidden parent is not shown
    // either.
    for (const TControl* c = control; c != nullptr; c = c->Parent())
        if (!c->Visible())
            // NOLINTNEXTLINE(performance-inefficient-string-concatenation): once, on the way out
            throw ECommandLineError("--" + option + ": the control '" + name + "' is not visible");
    return *control;
}

// Falls back to the class name, so that an unnamed control in the way can still be told to the
// user.
std::string Title(const TControl& control)
{
    return control.Name().empty() ? control.ClassName() : control.Name();
}

} // namespace

void PlacePointer(TForm& form, const std::string& hoverName, const std::string& pressName)
{
    const bool press = !pressName.empty();
    const std::string option = press ? "press" : "hover";
    // The press name wins when both are given; hoverName is then not looked at.
    const std::string& name = press ? pressName : hoverName;
    if (name.empty())
        return;
    TControl& control = FindVisibleControl(form, option, name);
    const TRectF bounds = control.AbsoluteRect();
    const TPointF centre { (bounds.Left + bounds.Right) / 2, (bounds.Top + bounds.Bottom) / 2 };
    form.DispatchMouseMove(centre.X, centre.Y, {});
    // The form's own hit test decides what is under the point, so the move must come before this
    // check, and the check before the press. Otherwise the press could land on a different
    // control.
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
