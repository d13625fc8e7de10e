// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/TLayoutLexer.h"

#include <charconv>
#include <cstdio>
#include <string>

#include "lumento/platform/rtl/Exception.h"

namespace Lumento {
namespace {

// Turns the text of a stored form into tokens, one per call. Next skips blanks and comments, notes
// where the token starts, then picks a branch by the first character; numbers and strings go to
// Number and String, which fill in the token they are handed. The methods share one cursor of
// offset, line and column, which Advance moves, so text is consumed through it to keep error
// positions right. Peek gives a zero byte past the end, which lets the scanning loops stop without
// their own end test. Bad text ends in an EParserError, and nothing here resumes after one.
bool IsIdentStart(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}
bool IsIdentChar(char c)
{
    return IsIdentStart(c) || IsDigit(c);
}
// The value 0 to 15 of a hex digit in either case, or -1 for another character. The zero byte Peek
// gives at the end also yields -1, so callers need no end test.
int HexValue(char c)
{
    if (IsDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Decides by shape alone: nine characters, x or X first, the rest hex digits. xFF46E5E8 qualifies;
// xFF46E5 is too short and stays an identifier.
bool IsColourLiteral(std::string_view word)
{
    if (word.size() != 9 || (word[0] != 'x' && word[0] != 'X'))
        return false;
    for (char c : word.substr(1))
        if (HexValue(c) < 0)
            return false;
    return true;
}

// Picks the shortest form for the code point: U+00E9 gives 0xC0 | 3 and 0x80 | 0x29, the bytes C3
// A9. It checks nothing itself; Escape rejects surrogates and values past U+10FFFF before calling.
void AppendUtf8(std::string& out, std::uint32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The length of the UTF-8 sequence that starts text, or 0 when it is not one: a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate or a code
// point past U+10FFFF.
std::size_t Utf8SequenceLength(std::string_view text)
{
    // The first byte is read without a size check, so text must not be empty. Bytes are compared
    // as unsigned because char may be signed, which would make 0xC3 negative.
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80; // the range of the second byte, which rules out overlong
    unsigned char high = 0xBF; // forms, surrogates and code points past U+10FFFF
    // C0 and C1 are left out since they could only start overlong two-byte forms; they end at the
    // 0 below, as do 80 to BF and F5 to FF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // For example, E0 80 80 would be an overlong zero, and ED A0 80 would be the surrogate
        // U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        // F4 8F BF BF is U+10FFFF, the last code point; F4 90 80 80 would be U+110000.
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    // The size test must come first: it guards the reads of the second byte here and of the later
    // bytes in the loop.
    if (text.size() < length || byte(1) < low || byte(1) > high)
        return 0;
    for (std::size_t i = 2; i < length; ++i)
        if (byte(i) < 0x80 || byte(i) > 0xBF)
            return 0;
    return length;
}

// Steps from sequence to sequence, so each call starts on a lead byte. Empty text counts as valid.
bool IsUtf8(std::string_view text)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = Utf8SequenceLength(text.substr(i));
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

std::string DescribeChar(char c)
{
    // Without the unsigned cast a byte such as 0xE9 could widen to a negative int and print as
    // FFFFFFE9.
    auto byte = static_cast<unsigned char>(c);
    char buffer[32];
    if (byte >= 0x21 && byte < 0x7F)
        std::snprintf(buffer, sizeof buffer, "the character '%c'", c);
    else
        std::snprintf(buffer, sizeof buffer, "the byte 0x%02X", byte);
    return buffer;
}

// Longer numbers are not values of any property.
constexpr std::size_t MaxNumberLength = 40;

} // namespace

// The lexer keeps only a view, so the text must outlive it. Tokens own copies of their strings and
// may be kept longer.
TLayoutLexer::TLayoutLexer(std::string_view text)
    : FText(text)
{
    // The offset is set directly rather than through Advance, so the first visible character is
    // still at column 1.
    if (FText.starts_with("\xEF\xBB\xBF"))
        FPos = 3; // a UTF-8 byte order mark
}

// Reports the current cursor position, the offending character itself. Errors about a whole number
// or string throw with the token's start instead.
void TLayoutLexer::Fail(const std::string& message) const
{
    throw EParserError(message, FLine, FColumn);
}

// Goes byte by byte so that a line break anywhere in the span updates the line count, and stops at
// the end of the text even if count is larger.
void TLayoutLexer::Advance(std::size_t count)
{
    for (; count > 0 && !AtEnd(); --count) {
        if (FText[FPos] == '\n') {
            ++FLine;
            FColumn = 1;
        } else {
            ++FColumn;
        }
        ++FPos;
    }
}

// Line breaks are not skipped, because they are tokens of their own. Dropping '\r' makes a CRLF
// pair yield a single ltNewline.
void TLayoutLexer::SkipBlanks()
{
    while (!AtEnd()) {
        char c = Peek();
        if (c == ' ' || c == '\t' || c == '\r') {
            Advance();
        } else if (c == '/' && Peek(1) == '/') {
            // Stops before the '\n', so a line with a trailing comment still yields its newline
            // token.
            while (!AtEnd() && Peek() != '\n')
                Advance();
        } else {
            break;
        }
    }
}

TLayoutTokenInfo TLayoutLexer::Next()
{
    SkipBlanks();
    TLayoutTokenInfo token;
    token.Line = FLine;
    token.Column = FColumn;
    // The token's default kind is ltEnd, and the cursor stays put, so later calls return the same
    // result.
    if (AtEnd())
        return token;
    char c = Peek();
    if (IsIdentStart(c)) {
        std::size_t start = FPos;
        while (!AtEnd() && IsIdentChar(Peek()))
            Advance();
        std::string_view word = FText.substr(start, FPos - start);
        if (IsColourLiteral(word)) {
            token.Kind = TLayoutToken::ltColour;
            // Each digit shifts in four bits from the left, so eight digits fill the 32-bit value
            // exactly: x00000012 gives 1, then 18.
            for (char digit : word.substr(1))
                token.Colour = (token.Colour << 4) | static_cast<TAlphaColor>(HexValue(digit));
        } else {
            token.Kind = TLayoutToken::ltIdentifier;
            token.Text = std::string(word);
        }
        return token;
    }
    // A sign starts a number only with a digit right after it; a lone '-' reaches the default case
    // and fails. ".5" is not a number either: it gives ltDot, then an integer.
    if (IsDigit(c) || ((c == '-' || c == '+') && IsDigit(Peek(1))))
        return Number(std::move(token));
    if (c == '\'')
        return String(std::move(token));
    switch (c) {
    case '\n':
        token.Kind = TLayoutToken::ltNewline;
        break;
    case ':':
        token.Kind = TLayoutToken::ltColon;
        break;
    case '=':
        token.Kind = TLayoutToken::ltEquals;
        break;
    case '.':
        token.Kind = TLayoutToken::ltDot;
        break;
    case ',':
        token.Kind = TLayoutToken::ltComma;
        break;
    case '[':
        token.Kind = TLayoutToken::ltOpenBracket;
        break;
    case ']':
        token.Kind = TLayoutToken::ltCloseBracket;
        break;
    default:
        Fail("unexpected " + DescribeChar(c));
    }
    Advance();
    return token;
}

// Scans the extent of the number first, then converts that slice. A fraction or an exponent makes
// it a float, so 5.0 and 1e3 are ltFloat while 438 is ltInteger.
TLayoutTokenInfo TLayoutLexer::Number(TLayoutTokenInfo token)
{
    std::size_t start = FPos;
    bool isFloat = false;
    if (Peek() == '-' || Peek() == '+')
        Advance();
    while (IsDigit(Peek()))
        Advance();
    if (Peek() == '.' && IsDigit(Peek(1))) {
        isFloat = true;
        Advance();
        while (IsDigit(Peek()))
            Advance();
    }
    // The exponent is taken only when digits follow, looking up to two characters ahead. In "1e"
    // the 'e' is left over and the check below rejects it.
    if ((Peek() == 'e' || Peek() == 'E')
        && (IsDigit(Peek(1)) || ((Peek(1) == '-' || Peek(1) == '+') && IsDigit(Peek(2))))) {
        isFloat = true;
        Advance(2);
        while (IsDigit(Peek()))
            Advance();
    }
    // A number must not run into a name or another dot: "12px", "5." and "1.2.3" fail here instead
    // of splitting into several tokens.
    if (IsIdentChar(Peek()) || Peek() == '.')
        Fail("unexpected " + DescribeChar(Peek()) + " in a number");
    std::string_view text = FText.substr(start, FPos - start);
    auto fail = [&](const char* why) { throw EParserError(why, token.Line, token.Column); };
    if (text.size() > MaxNumberLength)
        fail("number too long");
    const char* first = text.data();
    // std::from_chars accepts a leading minus but no plus.
    if (*first == '+')
        ++first;
    std::from_chars_result result;
    if (isFloat) {
        token.Kind = TLayoutToken::ltFloat;
        result = std::from_chars(first, text.data() + text.size(), token.Float);
    } else {
        token.Kind = TLayoutToken::ltInteger;
        result = std::from_chars(first, text.data() + text.size(), token.Integer);
    }
    // Reached by integers beyond 64 bits, such as 9223372036854775808, and by floats such as
    // 1e999.
    if (result.ec == std::errc::result_out_of_range)
        fail("number out of range");
    if (result.ec != std::errc() || result.ptr != text.data() + text.size())
        fail("malformed number");
    return token;
}

TLayoutTokenInfo TLayoutLexer::String(TLayoutTokenInfo token)
{
    token.Kind = TLayoutToken::ltString;
    Advance(); // the opening quote
    for (;;) {
        if (AtEnd())
            throw EParserError(
                "unterminated string: the text ends before its closing quote", token.Line, token.Column);
        // Checked on every round, before the closing quote is looked at, so exactly MaxStringBytes
        // decoded bytes pass and one more fails. It also bounds how far Text can grow on a long
        // string.
        if (token.Text.size() > MaxStringBytes)
            throw EParserError(
                "string too long: stored strings hold at most " + std::to_string(MaxStringBytes) + " bytes",
                token.Line, token.Column);
        char c = Peek();
        if (c == '\'') {
            // Escapes (\xHH) can put together bytes that raw text could not.
            if (!IsUtf8(token.Text))
                throw EParserError(
                    "the string's escapes make bytes that are not UTF-8", token.Line, token.Column);
            Advance();
            return token;
        }
        if (c == '\n')
            throw EParserError(
                "unterminated string: a string ends on its own line (write \\n for a line break)", token.Line,
                token.Column);
        if (c == '\\') {
            Escape(token.Text);
            continue;
        }
        if (static_cast<unsigned char>(c) < 0x20 && c != '\t')
            Fail("unexpected " + DescribeChar(c) + " in a string (write it as an escape)");
        // Raw text is copied one whole UTF-8 sequence at a time, so a bad byte is reported at its
        // own position.
        const std::size_t length = Utf8SequenceLength(FText.substr(FPos));
        if (length == 0)
            Fail("unexpected " + DescribeChar(c) + " in a string: the text is not UTF-8");
        token.Text.append(FText.substr(FPos, length));
        Advance(length);
    }
}

void TLayoutLexer::Escape(std::string& out)
{
    // Saved before the cursor moves, so errors point at the backslash.
    const int line = FLine;
    const int column = FColumn;
    auto fail = [&](const std::string& message) { throw EParserError(message, line, column); };
    Advance(); // the backslash
    char c = Peek();
    switch (c) {
    case '\\':
    case '\'':
        out += c;
        Advance();
        return;
    case 'n':
        out += '\n';
        Advance();
        return;
    case 'r':
        out += '\r';
        Advance();
        return;
    case 't':
        out += '\t';
        Advance();
        return;
    // Appends one raw byte, which need not be a full character: \xC3\xA9 together make U+00E9,
    // while \xC3 alone is refused when String reaches the closing quote.
    case 'x': {
        int high = HexValue(Peek(1));
        int low = HexValue(Peek(2));
        if (high < 0 || low < 0)
            fail("\\x needs two hex digits");
        out += static_cast<char>(high * 16 + low);
        Advance(3);
        return;
    }
    case 'u': {
        if (Peek(1) != '{')
            fail("\\u needs a code point in braces, as in \\u{E9}");
        Advance(2);
        std::uint32_t code = 0;
        int digits = 0;
        while (HexValue(Peek()) >= 0) {
            // Counted before the digit is added, so code never exceeds 0xFFFFFF and cannot
            // overflow.
            if (++digits > 6)
                fail("\\u{...} takes at most six hex digits");
            code = code * 16 + static_cast<std::uint32_t>(HexValue(Peek()));
            Advance();
        }
        if (digits == 0 || Peek() != '}')
            fail("\\u{...} needs hex digits and a closing brace");
        if (code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
            fail("\\u{...} is not a Unicode code point");
        Advance();
        AppendUtf8(out, code);
        return;
    }
    default:
        // Peek gives a zero byte both at the end and for a real zero in the text; AtEnd tells them
        // apart.
        if (AtEnd())
            fail("unterminated string: the text ends inside an escape");
        fail("unknown escape \\" + std::string(1, c) + " (known: \\\\ \\' \\n \\r \\t \\xHH \\u{...})");
    }
}

// Only identifiers show their text; numbers, strings and colours are named by kind, which keeps
// messages short.
std::string DescribeToken(const TLayoutTokenInfo& token)
{
    switch (token.Kind) {
    case TLayoutToken::ltEnd:
        return "the end of the text";
    case TLayoutToken::ltNewline:
        return "the end of the line";
    case TLayoutToken::ltIdentifier:
        return "the name " + token.Text;
    case TLayoutToken::ltInteger:
    case TLayoutToken::ltFloat:
        return "a number";
    case TLayoutToken::ltString:
        return "a string";
    case TLayoutToken::ltColour:
        return "a colour";
    case TLayoutToken::ltColon:
        return "':'";
    case TLayoutToken::ltEquals:
        return "'='";
    case TLayoutToken::ltDot:
        return "'.'";
    case TLayoutToken::ltComma:
        return "','";
    case TLayoutToken::ltOpenBracket:
        return "'['";
    case TLayoutToken::ltCloseBracket:
        return "']'";
    }
    return "a token";
}

} // namespace Lumento
