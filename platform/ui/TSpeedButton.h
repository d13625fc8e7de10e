// SPDX-License-Identifier: MIT
#pragma once
#include <string>

#include "lumento/platform/ui/TTextControl.h"

namespace Lumento {

// A push button that can stay pressed, alone or in a group of which one member is
// pressed at a time (same form, GroupName equal ignoring case).
class TSpeedButton : public TTextControl {
public:
    explicit TSpeedButton(TComponent* owner); // CanFocus is false after construction
    ~TSpeedButton() override;

    [[nodiscard]] bool IsPressed() const { return FIsPressed; }
    // The IsPressed setter: changes the value only while StaysPressed; setting true in a
    // group releases the other members through their setters with false.
    virtual void SetIsPressed(bool value);
    [[nodiscard]] bool StaysPressed() const { return FStaysPressed; }
    void SetStaysPressed(bool value); // false releases a pressed button through the setter
    [[nodiscard]] const std::string& GroupName() const { return FGroupName; }
    void SetGroupName(const std::string& name); // a non-empty name switches StaysPressed on
    [[nodiscard]] int ModalResult() const override { return FModalResult; }
    void SetModalResult(int value) { FModalResult = value; }

    // Press: a plain button is pressed while held (leaving and re-entering during the press
    // clears and sets it without the setter); a stays-pressed one toggles, or in a group is
    // set, through the setter. A press outside the button (another mouse button holds the
    // capture) presses nothing. Every change of IsPressed runs StateChanged.
    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override;
    void MouseMove(TShiftState shift, float x, float y) override;
    // Release: a plain button springs back. (The form runs the click operation before
    // MouseUp when the press began on the button and the pointer is still inside.)
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override;
    // During the press of a plain button, leaving clears IsPressed and re-entering sets it
    // again (directly, not through the setter), before the inherited hook runs.
    void DoMouseEnter() override;
    void DoMouseLeave() override;

protected:
    void MouseCaptureLost() override;

private:
    void ReleaseGroup();
    void SetPressedDirectly(bool value);

    bool FIsPressed = false;
    bool FStaysPressed = false;
    bool FPressing = false;
    std::string FGroupName;
    int FModalResult = 0;
};

} // namespace Lumento
