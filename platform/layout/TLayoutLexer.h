// SPDX-License-Identifier: MIT
#pragma once
// Splits the text of a stored form into tokens, each with its line and column
// (1-based; columns count bytes). Raises EParserError on text that is no token, and
// on a string that is not UTF-8 or decodes to more than MaxStringBytes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

enum class TLayoutToken {
    ltEnd, // end of the text
    ltNewline,
    ltIdentifier, // letters, digits and '_', not starting with a digit
    ltInteger,
    ltFloat,
    ltString, // Text holds the decoded contents
    ltColour, // x and eight hex digits
    ltColon,
    ltEquals,
    ltDot,
    ltComma,
    ltOpenBracket,
    ltCloseBracket
};

struct LUMENTO_EXPORT TLayoutTokenInfo {
    TLayoutToken Kind = TLayoutToken::ltEnd;
    std::string Text; // identifier or string contents
    std::int64_t Integer = 0;
    double Float = 0;
    TAlphaColor Colour = 0;
    int Line = 1;
    int Column = 1;
};

class LUMENTO_EXPORT TLayoutLexer {
public:
    // Longest decoded string: far above any caption, name or file name, and within what
    // text layout wraps quickly (as MaxDrawnTextBytes).
    static constexpr std::size_t MaxStringBytes = std::size_t { 8 } * 1024;

    explicit TLayoutLexer(std::string_view text);

    // The next token; ltEnd at the end, again on every later call.
    [[nodiscard]] TLayoutTokenInfo Next();

private:
    void SkipBlanks();
    [[nodiscard]] TLayoutTokenInfo Number(TLayoutTokenInfo token);
    [[nodiscard]] TLayoutTokenInfo String(TLayoutTokenInfo token);
    void Escape(std::string& out);
    [[noreturn]] void Fail(const std::string& message) const;
    [[nodiscard]] bool AtEnd() const { return FPos >= FText.size(); }
    [[nodiscard]] char Peek(std::size_t ahead = 0) const
    {
        return FPos + ahead < FText.size() ? FText[FPos + ahead] : '\0';
    }
    void Advance(std::size_t count = 1);

    std::string_view FText;
    std::size_t FPos = 0;
    int FLine = 1;
    int FColumn = 1;
};

// A readable name of a token kind for messages: "'='", "end of line", "a name".
[[nodiscard]] LUMENTO_EXPORT std::string DescribeToken(const TLayoutTokenInfo& token);

} // namespace Lumento
