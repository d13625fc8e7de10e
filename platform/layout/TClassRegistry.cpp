// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/TClassRegistry.h"

#include <algorithm>

namespace Lumento {

namespace {

// Deeper than any real hierarchy; a longer chain means the parents form a cycle.
constexpr int MaxLineage = 64;

} // namespace

// Only the class's own list is searched. An inherited property of the same name stays untouched in
// its ancestor and is hidden, because lookups reach the nearest class first.
void DeclareProperty(TClassInfo& info, TPropertyInfo property)
{
    // Copied because property is moved from below, before the name is placed.
    std::string name = property.Name;
    auto found = std::find_if(
        info.Properties.begin(), info.Properties.end(), [&](const auto& p) { return p.Name == name; });
    if (found != info.Properties.end())
        *found = std::move(property);
    else
        info.Properties.push_back(std::move(property));
    PlaceProperty(info, name);
}

void PlaceProperty(TClassInfo& info, const std::string& name)
{
    // Erasing first keeps each name once: placing A in the order A, B, C gives B, C, A. Whether
    // the name is declared anywhere is not checked until PublishedProperties resolves it.
    std::erase(info.Order, name);
    info.Order.push_back(name);
}

// Wraps the property's setter in a check, so the range applies to values read from a layout and
// not to direct calls of the C++ setter. A second range wraps the first, and a number must then
// pass both. Declaring the property again replaces the setter and drops its ranges.
void AddRange(TClassInfo& info, const std::string& propertyName, double min, double max)
{
    auto found = std::find_if(info.Properties.begin(), info.Properties.end(),
        [&](const auto& p) { return p.Name == propertyName; });
    if (found == info.Properties.end())
        throw EInvalidOperation("Range() of class " + info.Name + " follows no property declaration");
    auto set = std::move(found->Set);
    found->Set = [set = std::move(set), min, max](
                     TComponent& instance, const TStoredValue& value, const TReadContext& context) {
        // Values of other kinds go on to the wrapped setter, which decides whether they fit.
        if (value.Kind == TStoredKind::skInteger || value.Kind == TStoredKind::skFloat) {
            double number
                = value.Kind == TStoredKind::skInteger ? static_cast<double>(value.Integer) : value.Float;
            // Written as a negation so that NaN, which fails both comparisons, is rejected too.
            // With a range of 0 to 1, the number 1 passes and 1.5 throws.
            if (!(number >= min && number <= max))
                throw EStoredValueError("expects a number from " + FormatStoredNumber(min) + " to "
                    + FormatStoredNumber(max) + ", found " + value.Describe());
        }
        set(instance, value, context);
    };
}

void ThrowWrongInstance(const TComponent& instance, const std::string& className)
{
    throw EInvalidOperation("class registry: a " + instance.ClassName() + " was handed to the properties of "
        + className + "; its registration names the wrong C++ class");
}

void ThrowEventMismatch(const std::string& eventName, const std::string& methodName)
{
    throw EStoredValueError("method " + methodName + " does not have the parameters of event " + eventName);
}

// The method is looked up in the class of the root, not of the component that has the event, so a
// button's event can name a method of its form. The result holds a std::function of the method's
// own parameters, and BindEvent then checks it against the event's type.
std::any BindMethod(const std::string& eventName, const TStoredValue& value, const TReadContext& context)
{
    if (value.Kind != TStoredKind::skIdentifier)
        ThrowStoredValueMismatch("the name of a published method of " + context.RootClass.Name, value);
    const TMethodInfo* method = context.Registry.FindMethod(context.RootClass, value.Text);
    if (method == nullptr)
        throw EStoredValueError(
            context.RootClass.Name + " has no published method " + value.Text + " for " + eventName);
    return method->Bind(context.Root);
}

TClassRegistry& TClassRegistry::Global()
{
    // Created on the first call, so registrations that run during static initialisation of other
    // files find it ready.
    static TClassRegistry registry;
    return registry;
}

// The parent is stored by name and not looked up here, so a class may be registered before its
// parent.
TClassInfo& TClassRegistry::Entry(std::string name, std::string parentName, std::type_index type)
{
    auto& slot = FClasses[name];
    if (slot) {
        // Registering a name again refills the same TClassInfo object, so pointers to it stay
        // valid, though not those to its former properties, methods or fields. The old type's
        // entry has to go first, or ClassOf would still map that type to a class that may now
        // stand for another.
        FByType.erase(slot->Type);
        *slot = TClassInfo {};
    } else {
        slot = std::make_unique<TClassInfo>();
    }
    slot->Name = std::move(name);
    slot->ParentName = std::move(parentName);
    slot->Type = type;
    FByType[type] = slot.get();
    return *slot;
}

const TClassInfo* TClassRegistry::FindClass(std::string_view name) const
{
    auto found = FClasses.find(name);
    return found == FClasses.end() ? nullptr : found->second.get();
}

std::vector<const TClassInfo*> TClassRegistry::Classes() const
{
    std::vector<const TClassInfo*> classes;
    classes.reserve(FClasses.size());
    for (const auto& entry : FClasses)
        classes.push_back(entry.second.get());
    return classes;
}

const TClassInfo* TClassRegistry::ClassOf(const TComponent& component) const
{
    // typeid gives the dynamic type of the object, so an instance of an unregistered subclass
    // yields nullptr and not its registered ancestor.
    auto found = FByType.find(typeid(component));
    return found == FByType.end() ? nullptr : found->second;
}

const TClassInfo* TClassRegistry::ParentOf(const TClassInfo& info) const
{
    if (info.ParentName.empty())
        return nullptr;
    const TClassInfo* parent = FindClass(info.ParentName);
    if (parent == nullptr)
        throw EClassNotFound(
            "class " + info.Name + " derives from " + info.ParentName + ", which is not registered");
    return parent;
}

std::vector<const TClassInfo*> TClassRegistry::Lineage(const TClassInfo& info) const
{
    std::vector<const TClassInfo*> lineage;
    for (const TClassInfo* c = &info; c != nullptr; c = ParentOf(*c)) {
        // Checked before adding, so a chain of exactly 64 classes passes and a 65th throws. This
        // also ends the walk when parents form a cycle.
        if (lineage.size() == MaxLineage)
            throw EInvalidOperation("the parent classes of " + info.Name + " form a cycle");
        lineage.push_back(c);
    }
    return lineage;
}

// The class itself counts as its own ancestor here. Classes are compared by registered name, not
// by C++ type.
bool TClassRegistry::InheritsFrom(const TClassInfo& info, std::string_view ancestorName) const
{
    auto lineage = Lineage(info);
    return std::any_of(
        lineage.begin(), lineage.end(), [&](const TClassInfo* c) { return c->Name == ancestorName; });
}

// The member pointer picks which list to search, so properties, methods and fields share one rule:
// the nearest class wins. The whole lineage is built first, so an unregistered parent throws even
// if the class itself has the name. The result points into the class's vector and lasts only until
// that list changes.
template<typename Info>
const Info* TClassRegistry::FindInLineage(
    const TClassInfo& info, std::vector<Info> TClassInfo::*list, std::string_view name) const
{
    for (const TClassInfo* c : Lineage(info))
        for (const Info& entry : c->*list)
            if (entry.Name == name)
                return &entry;
    return nullptr;
}

const TPropertyInfo* TClassRegistry::FindProperty(const TClassInfo& info, std::string_view name) const
{
    return FindInLineage(info, &TClassInfo::Properties, name);
}

const TMethodInfo* TClassRegistry::FindMethod(const TClassInfo& info, std::string_view name) const
{
    return FindInLineage(info, &TClassInfo::Methods, name);
}

const TFieldInfo* TClassRegistry::FindField(const TClassInfo& info, std::string_view name) const
{
    return FindInLineage(info, &TClassInfo::Fields, name);
}

std::vector<const TPropertyInfo*> TClassRegistry::PublishedProperties(const TClassInfo& info) const
{
    auto lineage = Lineage(info);
    std::vector<const TPropertyInfo*> published;
    // From the root class down: each class keeps what it does not re-list, then appends its own order.
    for (auto c = lineage.rbegin(); c != lineage.rend(); ++c) {
        const TClassInfo& cls = **c;
        // Compared by name, so a property declared again drops its ancestor's version as well as
        // its old place. With a parent order of A, B, C and a child order of B, D, the result is
        // A, C, B, D.
        std::erase_if(published, [&](const TPropertyInfo* p) {
            return std::find(cls.Order.begin(), cls.Order.end(), p->Name) != cls.Order.end();
        });
        for (const std::string& name : cls.Order) {
            // Looked up from this level of the lineage: a name that was only re-listed resolves to
            // the ancestor's declaration, and one declared here to the new one.
            const TPropertyInfo* property = FindProperty(cls, name);
            if (property == nullptr)
                throw EInvalidOperation(
                    "class " + cls.Name + " publishes " + name + ", which no ancestor declares");
            published.push_back(property);
        }
    }
    return published;
}

} // namespace Lumento
