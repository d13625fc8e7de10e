// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TSpeedButton.h"

#include "lumento/platform/ui/CaseInsensitive.h"

namespace Lumento {
namespace {

// Keeps a button's pressed state along two paths. A button that stays pressed changes through the
// virtual setter, which repaints, reports the change and then releases its group. A plain one
// holds FPressing from the left press until release or capture loss, and its pointer hooks write
// the state directly, because the setter ignores a button that does not stay pressed. No list of
// group members is kept: ReleaseGroup finds them by walking the control tree from its top.
void CollectSpeedButtons(TControl& control, std::vector<TSpeedButton*>& buttons)
{
    if (auto* button = dynamic_cast<TSpeedButton*>(&control))
        buttons.push_back(button);
    for (int i = 0; i < control.ChildrenCount(); ++i)
        CollectSpeedButtons(*control.Children(i), buttons);
}

} // namespace

TSpeedButton::TSpeedButton(TComponent* owner)
    : TTextControl(owner)
{
    SetCanFocus(false);
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::SetIsPressed(bool value)
{
    if (!FStaysPressed || value == FIsPressed)
        return;
    FIsPressed = value;
    Repaint();
    // StateChanged may end in this button being destroyed, so the group name is read only if the
    // guard still holds.
    const TComponentGuard self(this);
    StateChanged();
    if (self && value && !FGroupName.empty())
        ReleaseGroup();
}

void TSpeedButton::ReleaseGroup()
{
    // The group is the buttons of the same form (of the same tree when there is no form).
    TControl* top = this;
    while (top->Parent() != nullptr)
        top = top->Parent();
    std::vector<TSpeedButton*> buttons;
    CollectSpeedButtons(*top, buttons);
    // A setter may free buttons; each one is watched until its turn.
    std::vector<std::unique_ptr<TComponentGuard>> guards;
    guards.reserve(buttons.size());
    for (TSpeedButton* button : buttons)
        guards.push_back(std::make_unique<TComponentGuard>(button));
    const TComponentGuard self(this);
    for (std::size_t i = 0; i < buttons.size() && self; ++i) {
        TSpeedButton* other = buttons[i];
        // The guard is tested first, since a freed button must not be read. Passing false never
        // leads back into ReleaseGroup, so releases do not cascade.
        if (!*guards[i] || other == this || other->FGroupName.empty()
            || !SameText(other->FGroupName, FGroupName))
            continue;
        other->SetIsPressed(false);
    }
}

void TSpeedButton::SetStaysPressed(bool value)
{
    if (value == FStaysPressed)
        return;
    // Must run while FStaysPressed is still true; afterwards the setter would return early and
    // leave the button pressed.
    if (!value && FIsPressed)
        SetIsPressed(false);
    FStaysPressed = value;
}

void TSpeedButton::SetGroupName(const std::string& name)
{
    FGroupName = name;
    // An empty name takes the button out of its group but leaves StaysPressed as it was.
    if (!name.empty())
        SetStaysPressed(true);
}

void TSpeedButton::SetPressedDirectly(bool value)
{
    if (value == FIsPressed)
        return;
    FIsPressed = value;
    Repaint();
    StateChanged();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, float x, float y)
{
    // A press that reaches a captured button from outside (another mouse button holds
    // the capture) presses nothing.
    if (button == TMouseButton::mbLeft && LocalRect().Contains({ x, y })) {
        if (FStaysPressed) {
            const TComponentGuard self(this);
            // Alone, a second press releases the button; in a group it asks for true again, which
            // changes nothing, so the pressed member stays pressed.
            SetIsPressed(FGroupName.empty() ? !FIsPressed : true);
            if (!self)
                return;
        } else {
            FPressing = true;
            SetPressedDirectly(true);
        }
    }
    TTextControl::MouseDown(button, shift, x, y);
}

void TSpeedButton::MouseMove(TShiftState shift, float x, float y)
{
    if (FPressing)
        SetPressedDirectly(LocalRect().Contains({ x, y }));
    TTextControl::MouseMove(shift, x, y);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, float x, float y)
{
    if (button == TMouseButton::mbLeft && FPressing) {
        // Cleared before the state changes, so hooks reached from StateChanged no longer see a
        // press in progress.
        FPressing = false;
        SetPressedDirectly(false);
    }
    TTextControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::MouseCaptureLost()
{
    if (!FPressing)
        return;
    FPressing = false;
    SetPressedDirectly(false);
}

void TSpeedButton::DoMouseEnter()
{
    if (FPressing)
        SetPressedDirectly(true);
    TTextControl::DoMouseEnter();
}

void TSpeedButton::DoMouseLeave()
{
    if (FPressing)
        SetPressedDirectly(false);
    TTextControl::DoMouseLeave();
}

} // namespace Lumento
