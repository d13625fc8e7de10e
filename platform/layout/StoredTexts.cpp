// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/StoredTexts.h"

#include <iterator>
#include <optional>

#include "lumento/platform/layout/TLayoutLexer.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TFont.h"

namespace Lumento {
namespace {

// Walks the tokens of a layout line by line and collects text with its font for the objects that
// store a Text. Open objects sit on a stack: an object line pushes an entry filled with the
// default font, property lines change the top entry, and an end line pops it into the results.
// Inner objects therefore come out before the ones that contain them. The line methods return
// false to stop the scan, and what was collected until then is still returned.
struct TObjectTexts {
    std::optional<std::string> Text;
    TTextFormat Format { DefaultFontFamily, DefaultFontSize, {} };
};

// The index in FontStyleNames is cast straight to TFontStyle, so the names must stay in the order
// of the enumeration's values. An unknown name gives nullopt, which Set skips.
std::optional<TFontStyle> FontStyleNamed(const std::string& name)
{
    for (std::size_t i = 0; i < std::size(FontStyleNames); ++i)
        if (name == FontStyleNames[i])
            return static_cast<TFontStyle>(i);
    return std::nullopt;
}

class TTextScanner {
public:
    explicit TTextScanner(std::string_view layout)
        : FLexer(layout)
    {
    }

    std::vector<TFormattedText> Scan()
    {
        try {
            while (Line()) { }
        } catch (const EParserError&) {
            // What was found up to the bad text is still worth preparing.
        }
        // FFound is a member, so without the move it would be copied. The scanner is spent
        // afterwards. Objects still open when the scan stopped are not in the result.
        return std::move(FFound);
    }

private:
    TLayoutTokenInfo Next() { return FLexer.Next(); }

    // One line; false at the end of the text or at text that is no layout.
    bool Line()
    {
        TLayoutTokenInfo token = Next();
        if (token.Kind == TLayoutToken::ltEnd)
            return false;
        if (token.Kind == TLayoutToken::ltNewline)
            return true;
        if (token.Kind != TLayoutToken::ltIdentifier)
            return false;
        if (token.Text == "object") {
            FOpen.emplace_back();
            return SkipLine();
        }
        if (token.Text == "end") {
            if (FOpen.empty())
                return false;
            // Closing comes before the rest of the line is read, so a final end with no newline
            // after it still delivers its object.
            Close(std::move(FOpen.back()));
            FOpen.pop_back();
            return SkipLine();
        }
        if (FOpen.empty())
            return false;
        return Property(std::move(token.Text));
    }

    // Joins a dotted name before looking at the value: the tokens Font, dot, Size, equals, 14 give
    // the name "Font.Size" and set Size to 14.0f. Names or value kinds not handled here are passed
    // over without stopping the scan.
    bool Property(std::string name)
    {
        TLayoutTokenInfo token = Next();
        while (token.Kind == TLayoutToken::ltDot) {
            token = Next();
            if (token.Kind != TLayoutToken::ltIdentifier)
                return false;
            name += '.';
            name += token.Text;
            token = Next();
        }
        if (token.Kind != TLayoutToken::ltEquals)
            return false;
        const TLayoutTokenInfo value = Next();
        TObjectTexts& object = FOpen.back();
        // A set of another property is read through as well, with nullptr for its target, because
        // it may span lines and the next Line call must start after it.
        if (value.Kind == TLayoutToken::ltOpenBracket)
            return Set(name == "Font.Style" ? &object.Format.Style : nullptr);
        if (name == "Text" && value.Kind == TLayoutToken::ltString)
            object.Text = value.Text;
        else if (name == "Font.Family" && value.Kind == TLayoutToken::ltString)
            object.Format.Family = value.Text;
        else if (name == "Font.Size" && value.Kind == TLayoutToken::ltInteger)
            object.Format.Size = static_cast<float>(value.Integer);
        else if (name == "Font.Size" && value.Kind == TLayoutToken::ltFloat)
            object.Format.Size = static_cast<float>(value.Float);
        return EndOfLine();
    }

    // One value a line.
    bool EndOfLine() { return Next().Kind == TLayoutToken::ltNewline; }

    // A set's members up to its closing bracket, over several lines if need be.
    bool Set(TFontStyles* styles)
    {
        // The stored set replaces what was there, so a repeated Font.Style does not add to the
        // earlier one.
        if (styles != nullptr)
            *styles = {};
        for (TLayoutTokenInfo token = Next(); token.Kind != TLayoutToken::ltCloseBracket; token = Next()) {
            // Without this check a set that is never closed would keep the loop running at the end
            // of the text.
            if (token.Kind == TLayoutToken::ltEnd)
                return false;
            if (styles != nullptr && token.Kind == TLayoutToken::ltIdentifier) {
                if (const std::optional<TFontStyle> style = FontStyleNamed(token.Text))
                    styles->Include(*style);
            }
        }
        return EndOfLine();
    }

    bool SkipLine()
    {
        for (TLayoutTokenInfo token = Next();; token = Next()) {
            if (token.Kind == TLayoutToken::ltNewline)
                return true;
            if (token.Kind == TLayoutToken::ltEnd)
                return false;
        }
    }

    void Close(TObjectTexts object)
    {
        // Only a missing Text drops the object; a stored empty string still counts as one.
        if (!object.Text)
            return;
        FFound.push_back({ std::move(*object.Text), std::move(object.Format) });
    }

    TLayoutLexer FLexer;
    std::vector<TObjectTexts> FOpen;
    std::vector<TFormattedText> FFound;
};

} // namespace

std::vector<TFormattedText> StoredTexts(std::string_view layout)
{
    return TTextScanner(layout).Scan();
}

} // namespace Lumento
