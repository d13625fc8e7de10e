// SPDX-License-Identifier: MIT
#include "tools/common/OptionValues.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "tools/common/ECommandLineError.h"

namespace Lumento {

namespace {

// Turns option texts into checked values and turns sides and colours back into text. Each parser
// checks the whole text and hands anything unfit to one function, which throws ECommandLineError
// with the option, the expected form and the text. The table of side names serves both directions.
[[noreturn]] void Reject(const std::string& option, const std::string& text, const std::string& expected)
{
    throw ECommandLineError("--" + option + " must be " + expected + ", not '" + text + "'");
}

// Empty text fails. The bytes are read as unsigned char because the ctype functions do not accept
// negative values other than EOF.
bool AllOf(const std::string& text, int (*test)(int))
{
    for (const unsigned char c : text)
        if (test(c) == 0)
            return false;
    return !text.empty();
}

struct TSideName {
    const char* Name;
    TSide Side;
};
constexpr std::array<TSideName, 4> SideNames { {
    { "top", TSide::sdTop },
    { "left", TSide::sdLeft },
    { "bottom", TSide::sdBottom },
    { "right", TSide::sdRight },
} };

} // namespace

int ParseWholeNumber(const std::string& option, const std::string& text, int min, int max)
{
    const std::string expected = "a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    if (!AllOf(text, &isdigit))
        Reject(option, text, expected);
    // Wider than int, so a value such as 3000000000 is still compared with max before the cast;
    // digits too many even for this type come back as an error.
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc {} || end != text.data() + text.size() || value < min || value > max)
        Reject(option, text, expected);
    return static_cast<int>(value);
}

float ParseNumber(const std::string& option, const std::string& text)
{
    const std::string expected = "a number such as 4 or 4.5";
    // strtod would also take "inf", "nan" and hex floats; accept plain decimals only.
    for (const unsigned char c : text)
        if (std::isdigit(c) == 0 && c != '.' && c != '-' && c != '+' && c != 'e' && c != 'E')
            Reject(option, text, expected);
    char* end = nullptr;
    const double value = std::strtod(text.c_str(), &end);
    // "4.5.1" passes the character filter, but strtod stops after 4.5 and leaves end short.
    // "1e999" becomes infinity and is refused too.
    if (text.empty() || end != text.c_str() + text.size() || !std::isfinite(value) || std::fabs(value) > 1e6)
        Reject(option, text, expected);
    return static_cast<float>(value);
}

TAlphaColor ParseColor(const std::string& option, const std::string& text)
{
    // Exactly eight digits fit 32 bits, so the conversion cannot overflow.
    if (text.size() != 8 || !AllOf(text, &isxdigit))
        Reject(option, text, "eight hex digits, alpha first (AARRGGBB, e.g. FF7FE0F8)");
    return static_cast<TAlphaColor>(std::strtoul(text.c_str(), nullptr, 16));
}

TSide ParseSide(const std::string& option, const std::string& text)
{
    for (const TSideName& entry : SideNames) {
        // Gives "sdtop", which equals "sdTop" when case is ignored.
        const std::string memberName = std::string("sd") + entry.Name;
        if (strcasecmp(text.c_str(), entry.Name) == 0 || strcasecmp(text.c_str(), memberName.c_str()) == 0)
            return entry.Side;
    }
    Reject(option, text, "top, left, bottom or right");
}

std::string SideName(TSide side)
{
    for (const TSideName& entry : SideNames)
        if (entry.Side == side)
            return entry.Name;
    // A value outside the table, such as 7, gives "side 7".
    return "side " + std::to_string(static_cast<int>(side));
}

std::string ColorText(TAlphaColor color)
{
    // Eight digits and the terminating null.
    std::array<char, 9> digits {};
    std::snprintf(digits.data(), digits.size(), "%08X", static_cast<unsigned>(color));
    return digits.data();
}

bool HasPngExtension(const std::string& fileName)
{
    // The length test comes first, so the offset cannot go below zero; a bare ".png" is refused.
    return fileName.size() > 4 && strcasecmp(fileName.c_str() + fileName.size() - 4, ".png") == 0;
}

} // namespace Lumento
