// SPDX-License-Identifier: MIT
// Ownership and lifetime: owners and parents free what they hold, whichever side is
// freed first nothing dangles, guards and free notifications see the end.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TObject.h"
#include "lumento/platform/ui/TBounds.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TLayout.h"

namespace Lumento::Testing {
namespace {

// Logs its name when destroyed.
class TMortal : public TLayout {
public:
    // The deaths vector is held by reference and written to from the destructor, so it must
    // outlive the component. The tests therefore declare it before the owner or parent, because
    // locals are destroyed in reverse order.
    TMortal(TComponent* owner, const std::string& name, std::vector<std::string>& deaths)
        : TLayout(owner)
        , FDeaths(deaths)
    {
        SetName(name);
    }
    // Runs before the TLayout destructor, while the name can still be read. A parent therefore
    // logs itself ahead of the children its base destructor frees.
    ~TMortal() override { FDeaths.push_back(Name()); }

private:
    std::vector<std::string>& FDeaths;
};

TEST(Components, TheOwnerFreesWhatItOwnsTheLastCreatedFirst)
{
    // Taken before anything is created, so the comparison after the block catches an object that
    // was leaked.
    const std::size_t before = LiveObjectCount();
    std::vector<std::string> deaths;
    {
        TComponent owner(nullptr);
        new TMortal(&owner, "first", deaths);
        new TMortal(&owner, "second", deaths);
        new TMortal(&owner, "third", deaths);
        EXPECT_EQ(owner.ComponentCount(), 3);
        // The lookup ignores case, and the index follows the order of creation from 0, so the
        // second component is at 1.
        EXPECT_EQ(owner.FindComponent("SECOND"), owner.Components(1));
        EXPECT_EQ(owner.FindComponent(""), nullptr);
    }
    EXPECT_EQ(deaths, (std::vector<std::string> { "third", "second", "first" }));
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Components, FreeingAnOwnedComponentTakesItOffItsOwner)
{
    std::vector<std::string> deaths;
    TComponent owner(nullptr);
    auto* a = new TMortal(&owner, "a", deaths);
    new TMortal(&owner, "b", deaths);
    // The owner has to drop its entry here, or its own destructor at the end of the test would
    // free the same component again.
    delete a;
    EXPECT_EQ(owner.ComponentCount(), 1);
    EXPECT_EQ(owner.FindComponent("a"), nullptr);
}

TEST(Components, ChangeOwnerMovesTheComponent)
{
    std::vector<std::string> deaths;
    TComponent first(nullptr);
    auto* moved = new TMortal(&first, "m", deaths);
    {
        TComponent second(nullptr);
        // The component must leave the old owner's list as it joins the new one, or both owners
        // would free it.
        moved->ChangeOwner(&second);
        EXPECT_EQ(first.ComponentCount(), 0);
        EXPECT_EQ(moved->Owner(), &second);
    }
    // The first owner is still alive at this point, so the single entry shows that the end of the
    // second owner freed the component.
    EXPECT_EQ(deaths, std::vector<std::string> { "m" });
}

TEST(Components, ParentsFreeTheirChildrenAndOwnershipAndParentageMayCross)
{
    const std::size_t before = LiveObjectCount();
    std::vector<std::string> deaths;
    {
        TForm form(nullptr);
        // Owned by the form, placed in a layout that the form also owns: whichever of
        // owner and parent goes first, each control is freed once.
        auto* inner = new TMortal(&form, "inner", deaths);
        auto* layout = new TMortal(&form, "layout", deaths);
        inner->SetParent(layout);
        layout->SetParent(&form);
        auto* loose = new TMortal(nullptr, "loose", deaths); // no owner: its parent frees it
        // The layout now holds inner as child 0 and loose as child 1. Children are freed from the
        // last to the first, which puts loose ahead of inner in the log.
        loose->SetParent(layout);
        EXPECT_EQ(layout->ChildrenCount(), 2);
    }
    // The layout goes first (created last); its destructor then frees its children.
    EXPECT_EQ(deaths, (std::vector<std::string> { "layout", "loose", "inner" }));
    // Inner was freed by its parent while the form also owned it. Its destructor must take it off
    // the form's list, so that the form does not reach it again.
    EXPECT_EQ(LiveObjectCount(), before);
}

TEST(Components, FreeingAChildTakesItOffItsParent)
{
    std::vector<std::string> deaths;
    TLayout parent(nullptr);
    auto* a = new TMortal(nullptr, "a", deaths);
    auto* b = new TMortal(nullptr, "b", deaths);
    a->SetParent(&parent);
    b->SetParent(&parent);
    // No owner is involved here: b is freed by the parent at the end of the test, and a must be
    // gone from the child list by then.
    delete a;
    ASSERT_EQ(parent.ChildrenCount(), 1);
    EXPECT_EQ(parent.Children(0), b);
}

TEST(Components, AControlCannotBecomeItsOwnAncestor)
{
    TLayout outer(nullptr);
    auto* inner = new TLayout(nullptr);
    inner->SetParent(&outer);
    // Inner already sits under outer, so this would close a loop in the parent chain. Both refused
    // calls must leave the parent as it was, which the last line checks with null.
    EXPECT_THROW(outer.SetParent(inner), EInvalidOperation);
    EXPECT_THROW(outer.SetParent(&outer), EInvalidOperation);
    EXPECT_EQ(outer.Parent(), nullptr);
}

TEST(Components, InsertChildFirstPutsTheChildBeneathTheOthers)
{
    TLayout parent(nullptr);
    auto* a = new TLayout(nullptr);
    auto* b = new TLayout(nullptr);
    a->SetParent(&parent);
    b->SetParent(&parent);
    // The control is already a child, so it is moved within the list, from a, b to b, a. Index 0
    // is the bottom of the stack.
    parent.InsertChildFirst(b);
    EXPECT_EQ(parent.Children(0), b);
    EXPECT_EQ(parent.Children(1), a);
}

TEST(Components, AGuardBecomesNullWhenItsComponentIsFreed)
{
    auto* component = new TComponent(nullptr);
    // Two guards watch the same component, one bound by its constructor and one by Reset, to show
    // that freeing it clears every guard and not just the latest.
    TComponentGuard guard(component);
    TComponentGuard other;
    other.Reset(component);
    EXPECT_EQ(guard.Get(), component);
    delete component;
    EXPECT_FALSE(guard);
    EXPECT_EQ(other.Get(), nullptr);
}

TEST(Components, FreeNotificationTellsEitherSideAboutTheOther)
{
    struct TWatcher : TComponent {
        using TComponent::TComponent;
        std::vector<TComponent*> Seen;
        // Only the address is recorded. The component is on its way out, so the tests compare the
        // pointer and do not follow it.
        void Notification(TComponent* component) override { Seen.push_back(component); }
    };
    TWatcher watcher(nullptr);
    auto* watched = new TComponent(nullptr);
    watched->FreeNotification(&watcher);
    delete watched;
    EXPECT_EQ(watcher.Seen, std::vector<TComponent*> { watched });

    auto* early = new TWatcher(nullptr);
    TWatcher late(nullptr);
    // Early asks to hear of the end of late but is itself freed first. The link works both ways,
    // so late gets the notification instead.
    late.FreeNotification(early);
    delete early; // late hears of it and holds no stale entry
    EXPECT_EQ(late.Seen.size(), 1u);

    auto* removed = new TComponent(nullptr);
    removed->FreeNotification(&watcher);
    removed->RemoveFreeNotification(&watcher);
    delete removed;
    // Still the one entry from the first deletion, since the registration was withdrawn before
    // this component was freed.
    EXPECT_EQ(watcher.Seen.size(), 1u);
}

TEST(Components, LoadingStateIsSetByTheReaderAndClearedByLoaded)
{
    TComponent component(nullptr);
    component.SetLoading(true);
    EXPECT_TRUE(component.ComponentState().Contains(TComponentStateFlag::csLoading));
    component.Loaded();
    EXPECT_FALSE(component.ComponentState().Contains(TComponentStateFlag::csLoading));
}

TEST(Bounds, OnChangeFiresOnlyForRealChanges)
{
    // The rectangle given here is both the starting value and the default that assigning null
    // restores.
    TBounds bounds(TRectF { 1, 2, 3, 4 });
    int changes = 0;
    bounds.OnChange = [&](TObject* sender) {
        EXPECT_EQ(sender, &bounds);
        ++changes;
    };
    bounds.SetLeft(1);
    bounds.SetTop(2);
    EXPECT_EQ(changes, 0);
    bounds.SetRight(5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(bounds.Rect(), (TRectF { 1, 2, 5, 4 }));

    TBounds source;
    source.SetRect({ 9, 9, 9, 9 });
    bounds.Assign(&source); // four values, one notification
    EXPECT_EQ(changes, 2);
    // The source still holds the same four values, so a repeated assignment counts as no change.
    bounds.Assign(&source);
    EXPECT_EQ(changes, 2);
    bounds.Assign(nullptr); // back to the default rectangle
    EXPECT_EQ(bounds.Rect(), (TRectF { 1, 2, 3, 4 }));
    EXPECT_EQ(changes, 3);
    // The bounds are already at their default, so this second reset stays silent.
    bounds.Assign(nullptr);
    EXPECT_EQ(changes, 3);
}

TEST(Bounds, CreatingBoundsFiresNothingAndPositionNotifiesLikeBounds)
{
    TPosition position;
    int changes = 0;
    position.OnChange = [&](TObject*) { ++changes; };
    // A new position starts at 0, 0, so neither of these calls changes a value.
    position.SetX(0);
    position.SetPoint({ 0, 0 });
    EXPECT_EQ(changes, 0);
    position.SetY(3);
    EXPECT_EQ(changes, 1);
}

} // namespace
} // namespace Lumento::Testing
