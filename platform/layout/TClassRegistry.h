// SPDX-License-Identifier: MIT
#pragma once
// The classes a stored form may name: how to create each one, its parent class, its
// published properties in stored order, and, for form classes, the published methods
// that events name and the published fields that are bound to components by name.
//
// Registering a class (once, before the first layout is read; registering a name
// again replaces its definition):
//
//   RegisterEnumNames<TSide>("TSide", {"sdTop", "sdLeft", "sdBottom", "sdRight"});
//
//   TClassRegistry::Global()
//       .Register<TWeb2Button>("TWeb2Button", "TWeb2BaseButton")
//       .Colour("Color", &TWeb2Button::Color, &TWeb2Button::SetColor) // no default: always stored
//       .Property<float>("XRadius", &TWeb2Button::XRadius, &TWeb2Button::SetXRadius, 12.0f)
//       .Property<bool>("Default",                                  // re-declares an inherited name
//           [](TWeb2Button& b) { return b.Default(); },
//           [](TWeb2Button& b, bool value) { b.SetDefault(value); }, false)
//       .Bounds("TextMargin", [](TWeb2Button& b) -> TBounds& { return b.TextMargin(); });
//
//   TClassRegistry::Global()
//       .Register<TForm2>("TForm2", "TForm")
//       .Field("Rectangle1", &TForm2::Rectangle1)   // set to the component named Rectangle1
//       .Method("FormCreate", &TForm2::FormCreate); // what `OnCreate = FormCreate` binds
//
// Stored order: a class's published properties are its parent's, in the parent's order,
// followed by the names the class declares (Property, Colour, Bounds, Event, Accept) or
// re-lists (Publish), in the order it gives them. A declared or re-listed inherited name
// moves to its new place; a declared one also gets the new accessors and default. The
// writer stores properties in this order; the reader sets them in the order of the file.
//
// Getters and setters are member function pointers or callables taking the class by
// reference (a setter also takes the value). A declared default decides what is written:
// a value equal to it is left out; without one (nullopt) the value is always written.
#include <any>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include "lumento/platform/layout/TStoredValue.h"
#include "lumento/platform/ui/TBounds.h"
#include "lumento/platform/ui/TComponent.h"

namespace Lumento {

class TClassInfo;
class TClassRegistry;

// What a setter may need besides its value: events bind to methods of the root.
struct TReadContext {
    TComponent& Root;
    const TClassInfo& RootClass;
    const TClassRegistry& Registry;
};

struct TPropertyInfo {
    std::string Name; // dotted for nested values: "Font.Size"
    // Decodes and applies a stored value; throws EStoredValueError when it does not fit.
    std::function<void(TComponent& instance, const TStoredValue& value, const TReadContext& context)> Set;
    // The value to store, or nullopt for nothing (an unbound event). Empty for a property
    // that is accepted when read and never written.
    std::function<std::optional<TStoredValue>(TComponent& instance)> Get;
    // A value equal to it is not written. nullopt: always written.
    std::optional<TStoredValue> Default;
};

struct TMethodInfo {
    std::string Name;
    // The method bound to `root`, as a std::function of its event type inside a std::any.
    std::function<std::any(TComponent& root)> Bind;
};

struct TFieldInfo {
    std::string Name;
    std::string TypeName; // the class the field points to
    // Points the field of `root` at `component` (nullptr clears it). False, and nothing
    // changed, when the component is not of the field's type.
    std::function<bool(TComponent& root, TComponent* component)> Assign;
};

class TClassInfo {
public:
    std::string Name;
    std::string ParentName; // empty for a class without a registered parent
    std::type_index Type = typeid(void);
    std::function<TComponent*(TComponent* owner)> Create; // empty: abstract, not creatable from a layout
    std::function<bool(const TComponent&)> IsInstance; // of this class or a class derived from it
    std::vector<TPropertyInfo> Properties; // declared here
    std::vector<std::string> Order; // the names declared or re-listed here, in order
    std::vector<TMethodInfo> Methods;
    std::vector<TFieldInfo> Fields;
};

// What an event holds when a layout bound it to a method: the writer reads the name back.
template<typename... Args> struct TBoundMethod {
    std::string Name;
    std::function<void(Args...)> Call;
    void operator()(Args... args) const { Call(std::forward<Args>(args)...); }
};

template<typename F> struct TEventTraits;
template<typename... Args> struct TEventTraits<std::function<void(Args...)>> {
    using Bound = TBoundMethod<Args...>;
};

// Helpers of the builder templates (TClassRegistry.cpp).
// Adds the property or replaces the class's own one of that name, and places its name.
void DeclareProperty(TClassInfo& info, TPropertyInfo property);
// Moves `name` to the end of the class's own order.
void PlaceProperty(TClassInfo& info, const std::string& name);
void AddRange(TClassInfo& info, const std::string& propertyName, double min, double max);
[[noreturn]] void ThrowWrongInstance(const TComponent& instance, const std::string& className);
[[noreturn]] void ThrowEventMismatch(const std::string& eventName, const std::string& methodName);
// The published method of the root that `value` names, bound to the root.
[[nodiscard]] std::any BindMethod(
    const std::string& eventName, const TStoredValue& value, const TReadContext& context);

template<typename C> class TClassBuilder {
public:
    TClassBuilder(TClassRegistry& registry, TClassInfo& info)
        : FRegistry(registry)
        , FInfo(info)
    {
    }

    template<typename T, typename Codec = TValueCodec<T>, typename Getter, typename Setter>
    TClassBuilder& Property(
        std::string name, Getter get, Setter set, std::optional<T> defaultValue = std::nullopt)
    {
        TPropertyInfo property;
        property.Name = std::move(name);
        property.Set = [set](TComponent& instance, const TStoredValue& value, const TReadContext&) {
            std::invoke(set, Cast(instance), static_cast<T>(Codec::Read(value)));
        };
        property.Get = [get](TComponent& instance) -> std::optional<TStoredValue> {
            return Codec::Write(static_cast<T>(std::invoke(get, Cast(instance))));
        };
        if (defaultValue)
            property.Default = Codec::Write(*defaultValue);
        return Add(std::move(property));
    }

    // A TAlphaColor property, written as x and eight hex digits.
    template<typename Getter, typename Setter>
    TClassBuilder& Colour(
        std::string name, Getter get, Setter set, std::optional<TAlphaColor> defaultValue = std::nullopt)
    {
        return Property<TAlphaColor, TColourCodec>(std::move(name), get, set, defaultValue);
    }

    // The four sides of a TBounds as prefix.Left, prefix.Top, prefix.Right, prefix.Bottom.
    template<typename Accessor>
    TClassBuilder& Bounds(
        const std::string& prefix, Accessor bounds, std::optional<float> defaultValue = 0.0f)
    {
        Property<float>(
            prefix + ".Left", [bounds](C& c) { return std::invoke(bounds, c).Left(); },
            [bounds](C& c, float v) { std::invoke(bounds, c).SetLeft(v); }, defaultValue);
        Property<float>(
            prefix + ".Top", [bounds](C& c) { return std::invoke(bounds, c).Top(); },
            [bounds](C& c, float v) { std::invoke(bounds, c).SetTop(v); }, defaultValue);
        Property<float>(
            prefix + ".Right", [bounds](C& c) { return std::invoke(bounds, c).Right(); },
            [bounds](C& c, float v) { std::invoke(bounds, c).SetRight(v); }, defaultValue);
        return Property<float>(
            prefix + ".Bottom", [bounds](C& c) { return std::invoke(bounds, c).Bottom(); },
            [bounds](C& c, float v) { std::invoke(bounds, c).SetBottom(v); }, defaultValue);
    }

    // Rejects a number outside [min, max] for the property declared last.
    TClassBuilder& Range(double min, double max)
    {
        AddRange(FInfo, FLast, min, max);
        return *this;
    }

    // An event (a std::function member) bound by the name of a published method of the
    // form being read: `OnCreate = FormCreate`.
    template<typename F, typename Base>
    requires std::is_base_of_v<Base, C> TClassBuilder& Event(std::string name, F Base::*member)
    {
        using Bound = typename TEventTraits<F>::Bound;
        TPropertyInfo property;
        property.Name = name;
        property.Set
            = [member, name](TComponent& instance, const TStoredValue& value, const TReadContext& context) {
                  Cast(instance).*member = BindEvent<F>(name, value, context);
              };
        property.Get = [member](TComponent& instance) -> std::optional<TStoredValue> {
            const auto* bound = (Cast(instance).*member).template target<Bound>();
            if (bound == nullptr)
                return std::nullopt;
            return TStoredValue::OfIdentifier(bound->Name);
        };
        return Add(std::move(property));
    }

    // A published method of a form class, named by events in its layout.
    template<typename Base, typename... Args>
    requires std::is_base_of_v<Base, C> TClassBuilder& Method(std::string name, void (Base::*method)(Args...))
    {
        TMethodInfo info;
        info.Name = name;
        info.Bind = [name, method](TComponent& root) -> std::any {
            C* self = &Cast(root);
            return std::function<void(Args...)>(TBoundMethod<Args...> {
                name, [self, method](Args... args) { (self->*method)(std::forward<Args>(args)...); } });
        };
        FInfo.Methods.push_back(std::move(info));
        return *this;
    }

    // A published field of a form class, pointed at the component of the same name when
    // the layout is read.
    template<typename T, typename Base>
    requires std::is_base_of_v<Base, C> TClassBuilder& Field(std::string name, T* Base::*member)
    {
        static_assert(std::is_base_of_v<TComponent, T>, "a published field points to a component");
        TFieldInfo info;
        info.Name = std::move(name);
        info.TypeName = ClassNameOf(typeid(T));
        info.Assign = [member](TComponent& root, TComponent* component) {
            T* typed = component == nullptr ? nullptr : dynamic_cast<T*>(component);
            if (component != nullptr && typed == nullptr)
                return false;
            Cast(root).*member = typed;
            return true;
        };
        FInfo.Fields.push_back(std::move(info));
        return *this;
    }

    // A name that a layout may store and that has no effect: the value is checked
    // against the type and dropped; it is never written.
    template<typename T, typename Codec = TValueCodec<T>> TClassBuilder& Accept(std::string name)
    {
        TPropertyInfo property;
        property.Name = std::move(name);
        property.Set = [](TComponent&, const TStoredValue& value, const TReadContext&) {
            [[maybe_unused]] T ignored = Codec::Read(value);
        };
        return Add(std::move(property));
    }

    // Re-lists an inherited property here, keeping its accessors and default.
    TClassBuilder& Publish(const std::string& name)
    {
        Place(name);
        return *this;
    }
    // Re-lists each name (inherited or declared here) in this order: listing every
    // property of the class gives its whole stored order.
    TClassBuilder& Publish(std::initializer_list<const char*> names)
    {
        for (const char* name : names)
            Place(name);
        return *this;
    }

    // Replaces the factory (by default `new C(owner)` when C has such a constructor).
    TClassBuilder& Factory(std::function<TComponent*(TComponent* owner)> factory)
    {
        FInfo.Create = std::move(factory);
        return *this;
    }
    // The class cannot be named in a layout, only derived from.
    TClassBuilder& Abstract()
    {
        FInfo.Create = nullptr;
        return *this;
    }

    [[nodiscard]] TClassRegistry& Registry() const { return FRegistry; }

    // The instance as C; throws EInvalidOperation when the registration named a class
    // that the instance is not.
    static C& Cast(TComponent& instance)
    {
        C* typed = dynamic_cast<C*>(&instance);
        if (typed == nullptr)
            ThrowWrongInstance(instance, ClassNameOf(typeid(C)));
        return *typed;
    }

private:
    TClassBuilder& Add(TPropertyInfo property)
    {
        FLast = property.Name;
        DeclareProperty(FInfo, std::move(property));
        return *this;
    }
    void Place(const std::string& name) { PlaceProperty(FInfo, name); }

    template<typename F>
    static F BindEvent(const std::string& eventName, const TStoredValue& value, const TReadContext& context)
    {
        std::any bound = BindMethod(eventName, value, context);
        F* handler = std::any_cast<F>(&bound);
        if (handler == nullptr)
            ThrowEventMismatch(eventName, value.Text);
        return std::move(*handler);
    }

    TClassRegistry& FRegistry;
    TClassInfo& FInfo;
    std::string FLast; // the property declared last
};

class TClassRegistry {
public:
    // The registry that layouts use unless told otherwise.
    [[nodiscard]] static TClassRegistry& Global();

    TClassRegistry() = default;
    TClassRegistry(const TClassRegistry&) = delete;
    TClassRegistry& operator=(const TClassRegistry&) = delete;

    // Registers (or replaces) class `name` for C, derived from `parentName` ("" for none).
    template<typename C> TClassBuilder<C> Register(std::string name, std::string parentName)
    {
        static_assert(std::is_base_of_v<TComponent, C>, "only components can be stored");
        TClassInfo& info = Entry(std::move(name), std::move(parentName), typeid(C));
        info.IsInstance = [](const TComponent& component) {
            if constexpr (std::is_same_v<C, TComponent>)
                return true;
            else
                return dynamic_cast<const C*>(&component) != nullptr;
        };
        if constexpr (!std::is_abstract_v<C> && std::is_constructible_v<C, TComponent*>)
            info.Create = [](TComponent* owner) -> TComponent* { return new C(owner); };
        return TClassBuilder<C>(*this, info);
    }

    [[nodiscard]] const TClassInfo* FindClass(std::string_view name) const;
    // Every registered class, by name.
    [[nodiscard]] std::vector<const TClassInfo*> Classes() const;
    // The class registered for the component's exact C++ type, or nullptr.
    [[nodiscard]] const TClassInfo* ClassOf(const TComponent& component) const;
    // nullptr for a class without parent; throws EClassNotFound for an unregistered parent.
    [[nodiscard]] const TClassInfo* ParentOf(const TClassInfo& info) const;
    [[nodiscard]] bool InheritsFrom(const TClassInfo& info, std::string_view ancestorName) const;

    // Looked up in the class, then in its ancestors.
    [[nodiscard]] const TPropertyInfo* FindProperty(const TClassInfo& info, std::string_view name) const;
    [[nodiscard]] const TMethodInfo* FindMethod(const TClassInfo& info, std::string_view name) const;
    [[nodiscard]] const TFieldInfo* FindField(const TClassInfo& info, std::string_view name) const;
    // Every published property in stored order (see the top of this file).
    [[nodiscard]] std::vector<const TPropertyInfo*> PublishedProperties(const TClassInfo& info) const;

private:
    TClassInfo& Entry(std::string name, std::string parentName, std::type_index type);
    // The entry of that name in the list of the class or, failing that, of its nearest ancestor.
    template<typename Info>
    [[nodiscard]] const Info* FindInLineage(
        const TClassInfo& info, std::vector<Info> TClassInfo::*list, std::string_view name) const;
    // The class and its ancestors, the class first; throws on a cycle.
    [[nodiscard]] std::vector<const TClassInfo*> Lineage(const TClassInfo& info) const;

    std::map<std::string, std::unique_ptr<TClassInfo>, std::less<>> FClasses;
    std::map<std::type_index, TClassInfo*> FByType;
};

} // namespace Lumento
