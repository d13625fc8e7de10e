#include "platform/app/FormResources.h"

#include <algorithm>
#include <cctype>
#include <map>

namespace Lumento {
namespace {

// Filled by units' initialisation, so it must exist before any of them runs.
std::map<std::string, std::string_view>& Resources()
{
    static std::map<std::string, std::string_view> resources;
    return resources;
}

} // namespace

void RegisterFormResource(const std::string& name, std::string_view text)
{
    Resources()[name] = text;
}

std::optional<std::string_view> FindFormResource(const std::string& name)
{
    const auto found = Resources().find(name);
    if (found == Resources().end())
        return std::nullopt;
    return found->second;
}

std::string FormResourceName(const std::string& className)
{
    std::string name = className;
    std::transform(name.begin(), name.end(), name.begin(),
        [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

} // namespace Lumento
