// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TComponent.h"

#include <algorithm>

#include "lumento/platform/ui/CaseInsensitive.h"

namespace Lumento {
namespace {

// Keeps the links between components consistent when one is created, handed over or destroyed.
// Owner lists, free-notification lists and guard lists hold plain pointers, so each link is
// recorded on both sides and is taken off both when it ends. Destruction first clears guards, then
// tells watchers, then frees owned components, and leaves the owner's list last.
template<typename T> void EraseValue(std::vector<T*>& list, const T* value)
{
    list.erase(std::remove(list.begin(), list.end(), value), list.end());
}

} // namespace

TComponent::TComponent(TComponent* owner)
{
    if (owner != nullptr) {
        FOwner = owner;
        owner->FComponents.push_back(this);
    }
}

TComponent::~TComponent()
{
    // A derived destructor may have run these two steps already; repeating them is harmless
    // because both work by emptying lists.
    BeginDestruction();
    DestroyComponents();
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
}

void TComponent::BeginDestruction()
{
    FComponentState.Include(TComponentStateFlag::csDestroying);
    // Guards go null before any watcher is told, so code run by Notification already sees them
    // empty.
    for (TComponentGuard* guard : FGuards)
        guard->FComponent = nullptr;
    FGuards.clear();
    // Watchers learn of the end first; each one's list forgets us, and ours forgets them.
    while (!FFreeNotifies.empty()) {
        TComponent* watcher = FFreeNotifies.back();
        // The entry is gone before Notification runs, so the watcher may change this list during
        // the call.
        FFreeNotifies.pop_back();
        EraseValue(watcher->FFreeNotifies, this);
        watcher->Notification(this);
    }
}

void TComponent::DestroyComponents()
{
    // The list is read afresh on each turn, because a destructor may remove more than its own
    // entry.
    while (!FComponents.empty())
        delete FComponents.back(); // its destructor takes it off our list
}

void TComponent::RemoveComponent(TComponent* component)
{
    EraseValue(FComponents, component);
    component->FOwner = nullptr;
}

void TComponent::SetName(const std::string& name)
{
    FName = name;
}

void TComponent::SetLoading(bool loading)
{
    if (loading)
        FComponentState.Include(TComponentStateFlag::csLoading);
    else
        FComponentState.Exclude(TComponentStateFlag::csLoading);
}

void TComponent::Loaded()
{
    SetLoading(false);
}

TComponent* TComponent::FindComponent(const std::string& name) const
{
    // Unnamed components hold an empty name, so an empty search must not pick one of them.
    if (name.empty())
        return nullptr;
    for (TComponent* component : FComponents) {
        if (SameText(component->FName, name))
            return component;
    }
    return nullptr;
}

void TComponent::ChangeOwner(TComponent* newOwner)
{
    if (newOwner == FOwner)
        return;
    if (FOwner != nullptr)
        FOwner->RemoveComponent(this);
    // RemoveComponent has cleared FOwner, so a null newOwner simply leaves the component without
    // an owner.
    if (newOwner != nullptr) {
        FOwner = newOwner;
        newOwner->FComponents.push_back(this);
    }
}

void TComponent::Notification(TComponent* /*component*/)
{
}

void TComponent::FreeNotification(TComponent* watcher)
{
    if (watcher == nullptr || watcher == this)
        return;
    // Both sides watch each other so that whichever goes first tells the other.
    if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), watcher) == FFreeNotifies.end())
        FFreeNotifies.push_back(watcher);
    if (std::find(watcher->FFreeNotifies.begin(), watcher->FFreeNotifies.end(), this)
        == watcher->FFreeNotifies.end())
        watcher->FFreeNotifies.push_back(this);
}

void TComponent::RemoveFreeNotification(TComponent* watcher)
{
    if (watcher == nullptr)
        return;
    EraseValue(FFreeNotifies, watcher);
    EraseValue(watcher->FFreeNotifies, this);
}

TComponentGuard::TComponentGuard(TComponent* component)
    : FComponent(nullptr)
{
    Reset(component);
}

TComponentGuard::~TComponentGuard()
{
    Reset(nullptr);
}

void TComponentGuard::Reset(TComponent* component)
{
    if (component == FComponent)
        return;
    // The old component must drop this guard, or its destruction would later write through a stale
    // pointer.
    if (FComponent != nullptr)
        EraseValue(FComponent->FGuards, this);
    FComponent = component;
    if (FComponent != nullptr)
        FComponent->FGuards.push_back(this);
}

} // namespace Lumento
