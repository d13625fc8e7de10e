// SPDX-License-Identifier: MIT
#include "lumento/platform/app/FormResources.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Lumento {
namespace {

// One map holds a layout per name, together with whether its classes are registered. Registration
// only stores the entry; FindFormResource runs the class registration on first use, while
// FormResourceText leaves it pending.
struct TEntry {
    TFormResource Resource;
    bool ClassesRegistered = false;
};

// Filled by units' initialisation, so it must exist before any of them runs.
std::map<std::string, TEntry>& Resources()
{
    static std::map<std::string, TEntry> resources;
    return resources;
}

} // namespace

void RegisterFormResource(const std::string& name, TFormResource resource)
{
    // Replacing the entry also clears ClassesRegistered, so the new resource's classes are
    // registered at its next find.
    Resources()[name] = { resource };
}

std::optional<std::string_view> FindFormResource(const std::string& name)
{
    const auto found = Resources().find(name);
    if (found == Resources().end())
        return std::nullopt;
    TEntry& entry = found->second;
    if (!entry.ClassesRegistered && entry.Resource.RegisterClasses != nullptr)
        entry.Resource.RegisterClasses();
    // Set after the call, so if RegisterClasses throws, the next lookup tries again.
    entry.ClassesRegistered = true;
    return entry.Resource.Text;
}

std::optional<std::string_view> FormResourceText(const std::string& name)
{
    const auto found = Resources().find(name);
    if (found == Resources().end())
        return std::nullopt;
    return found->second.Resource.Text;
}

std::string FormResourceName(const std::string& className)
{
    std::string name = className;
    // toupper is undefined for negative values, hence the unsigned char parameter.
    std::transform(name.begin(), name.end(), name.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

} // namespace Lumento
