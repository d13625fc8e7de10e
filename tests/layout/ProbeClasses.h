// SPDX-License-Identifier: MIT
#pragma once
// Classes that log what the layout reader does to them, registered in a registry of
// the test's own next to the platform's classes.
#include <string>
#include <vector>

#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/rtl/TSet.h"
#include "lumento/platform/ui/TControl.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento::Testing {

enum class TProbeMood { pmCalm, pmBusy, pmLoud };
using TProbeMoods = TSet<TProbeMood>;

// Setter calls and hooks, as "<name>.<what>" with " loading" while csLoading is set.
std::vector<std::string>& ProbeLog();

class TProbe : public TControl {
public:
    using TControl::TControl;

    [[nodiscard]] int Count() const { return FCount; }
    void SetCount(int value) { FCount = Note("Count", value); }
    [[nodiscard]] const std::string& Label() const { return FLabel; }
    void SetLabel(const std::string& value) { FLabel = Note("Label", value); }
    [[nodiscard]] float Ratio() const { return FRatio; }
    void SetRatio(float value) { FRatio = Note("Ratio", value); }
    [[nodiscard]] bool Flag() const { return FFlag; }
    void SetFlag(bool value) { FFlag = Note("Flag", value); }
    [[nodiscard]] TProbeMood Mood() const { return FMood; }
    void SetMood(TProbeMood value) { FMood = Note("Mood", value); }
    [[nodiscard]] TProbeMoods Moods() const { return FMoods; }
    void SetMoods(TProbeMoods value) { FMoods = Note("Moods", value); }
    [[nodiscard]] TAlphaColor Tint() const { return FTint; }
    void SetTint(TAlphaColor value) { FTint = Note("Tint", value); }
    [[nodiscard]] TBounds& Gap() { return FGap; }
    // Its setter fails like a platform operation that refuses a value.
    void SetBoom(int value);

    void Loaded() override;

    TNotifyEvent OnPing;

private:
    template<typename T> T Note(const char* what, T value)
    {
        Record(what);
        return value;
    }
    void Record(const std::string& what);

    int FCount = 0;
    std::string FLabel;
    float FRatio = 1.5f;
    bool FFlag = false;
    TProbeMood FMood = TProbeMood::pmCalm;
    TProbeMoods FMoods;
    TAlphaColor FTint = 0xFF102030;
    TBounds FGap;
};

// A form class with published fields and methods.
class TProbeForm : public TForm {
public:
    using TForm::TForm;

    TProbe* First = nullptr;
    TProbe* Second = nullptr;
    TText* Heading = nullptr;
    bool FailOnCreate = false;

    void FormCreate(TObject* sender);
    void Ping(TObject* sender);
    void Moved(TObject* sender, TShiftState shift, float x, float y);
    [[nodiscard]] const std::string& Note() const { return FNote; }
    void SetNote(const std::string& note);
    void Loaded() override;

private:
    std::string FNote;
};

// The platform's classes and the probes, registered in `registry`.
void RegisterProbeClasses(TClassRegistry& registry);

} // namespace Lumento::Testing
