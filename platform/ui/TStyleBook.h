// SPDX-License-Identifier: MIT
#pragma once
// Named style objects a program registers. A styled control looks up its StyleLookup
// (or its default style name) here; each lookup builds a fresh style object.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TControl;

class LUMENTO_EXPORT TStyleBook {
public:
    using TStyleFactory = std::function<std::unique_ptr<TControl>()>;

    // The program-wide style book.
    [[nodiscard]] static TStyleBook& Global();

    void Register(const std::string& styleName, TStyleFactory factory); // case-insensitive name
    void Unregister(const std::string& styleName);
    // A new style object, or nullptr when no style of that name is registered.
    [[nodiscard]] std::unique_ptr<TControl> Build(const std::string& styleName) const;

private:
    std::map<std::string, TStyleFactory> FStyles; // keyed by lower-case name
};

} // namespace Lumento
