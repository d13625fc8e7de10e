// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/TStoredValue.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Lumento {

// Builds stored values, describes them for messages, and reads them back as typed values with
// checks. Kind says which field holds the value; the factories set that field and leave the others
// at their defaults, so equality of whole values works. Readers test Kind first and throw
// EStoredValueError on a mismatch, while EnumNameAt, used for writing, throws EInvalidOperation.
// Enumeration readers get their names from the caller, with the position in the list as the
// member's value.
TStoredValue TStoredValue::OfInteger(std::int64_t value)
{
    TStoredValue v;
    v.Kind = TStoredKind::skInteger;
    v.Integer = value;
    return v;
}

TStoredValue TStoredValue::OfFloat(double value)
{
    TStoredValue v;
    v.Kind = TStoredKind::skFloat;
    v.Float = value;
    return v;
}

TStoredValue TStoredValue::OfString(std::string value)
{
    TStoredValue v;
    v.Kind = TStoredKind::skString;
    v.Text = std::move(value);
    return v;
}

TStoredValue TStoredValue::OfIdentifier(std::string name)
{
    TStoredValue v;
    v.Kind = TStoredKind::skIdentifier;
    v.Text = std::move(name);
    return v;
}

TStoredValue TStoredValue::OfSet(std::vector<std::string> members)
{
    TStoredValue v;
    v.Kind = TStoredKind::skSet;
    v.Members = std::move(members);
    return v;
}

TStoredValue TStoredValue::OfColour(TAlphaColor colour)
{
    TStoredValue v;
    v.Kind = TStoredKind::skColour;
    v.Colour = colour;
    return v;
}

// Tries the float form first: the double 121.59999847412109 equals a float exactly and becomes
// "121.6". The double 0.1 equals no float, so it is formatted as a double and still gives "0.1".
std::string FormatStoredNumber(double value)
{
    char buffer[64];
    std::to_chars_result result;
    auto single = static_cast<float>(value);
    if (std::isfinite(value) && static_cast<double>(single) == value)
        result = std::to_chars(buffer, buffer + sizeof buffer, single);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value);
    // std::to_chars writes no terminating zero, so the end pointer sets the length.
    return std::string(buffer, result.ptr);
}

// Strings over 40 bytes are not quoted, to keep error messages readable.
std::string TStoredValue::Describe() const
{
    switch (Kind) {
    case TStoredKind::skInteger:
        return "the integer " + std::to_string(Integer);
    case TStoredKind::skFloat:
        return "the number " + FormatStoredNumber(Float);
    case TStoredKind::skString:
        return Text.size() <= 40 ? "the string '" + Text + "'" : "a string";
    case TStoredKind::skIdentifier:
        return "the name " + Text;
    case TStoredKind::skSet:
        return "a set";
    case TStoredKind::skColour: {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, "x%08X", static_cast<unsigned>(Colour));
        return std::string("the colour ") + buffer;
    }
    }
    return "a value";
}

void ThrowStoredValueMismatch(std::string_view what, const TStoredValue& found)
{
    throw EStoredValueError("expects " + std::string(what) + ", found " + found.Describe());
}

// Only these exact spellings count: "true" and the integer 1 are mismatches, the latter reading
// "expects True or False, found the integer 1".
bool TValueCodec<bool>::Read(const TStoredValue& value)
{
    if (value.Kind == TStoredKind::skIdentifier) {
        if (value.Text == "True")
            return true;
        if (value.Text == "False")
            return false;
    }
    ThrowStoredValueMismatch("True or False", value);
}

std::string TValueCodec<std::string>::Read(const TStoredValue& value)
{
    if (value.Kind != TStoredKind::skString)
        ThrowStoredValueMismatch("a quoted string", value);
    return value.Text;
}

// Both bounds are inclusive. The integer codec passes the range of its type, so its narrowing cast
// loses nothing: for an unsigned 8-bit type, 255 passes and 256 throws. A float is refused even
// when whole, as 5.0 is.
std::int64_t ReadStoredInteger(const TStoredValue& value, std::int64_t min, std::int64_t max)
{
    if (value.Kind != TStoredKind::skInteger)
        ThrowStoredValueMismatch("an integer", value);
    if (value.Integer < min || value.Integer > max)
        ThrowStoredValueMismatch(
            "an integer from " + std::to_string(min) + " to " + std::to_string(max), value);
    return value.Integer;
}

// Integers are accepted too, so a float property may be written as 438. Those beyond 2^53 in size
// may be rounded by the conversion.
double ReadStoredNumber(const TStoredValue& value, double limit)
{
    double number = 0;
    if (value.Kind == TStoredKind::skInteger)
        number = static_cast<double>(value.Integer);
    else if (value.Kind == TStoredKind::skFloat)
        number = value.Float;
    else
        ThrowStoredValueMismatch("a number", value);
    // The finite test matters on its own: with an infinite limit, infinity would pass the
    // comparison.
    if (!std::isfinite(number) || !(std::abs(number) <= limit))
        ThrowStoredValueMismatch("a number of at most " + FormatStoredNumber(limit) + " in size", value);
    return number;
}

// The comparison is case-sensitive, and the first match wins if a name occurs twice.
int FindEnumName(const std::vector<std::string>& names, std::string_view name)
{
    auto found = std::find(names.begin(), names.end(), name);
    return found == names.end() ? -1 : static_cast<int>(found - names.begin());
}

namespace {

std::string NameList(const std::vector<std::string>& names)
{
    std::string list;
    for (const std::string& name : names)
        list += (list.empty() ? "" : ", ") + name;
    return list;
}

// An enumeration that was not registered has an empty name list and may have an empty type name as
// well. Checking first gives a clear message instead of "one of" followed by nothing.
void RequireNames(const std::string& typeName, const std::vector<std::string>& names)
{
    if (names.empty())
        throw EStoredValueError("the enumeration " + (typeName.empty() ? std::string("type") : typeName)
            + " has no registered names");
}

} // namespace

int ReadEnumIndex(
    const std::string& typeName, const std::vector<std::string>& names, const TStoredValue& value)
{
    RequireNames(typeName, names);
    // A value of another kind gets -1 like an unknown name, so both end in the same message
    // listing the valid names.
    int index = value.Kind == TStoredKind::skIdentifier ? FindEnumName(names, value.Text) : -1;
    if (index < 0)
        ThrowStoredValueMismatch("one of " + NameList(names), value);
    return index;
}

// Member N of the names sets bit N, so members 0 and 2 give 1 | 4 = 5. An empty set gives 0, and a
// repeated member changes nothing.
std::uint32_t ReadSetBits(
    const std::string& typeName, const std::vector<std::string>& names, const TStoredValue& value)
{
    RequireNames(typeName, names);
    if (value.Kind != TStoredKind::skSet)
        ThrowStoredValueMismatch("a set of " + typeName + " in brackets", value);
    std::uint32_t bits = 0;
    for (const std::string& member : value.Members) {
        int index = FindEnumName(names, member);
        // Bits beyond 31 do not fit the result, and shifting a 32-bit value by 32 or more is
        // undefined.
        if (index < 0 || index >= 32)
            throw EStoredValueError("expects members among " + NameList(names) + ", found " + member);
        bits |= std::uint32_t { 1 } << index;
    }
    return bits;
}

// Returns a reference into names, so it holds only until that list changes, as when
// RegisterEnumNames replaces it. The negative test comes before the cast, which would turn -1 into
// a huge index.
const std::string& EnumNameAt(const std::string& typeName, const std::vector<std::string>& names, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= names.size())
        throw EInvalidOperation(
            "the value " + std::to_string(index) + " of " + typeName + " has no name to store");
    return names[static_cast<std::size_t>(index)];
}

TAlphaColor TColourCodec::Read(const TStoredValue& value)
{
    if (value.Kind != TStoredKind::skColour)
        ThrowStoredValueMismatch("a colour (x and eight hex digits, alpha first)", value);
    return value.Colour;
}

// A name gives its listed value directly; min and max apply to values written as numbers. An
// unknown name throws with the whole list of known ones.
std::int64_t ReadNamedInteger(
    const std::vector<TNamedInteger>& names, const TStoredValue& value, std::int64_t min, std::int64_t max)
{
    if (value.Kind == TStoredKind::skIdentifier) {
        for (const TNamedInteger& named : names)
            if (value.Text == named.Name)
                return named.Value;
        std::vector<std::string> known;
        known.reserve(names.size());
        for (const TNamedInteger& named : names)
            known.emplace_back(named.Name);
        ThrowStoredValueMismatch("an integer or one of " + NameList(known), value);
    }
    return ReadStoredInteger(value, min, max);
}

// When several names share a value, the first listed is written, so the order of the list decides
// the stored spelling.
TStoredValue WriteNamedInteger(const std::vector<TNamedInteger>& names, std::int64_t value)
{
    for (const TNamedInteger& named : names)
        if (named.Value == value)
            return TStoredValue::OfIdentifier(named.Name);
    return TStoredValue::OfInteger(value);
}

} // namespace Lumento
