// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/TObject.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_set>

namespace Lumento {
namespace {

// Never destroyed: objects with static storage may still be freed after main returns.
std::unordered_set<const TObject*>& Live()
{
    static auto* live = new std::unordered_set<const TObject*>;
    return *live;
}

} // namespace

// Demangles the type's name and drops everything up to the last "::", so "Lumento::TStream"
// becomes "TStream".
std::string ClassNameOf(const std::type_info& type)
{
    int status = 0;
    // __cxa_demangle returns memory from malloc, so it must be released with free, not delete.
    std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), &std::free);
    // When demangling fails, the raw name from type_info stands in.
    std::string name = status == 0 && readable ? readable.get() : type.name();
    if (auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

TObject::TObject()
{
    Live().insert(this);
}

TObject::~TObject()
{
    Live().erase(this);
}

std::string TObject::ClassName() const
{
    // The virtual destructor makes typeid look at the dynamic type. During a base class's
    // constructor or destructor that is still the base.
    return ClassNameOf(typeid(*this));
}

std::map<std::string, std::size_t> LiveObjectsByClass()
{
    std::map<std::string, std::size_t> counts;
    // Reads each object's dynamic type, so a registered address must belong to an object that
    // still exists; the destructor removes it in time.
    for (const TObject* object : Live())
        ++counts[object->ClassName()];
    return counts;
}

std::size_t LiveObjectCount()
{
    return Live().size();
}

} // namespace Lumento
