// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ProbeClasses.h"
#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TSpeedButton.h"

namespace Lumento::Testing {
namespace {

// A subclass that re-declares an inherited property with its own field and default.
class TDerivedProbe : public TProbe {
public:
    using TProbe::TProbe;
    // Storage of its own: the accessors registered for the re-declared Count use this field and
    // bypass TProbe::SetCount, so such a write leaves no entry in the probe log.
    int OwnCount = 0;
};

// Keeps the registry's order. The class must be registered, since the result of FindClass is
// dereferenced unchecked.
std::vector<std::string> Names(const TClassRegistry& registry, const std::string& className)
{
    std::vector<std::string> names;
    for (const TPropertyInfo* property : registry.PublishedProperties(*registry.FindClass(className)))
        names.push_back(property->Name);
    return names;
}

std::vector<std::string> Stored(std::vector<std::string> names, const std::vector<std::string>& keep)
{
    // Erases in place, so the survivors keep the order of `names` and the order of `keep` has no
    // influence. The tests pass `keep` in a different order from the expected list, so a match
    // proves the registry's order.
    std::erase_if(
        names, [&](const std::string& n) { return std::find(keep.begin(), keep.end(), n) == keep.end(); });
    return names;
}

TEST(ClassRegistryTest, InheritedPropertiesComeFirstAndARedeclaredOneMovesAndRebinds)
{
    TClassRegistry registry;
    RegisterProbeClasses(registry);
    // Three cases in one class: Extra is new, Count is declared again with other accessors and
    // another default, and Label is merely published again under its inherited accessors.
    registry.Register<TDerivedProbe>("TDerivedProbe", "TProbe")
        .Property<int>(
            "Extra", [](TDerivedProbe&) { return 1; }, [](TDerivedProbe&, int) {}, 1)
        .Property<int>(
            "Count", [](TDerivedProbe& p) { return p.OwnCount; },
            [](TDerivedProbe& p, int v) { p.OwnCount = v; }, 5)
        .Publish("Label");

    auto names = Names(registry, "TDerivedProbe");
    auto parent = Names(registry, "TProbe");
    // Stops the test here if the list is too short, because end() - 3 below would otherwise point
    // before its start.
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(names.end() - 3, names.end()),
        (std::vector<std::string> { "Extra", "Count", "Label" }));
    // Without Count and Label the parent's list must equal the rest of the derived one, so neither
    // name may also remain at its inherited place.
    std::erase_if(parent, [](const std::string& n) { return n == "Count" || n == "Label"; });
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.end() - 3), parent);

    const TClassInfo& derived = *registry.FindClass("TDerivedProbe");
    // The new default belongs to the derived class alone: 5 there, still 0 in TProbe.
    EXPECT_EQ(registry.FindProperty(derived, "Count")->Default, TStoredValue::OfInteger(5));
    EXPECT_EQ(
        registry.FindProperty(*registry.FindClass("TProbe"), "Count")->Default, TStoredValue::OfInteger(0));
    // TControl is two steps up, through TProbe, so the whole chain has to be followed.
    EXPECT_TRUE(registry.InheritsFrom(derived, "TControl"));
}

TEST(ClassRegistryTest, PlatformClassesStoreInTheOrderTheDemoLayoutUses)
{
    TClassRegistry registry;
    RegisterPlatformClasses(registry);
    RegisterPlatformClasses(registry); // again: the same classes

    EXPECT_EQ(
        Stored(Names(registry, "TRectangle"), { "Width", "Stroke.Kind", "Height", "Fill.Kind", "Align" }),
        (std::vector<std::string> { "Align", "Fill.Kind", "Height", "Stroke.Kind", "Width" }));
    EXPECT_EQ(Stored(Names(registry, "TText"),
                  { "Width", "Text", "Position.Y", "Position.X", "Height", "Font.Size", "Color" }),
        (std::vector<std::string> {
            "Color", "Font.Size", "Height", "Position.X", "Position.Y", "Text", "Width" }));
    EXPECT_EQ(Stored(Names(registry, "TSpeedButton"),
                  { "TabOrder", "Width", "Text", "Position.Y", "Position.X", "Height", "StyledSettings",
                      "GroupName", "Font.Size", "Cursor", "CanFocus", "StaysPressed" }),
        (std::vector<std::string> { "StaysPressed", "CanFocus", "Cursor", "Font.Size", "GroupName",
            "StyledSettings", "Height", "Position.X", "Position.Y", "Text", "Width", "TabOrder" }));

    // The declared default is what the constructor leaves: a write then a read keeps it.
    TSpeedButton button(nullptr);
    const TPropertyInfo* canFocus = registry.FindProperty(*registry.ClassOf(button), "CanFocus");
    EXPECT_EQ(canFocus->Default, TStoredValue::OfIdentifier("False"));
    EXPECT_EQ(canFocus->Get(button), TStoredValue::OfIdentifier("False"));
}

TEST(ClassRegistryTest, BrokenRegistrationsAreReportedWhenUsed)
{
    TClassRegistry registry;
    // Registering under an unknown parent is accepted; the error comes when the properties are
    // collected and the parent is needed.
    registry.Register<TProbe>("TOrphan", "TMissing");
    EXPECT_THROW((void)registry.PublishedProperties(*registry.FindClass("TOrphan")), EClassNotFound);

    registry.Register<TProbe>("TLoopA", "TLoopB");
    registry.Register<TProbe>("TLoopB", "TLoopA");
    // Neither class declares Count, so the search goes from parent to parent, and the loop must
    // end in an exception instead of running forever.
    EXPECT_THROW((void)registry.FindProperty(*registry.FindClass("TLoopA"), "Count"), EInvalidOperation);

    RegisterProbeClasses(registry);
    // TProbe exists by now, so the parent is found and the error is about NoSuch, a name that no
    // ancestor publishes.
    registry.Register<TProbe>("TRelists", "TProbe").Publish("NoSuch");
    EXPECT_THROW((void)registry.PublishedProperties(*registry.FindClass("TRelists")), EInvalidOperation);
}

} // namespace
} // namespace Lumento::Testing
