// SPDX-License-Identifier: MIT
#include "tools/common/TCommandLine.h"

#include <algorithm>

#include "tools/common/ECommandLineError.h"

namespace Lumento {

namespace {

// Splits command-line arguments into options and positional arguments by a table of rules, then
// answers questions about them. The constructor does all the checking: it looks each name up with
// FindSpec and stores what it accepts in the order given. Has, Value and Values only search that
// stored list, so a name missing from the rules simply reads as not given.
const TOptionSpec* FindSpec(const std::vector<TOptionSpec>& rules, const std::string& name)
{
    const auto found
        = std::find_if(rules.begin(), rules.end(), [&](const TOptionSpec& s) { return s.Name == name; });
    return found == rules.end() ? nullptr : &*found;
}

} // namespace

TCommandLine::TCommandLine(
    const std::vector<std::string>& arguments, std::initializer_list<TOptionSpec> specList)
{
    const std::vector<TOptionSpec> rules(specList);
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // An empty argument and a lone "-" are positional. The size test also guards the reads of
        // argument[0] here and argument[1] below.
        if (optionsEnded || argument.size() < 2 || argument[0] != '-') {
            FPositional.push_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // "-h" is the one short option; everything else is spelled out.
        if (argument != "-h" && argument[1] != '-')
            throw ECommandLineError("unknown option '" + argument + "'");
        // Both spellings become "help", so "-h --help" counts as one option given twice.
        std::string name = argument == "-h" ? "help" : argument.substr(2);
        std::optional<std::string> inlineValue;
        // Only the first "=" splits, so "--caption=a=b" has the value "a=b". "--caption=" has an
        // empty value, which is not the same as having none.
        if (const auto equals = name.find('='); equals != std::string::npos) {
            inlineValue = name.substr(equals + 1);
            name.resize(equals);
        }
        const TOptionSpec* rule = FindSpec(rules, name);
        if (rule == nullptr)
            throw ECommandLineError("unknown option '--" + name + "'");
        // Has sees only the options before this one, because the current one is stored at the end
        // of the pass.
        if (!rule->Repeatable && Has(name))
            throw ECommandLineError("option '--" + name + "' is given more than once");
        TParsedOption option { name, {} };
        if (rule->TakesValue) {
            // The next argument is taken whatever it looks like, even with leading dashes, and ++i
            // keeps the loop from reading it again as an option.
            if (inlineValue)
                option.Value = *inlineValue;
            else if (i + 1 < arguments.size())
                option.Value = arguments[++i];
            else
                throw ECommandLineError("option '--" + name + "' needs a value");
        } else if (inlineValue) {
            throw ECommandLineError("option '--" + name + "' takes no value");
        }
        FOptions.push_back(std::move(option));
    }
}

bool TCommandLine::Has(const std::string& name) const
{
    return std::any_of(
        FOptions.begin(), FOptions.end(), [&](const TParsedOption& o) { return o.Name == name; });
}

// Returns the first match. A flag that was given yields an empty string, not nullopt, so use Has
// for flags and Values for repeatable options.
std::optional<std::string> TCommandLine::Value(const std::string& name) const
{
    for (const TParsedOption& option : FOptions)
        if (option.Name == name)
            return option.Value;
    return std::nullopt;
}

std::vector<std::string> TCommandLine::Values(const std::string& name) const
{
    std::vector<std::string> values;
    for (const TParsedOption& option : FOptions)
        if (option.Name == name)
            values.push_back(option.Value);
    return values;
}

std::vector<std::string> ArgumentsOf(int argc, char** argv)
{
    std::vector<std::string> arguments;
    // Starts past the program name; an argc of 0 or 1 gives an empty list.
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    return arguments;
}

} // namespace Lumento
