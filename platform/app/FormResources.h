// SPDX-License-Identifier: MIT
#pragma once
// Stored form layouts compiled into the program, found by name: a form class's layout
// is registered under its class name in capitals ("TFORM2").
#include <optional>
#include <string>
#include <string_view>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

struct LUMENTO_EXPORT TFormResource {
    std::string_view Text; // must outlive the program's forms (a string literal does)
    // Registers the classes the layout names; run once, before the layout is first read.
    // Units register resources during static initialisation, when the class registry
    // cannot be used yet, hence the delay.
    void (*RegisterClasses)() = nullptr;
};

// Registering a name again replaces it.
LUMENTO_EXPORT void RegisterFormResource(const std::string& name, TFormResource resource);
// The resource, its classes registered; nullopt when there is none of that name.
[[nodiscard]] LUMENTO_EXPORT std::optional<std::string_view> FindFormResource(const std::string& name);
// The layout alone, its classes not registered: for looking ahead at what it holds.
[[nodiscard]] LUMENTO_EXPORT std::optional<std::string_view> FormResourceText(const std::string& name);
// The name under which a form class's layout is found.
[[nodiscard]] LUMENTO_EXPORT std::string FormResourceName(const std::string& className);

} // namespace Lumento
