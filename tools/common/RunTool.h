// SPDX-License-Identifier: MIT
#pragma once
#include <functional>
#include <string>

namespace Lumento {

inline constexpr int ExitSuccess = 0;
inline constexpr int ExitFailure = 1; // something the user's input does not explain
inline constexpr int ExitBadInput = 2; // bad options, unreadable or malformed input, unwritable output

// Runs a tool's body and turns an error that escapes it into "TOOL: message" on
// standard error and the exit status of its kind; a command-line error also gets a
// pointer to --help. The body returns the exit status of a normal end.
[[nodiscard]] int RunTool(const std::string& toolName, const std::function<int()>& body);

// What --version prints: "TOOL (Lumento) VERSION", then the licence.
[[nodiscard]] std::string VersionText(const std::string& toolName);

} // namespace Lumento
