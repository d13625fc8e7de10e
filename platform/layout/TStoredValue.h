// SPDX-License-Identifier: MIT
#pragma once
// A property value as a stored form writes it, and the codecs that turn typed
// property values into stored values and back.
//
//   kind         written as                 C++ types (TValueCodec)
//   integer      438, -21                   signed and unsigned integers (range-checked)
//   float        121.6, -0.5, 1e-3          float, double (integers are accepted too)
//   string       'it\'s'                    std::string
//   identifier   True, alClient, FormCreate bool, enumerations with registered names, events
//   set          [ssFamily, ssStyle]        TSet<E> of such an enumeration
//   colour       xFF46E5E8                  TAlphaColor through TColourCodec
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/rtl/TObject.h"
#include "lumento/platform/rtl/TSet.h"

namespace Lumento {

enum class TStoredKind { skInteger, skFloat, skString, skIdentifier, skSet, skColour };

struct LUMENTO_EXPORT TStoredValue {
    TStoredKind Kind = TStoredKind::skInteger;
    std::int64_t Integer = 0;
    double Float = 0;
    std::string Text; // string contents or identifier
    std::vector<std::string> Members; // set members, in written order
    TAlphaColor Colour = 0;

    [[nodiscard]] static TStoredValue OfInteger(std::int64_t value);
    [[nodiscard]] static TStoredValue OfFloat(double value);
    [[nodiscard]] static TStoredValue OfString(std::string value);
    [[nodiscard]] static TStoredValue OfIdentifier(std::string name);
    [[nodiscard]] static TStoredValue OfSet(std::vector<std::string> members);
    [[nodiscard]] static TStoredValue OfColour(TAlphaColor colour);

    // For messages: "the integer 5", "the identifier alClient", "the string 'abc'".
    [[nodiscard]] std::string Describe() const;
    friend bool operator==(const TStoredValue&, const TStoredValue&) = default;
};

// The shortest text that reads back as the same number; a value that is exactly a
// float is written as the float it is ("121.6", not "121.59999847412109").
[[nodiscard]] LUMENTO_EXPORT std::string FormatStoredNumber(double value);

// A stored value that does not suit its property. The reader turns it into an
// EParserError that names the property, the line and the column.
class LUMENTO_EXPORT EStoredValueError : public Exception {
public:
    using Exception::Exception;
};

// "expects <what>, found <value.Describe()>"
[[noreturn]] LUMENTO_EXPORT void ThrowStoredValueMismatch(std::string_view what, const TStoredValue& found);

// ---- enumeration names, given once per enumeration type ----

template<typename E>
requires std::is_enum_v<E>
struct LUMENTO_EXPORT TEnumNames {
    // Member N (value N) is Names[N].
    static inline std::string TypeName;
    static inline std::vector<std::string> Names;
};

// RegisterEnumNames<TSide>("TSide", {"sdTop", "sdLeft", "sdBottom", "sdRight"}): the
// members in value order, from 0. Registering again replaces the names.
template<typename E>
void RegisterEnumNames(const std::string& typeName, std::initializer_list<const char*> names)
{
    TEnumNames<E>::TypeName = typeName;
    TEnumNames<E>::Names.assign(names.begin(), names.end());
}

// ---- codecs: static T Read(const TStoredValue&), static TStoredValue Write(const T&) ----

template<typename T> struct TValueCodec; // specialised below for the types the format knows

template<> struct LUMENTO_EXPORT TValueCodec<bool> {
    static bool Read(const TStoredValue& value);
    static TStoredValue Write(bool value) { return TStoredValue::OfIdentifier(value ? "True" : "False"); }
};

template<> struct LUMENTO_EXPORT TValueCodec<std::string> {
    static std::string Read(const TStoredValue& value);
    static TStoredValue Write(const std::string& value) { return TStoredValue::OfString(value); }
};

// The integer of an integer value, checked against [min, max]; the message names the range.
[[nodiscard]] LUMENTO_EXPORT std::int64_t ReadStoredInteger(
    const TStoredValue& value, std::int64_t min, std::int64_t max);
// The number of an integer or float value, checked to be finite and within +-limit.
[[nodiscard]] LUMENTO_EXPORT double ReadStoredNumber(const TStoredValue& value, double limit);

template<std::integral T>
requires(!std::same_as<T, bool>) struct TValueCodec<T> {
    static T Read(const TStoredValue& value)
    {
        constexpr auto max = std::numeric_limits<T>::max();
        constexpr std::int64_t limit = std::cmp_greater(max, std::numeric_limits<std::int64_t>::max())
            ? std::numeric_limits<std::int64_t>::max()
            : static_cast<std::int64_t>(max);
        return static_cast<T>(ReadStoredInteger(value, std::numeric_limits<T>::min(), limit));
    }
    static TStoredValue Write(T value) { return TStoredValue::OfInteger(static_cast<std::int64_t>(value)); }
};

template<std::floating_point T> struct TValueCodec<T> {
    static T Read(const TStoredValue& value)
    {
        // The largest float is written rounded ("3.4028235e+38"), a little beyond it.
        constexpr double max = static_cast<double>(std::numeric_limits<T>::max());
        double number
            = ReadStoredNumber(value, max * (1 + static_cast<double>(std::numeric_limits<T>::epsilon()) / 4));
        return static_cast<T>(std::clamp(number, -max, max));
    }
    static TStoredValue Write(T value) { return TStoredValue::OfFloat(static_cast<double>(value)); }
};

// Index of `name` in `names`, or -1.
[[nodiscard]] LUMENTO_EXPORT int FindEnumName(const std::vector<std::string>& names, std::string_view name);
// Throws when the enumeration has no names or `value` is not an identifier among them.
[[nodiscard]] LUMENTO_EXPORT int ReadEnumIndex(
    const std::string& typeName, const std::vector<std::string>& names, const TStoredValue& value);
[[nodiscard]] LUMENTO_EXPORT std::uint32_t ReadSetBits(
    const std::string& typeName, const std::vector<std::string>& names, const TStoredValue& value);
[[nodiscard]] LUMENTO_EXPORT const std::string& EnumNameAt(
    const std::string& typeName, const std::vector<std::string>& names, int index);

template<typename E>
requires std::is_enum_v<E>
struct LUMENTO_EXPORT TValueCodec<E> {
    static E Read(const TStoredValue& value)
    {
        return static_cast<E>(ReadEnumIndex(TEnumNames<E>::TypeName, TEnumNames<E>::Names, value));
    }
    static TStoredValue Write(E value)
    {
        return TStoredValue::OfIdentifier(
            EnumNameAt(TEnumNames<E>::TypeName, TEnumNames<E>::Names, static_cast<int>(value)));
    }
};

template<typename E> struct TValueCodec<TSet<E>> {
    static TSet<E> Read(const TStoredValue& value)
    {
        return TSet<E>::FromBits(ReadSetBits(TEnumNames<E>::TypeName, TEnumNames<E>::Names, value));
    }
    static TStoredValue Write(TSet<E> value)
    {
        std::vector<std::string> members;
        for (std::size_t i = 0; i < 32; ++i)
            if ((value.Bits() >> i) & 1u)
                members.push_back(
                    EnumNameAt(TEnumNames<E>::TypeName, TEnumNames<E>::Names, static_cast<int>(i)));
        return TStoredValue::OfSet(std::move(members));
    }
};

// TAlphaColor is a plain 32-bit integer, so colour properties name this codec.
struct LUMENTO_EXPORT TColourCodec {
    static TAlphaColor Read(const TStoredValue& value);
    static TStoredValue Write(TAlphaColor value) { return TStoredValue::OfColour(value); }
};

// An integer written by name when it has one (cursors: crHandPoint), else as a number.
struct LUMENTO_EXPORT TNamedInteger {
    const char* Name;
    std::int64_t Value;
};
[[nodiscard]] LUMENTO_EXPORT std::int64_t ReadNamedInteger(
    const std::vector<TNamedInteger>& names, const TStoredValue& value, std::int64_t min, std::int64_t max);
[[nodiscard]] LUMENTO_EXPORT TStoredValue WriteNamedInteger(
    const std::vector<TNamedInteger>& names, std::int64_t value);

} // namespace Lumento
