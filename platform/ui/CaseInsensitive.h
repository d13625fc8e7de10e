// SPDX-License-Identifier: MIT
#pragma once
// Name comparison without regard to letter case (ASCII), as component, style and group
// names are compared.
#include <algorithm>
#include <cctype>
#include <string>

namespace Lumento {

[[nodiscard]] inline std::string LowerCase(std::string text)
{
    std::transform(text.begin(), text.end(), text.begin(),
        [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

[[nodiscard]] inline bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size()
        && std::equal(a.begin(), a.end(), b.begin(),
            [](unsigned char x, unsigned char y) { return std::tolower(x) == std::tolower(y); });
}

} // namespace Lumento
