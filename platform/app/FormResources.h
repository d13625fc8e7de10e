#pragma once
// Stored form layouts compiled into the program, found by name: a form class's layout
// is registered under its class name in capitals ("TFORM2").
#include <optional>
#include <string>
#include <string_view>

namespace Lumento {

// The text must outlive the program's forms (a string literal does). Registering a name
// again replaces it.
void RegisterFormResource(const std::string& name, std::string_view text);
[[nodiscard]] std::optional<std::string_view> FindFormResource(const std::string& name);
// The name under which a form class's layout is found.
[[nodiscard]] std::string FormResourceName(const std::string& className);

} // namespace Lumento
