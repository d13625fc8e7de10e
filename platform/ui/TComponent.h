// SPDX-License-Identifier: MIT
#pragma once
// Components: named objects with an owner that frees what it owns.
#include <functional>
#include <string>
#include <vector>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"
#include "lumento/platform/rtl/TSet.h"

namespace Lumento {

enum class TComponentStateFlag { csLoading, csReading, csDestroying, csDesigning };
using TComponentState = TSet<TComponentStateFlag>;

using TNotifyEvent = std::function<void(TObject* sender)>;

class TComponentGuard;

class LUMENTO_EXPORT TComponent : public TObject {
public:
    // The owner, when given, frees this component in its destructor.
    explicit TComponent(TComponent* owner);
    ~TComponent() override; // frees the owned components, the last created first

    [[nodiscard]] TComponent* Owner() const { return FOwner; }
    [[nodiscard]] const std::string& Name() const { return FName; }
    void SetName(const std::string& name);

    [[nodiscard]] TComponentState ComponentState() const { return FComponentState; }
    // The stored-form reader marks components while it sets their stored properties.
    void SetLoading(bool loading);

    // The after-loading hook: runs once the whole stored form has been read. The base
    // clears csLoading; overrides call it first.
    virtual void Loaded();

    [[nodiscard]] int ComponentCount() const { return static_cast<int>(FComponents.size()); }
    [[nodiscard]] TComponent* Components(int index) const
    {
        return FComponents.at(static_cast<std::size_t>(index));
    }
    [[nodiscard]] TComponent* FindComponent(const std::string& name) const; // case-insensitive

    // Hands ownership to another owner (or none: the caller then owns it).
    void ChangeOwner(TComponent* newOwner);

    // Called on every component that asked for it (FreeNotification) when `component`
    // is about to be destroyed.
    virtual void Notification(TComponent* component);
    void FreeNotification(TComponent* watcher);
    void RemoveFreeNotification(TComponent* watcher);

protected:
    // Marks the component as being destroyed, clears the guards watching it and tells its
    // watchers. Derived destructors call it first, while the object is still whole.
    void BeginDestruction();
    // Frees the owned components, the last created first. Derived destructors call it
    // while their own state is still intact; the base destructor calls it again.
    void DestroyComponents();

private:
    friend class TComponentGuard;
    void RemoveComponent(TComponent* component);

    TComponent* FOwner = nullptr;
    std::string FName;
    TComponentState FComponentState;
    std::vector<TComponent*> FComponents;
    std::vector<TComponent*> FFreeNotifies;
    std::vector<TComponentGuard*> FGuards;
};

// A weak reference to a component: becomes null when the component is destroyed.
// Lets callers survive a callback that frees the object that ran it.
class LUMENTO_EXPORT TComponentGuard {
public:
    explicit TComponentGuard(TComponent* component = nullptr);
    ~TComponentGuard();
    // Watches another component (or none).
    void Reset(TComponent* component);
    TComponentGuard(const TComponentGuard&) = delete;
    TComponentGuard& operator=(const TComponentGuard&) = delete;
    [[nodiscard]] TComponent* Get() const { return FComponent; }
    [[nodiscard]] explicit operator bool() const { return FComponent != nullptr; }

private:
    friend class TComponent;
    TComponent* FComponent;
};

} // namespace Lumento
