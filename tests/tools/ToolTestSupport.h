// SPDX-License-Identifier: MIT
#pragma once
// Support for the tools' tests: running a tool as a process, in a temporary folder.
#include <filesystem>
#include <string>
#include <vector>

#include "support/TTempFolder.h"

namespace Lumento {

using Testing::TTempFolder;

// The arguments as a shell would show them, for test names: --width 0 'a b'.
[[nodiscard]] std::string JoinArguments(const std::vector<std::string>& arguments);

struct TProcessResult {
    int ExitStatus = -1; // -1 when the process did not exit normally
    std::string Output; // standard output
    std::string Errors; // standard error
};

// Runs a program with arguments (no shell) in a folder, with extra environment entries
// ("NAME=value"; "NAME=" removes NAME), and waits for it. Under LeakSanitizer the
// program is given the system-library suppressions of tests/e2e/lsan.supp unless the entries set
// LSAN_OPTIONS.
[[nodiscard]] TProcessResult RunProcess(const std::string& program, const std::vector<std::string>& arguments,
    const std::filesystem::path& workingFolder = {}, const std::vector<std::string>& environment = {});

} // namespace Lumento
