// SPDX-License-Identifier: MIT
#pragma once
// A small scanner for GNU-style command lines: "--name value", "--name=value", flags
// without a value, and positional arguments. "--" ends the options.
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

namespace Lumento {

struct TOptionSpec {
    std::string Name; // without the leading dashes: "width"
    bool TakesValue = true;
    bool Repeatable = false;
};

struct TParsedOption {
    std::string Name;
    std::string Value; // empty for a flag
};

class TCommandLine {
public:
    // Raises ECommandLineError for an unknown option, a missing value, a value given
    // to a flag, or an option given twice that is not repeatable.
    TCommandLine(const std::vector<std::string>& arguments, std::initializer_list<TOptionSpec> rules);

    [[nodiscard]] bool Has(const std::string& name) const;
    // The value of a single-valued option, or nothing when it was not given.
    [[nodiscard]] std::optional<std::string> Value(const std::string& name) const;
    // Every value of a repeatable option, in the order given.
    [[nodiscard]] std::vector<std::string> Values(const std::string& name) const;
    [[nodiscard]] const std::vector<std::string>& Positional() const { return FPositional; }

private:
    std::vector<TParsedOption> FOptions;
    std::vector<std::string> FPositional;
};

// argv without the program name.
[[nodiscard]] std::vector<std::string> ArgumentsOf(int argc, char** argv);

} // namespace Lumento
