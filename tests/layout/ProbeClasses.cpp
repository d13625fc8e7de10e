// SPDX-License-Identifier: MIT
#include "ProbeClasses.h"

#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/rtl/Exception.h"

namespace Lumento::Testing {

// Collects calls on the probe classes as strings in one list that lives as long as the process, so
// the order of entries is the order of the calls. Setters reach it through Record, while the
// form's members append directly; the " loading" suffix is read from the component's state at the
// moment of the call. RegisterProbeClasses ties these members to the names a layout uses. Nothing
// here empties the list, so a test that compares it whole has to clear it first.
std::vector<std::string>& ProbeLog()
{
    static std::vector<std::string> log;
    return log;
}

namespace {

std::string Loading(const TComponent& component)
{
    return component.ComponentState().Contains(TComponentStateFlag::csLoading) ? " loading" : "";
}

} // namespace

void TProbe::Record(const std::string& what)
{
    ProbeLog().push_back(Name() + "." + what + Loading(*this));
}

void TProbe::SetBoom(int /*value*/)
{
    throw EInvalidOperation("the probe refuses every Boom");
}

void TProbe::Loaded()
{
    // Recorded before the inherited call, so the suffix shows the state on entry, whatever
    // TControl::Loaded then changes.
    Record("Loaded");
    TControl::Loaded();
}

void TProbeForm::FormCreate(TObject* sender)
{
    // First is named when it is already bound, which gives "OnCreate by the form First=First"
    // after a complete read.
    ProbeLog().push_back("OnCreate" + std::string(sender == this ? " by the form" : "")
        + (First != nullptr ? " First=" + First->Name() : ""));
    // The entry above is written first, so a failing OnCreate still shows in the log.
    if (FailOnCreate)
        throw EFOpenError("Cannot open file \"/nowhere/picture.jpg\". No such file or directory");
}

void TProbeForm::Ping(TObject* sender)
{
    ProbeLog().push_back("Ping from " + dynamic_cast<TComponent&>(*sender).Name());
}

void TProbeForm::Moved(TObject*, TShiftState, float, float)
{
}

void TProbeForm::SetNote(const std::string& note)
{
    FNote = note;
    ProbeLog().push_back(Name() + ".Note" + Loading(*this));
}

void TProbeForm::Loaded()
{
    ProbeLog().push_back(Name() + ".Loaded" + Loading(*this));
    TForm::Loaded();
}

void RegisterProbeClasses(TClassRegistry& registry)
{
    RegisterPlatformClasses(registry);
    // The names stand in the order of the enumerators, as pmBusy is second in both lists.
    RegisterEnumNames<TProbeMood>("TProbeMood", { "pmCalm", "pmBusy", "pmLoud" });
    registry.Register<TProbe>("TProbe", "TControl")
        .Property<int>("Count", &TProbe::Count, &TProbe::SetCount, 0)
        .Property<std::string>("Label", &TProbe::Label, &TProbe::SetLabel, std::string())
        .Property<float>("Ratio", &TProbe::Ratio, &TProbe::SetRatio, 1.5f)
        .Property<bool>("Flag", &TProbe::Flag, &TProbe::SetFlag, false)
        .Property<TProbeMood>("Mood", &TProbe::Mood, &TProbe::SetMood, TProbeMood::pmCalm)
        .Property<TProbeMoods>("Moods", &TProbe::Moods, &TProbe::SetMoods, TProbeMoods {})
        .Colour("Tint", &TProbe::Tint, &TProbe::SetTint)
        .Bounds("Gap", [](TProbe& p) -> TBounds& { return p.Gap(); })
        .Property<int>(
            "Boom", [](TProbe&) { return 0; }, &TProbe::SetBoom, 0)
        .Event("OnPing", &TProbe::OnPing);
    registry.Register<TProbeForm>("TProbeForm", "TForm")
        .Property<std::string>("Note", &TProbeForm::Note, &TProbeForm::SetNote, std::string())
        .Field("First", &TProbeForm::First)
        .Field("Second", &TProbeForm::Second)
        .Field("Heading", &TProbeForm::Heading)
        .Method("FormCreate", &TProbeForm::FormCreate)
        .Method("Ping", &TProbeForm::Ping)
        .Method("Moved", &TProbeForm::Moved);
}

} // namespace Lumento::Testing
