// SPDX-License-Identifier: MIT
#pragma once
// Controls that write what happens to them into a shared log, for order tests.
#include <string>
#include <vector>

#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TSpeedButton.h"

namespace Lumento::Testing {

using EventLog = std::vector<std::string>;

// A speed button that logs its hooks by name, with the state each one saw.
class TRecordingButton : public TSpeedButton {
public:
    TRecordingButton(TComponent* owner, EventLog& log)
        : TSpeedButton(owner)
        , FLog(log)
    {
    }

    void MouseDown(TMouseButton button, TShiftState shift, float x, float y) override
    {
        TSpeedButton::MouseDown(button, shift, x, y);
        Add("down", IsPressed());
    }
    void MouseUp(TMouseButton button, TShiftState shift, float x, float y) override
    {
        TSpeedButton::MouseUp(button, shift, x, y);
        Add("up", IsPressed());
    }
    void DoMouseEnter() override
    {
        Add("enter", IsMouseOver());
        TSpeedButton::DoMouseEnter();
    }
    void DoMouseLeave() override
    {
        Add("leave", IsMouseOver());
        TSpeedButton::DoMouseLeave();
    }
    void Click() override
    {
        Add("click", IsPressed());
        TSpeedButton::Click();
    }
    void SetIsPressed(bool value) override
    {
        TSpeedButton::SetIsPressed(value);
        FLog.push_back(Name() + ":set" + (value ? "1" : "0"));
    }
    void DialogKey(std::uint16_t& key, TShiftState shift) override
    {
        TSpeedButton::DialogKey(key, shift);
        if (key == 0)
            return;
        FLog.push_back(Name() + ":key" + std::to_string(key));
        if (key == ConsumeKey)
            key = 0;
    }

    std::uint16_t ConsumeKey = 0;

private:
    // "name:hook" followed by the state flag the hook saw (1/0).
    void Add(const std::string& hook, bool flag) { FLog.push_back(Name() + ":" + hook + (flag ? "1" : "0")); }
    EventLog& FLog;
};

// Creates a button on the form at the given place.
inline TRecordingButton* AddButton(
    TForm& form, EventLog& log, const std::string& name, float x, float y, float w = 40, float h = 20)
{
    auto* button = new TRecordingButton(&form, log);
    button->SetName(name);
    button->SetParent(&form);
    button->SetBounds(x, y, w, h);
    return button;
}

} // namespace Lumento::Testing
