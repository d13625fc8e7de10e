// SPDX-License-Identifier: MIT
#pragma once
// Reads a stored form: the text format written by TFormWriter.
//
//   layout     = { blank } object { blank }
//   object     = "object" [ name ":" ] class eol { blank }
//                { property eol { blank } } { object { blank } } "end" eol
//   property   = name { "." name } "=" value
//   value      = integer | float | string | colour | name | "[" [ name { "," name } ] "]"
//   integer    = [ "-" | "+" ] digits
//   float      = [ "-" | "+" ] digits [ "." digits ] [ ( "e" | "E" ) [ "-" | "+" ] digits ]
//   string     = "'" { character | escape } "'"       on one line; UTF-8 passes through
//   escape     = "\\" | "\'" | "\n" | "\r" | "\t" | "\x" hex hex | "\u{" hex... "}"
//   colour     = "x" eight hex digits, alpha first     (xFF46E5E8)
//   name       = ( letter | "_" ) { letter | digit | "_" }
//   eol        = end of line | end of the text;   blank = an empty line
// Spaces and tabs separate tokens; "//" starts a comment that runs to the end of the line.
// A set may run over several lines. Booleans are the names True and False.
//
// Reading, for the root object and then for each nested object in the order of the text:
//   1. a nested object is created by its class's factory with the root as owner, its
//      csLoading is set, and a control becomes the last child of the enclosing object;
//   2. it gets its name, and the root's published field of that name points to it;
//   3. its properties are set in the order of the text (the root's too, with csLoading
//      set on the root before the first one);
// then, once the whole text has been read, Loaded() runs on the root and then on every
// created component in creation order (it clears csLoading), and last the root's
// OnCreate when the root is a form. Errors raised by Loaded() or OnCreate pass unchanged.
//
// Bad text (an unknown class, property or method, a value of the wrong kind or out of
// range, unbalanced nesting, a truncated text, nesting deeper than MaxDepth, a string
// longer than TLayoutLexer::MaxStringBytes or not UTF-8) raises one
// EParserError naming line and column. The components created by that read are then
// freed, the fields bound to them are cleared and the root's csLoading is cleared; a
// new root is freed, an existing one stays with its owner.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TComponent.h"

namespace Lumento {

class LUMENTO_EXPORT TFormReader {
public:
    static constexpr int MaxDepth = 64; // objects nested in objects
    static constexpr int MaxObjects = 10000; // objects in one layout
    static constexpr std::size_t MaxFileBytes = std::size_t { 16 } << 20; // the file variants read no more

    explicit TFormReader(const TClassRegistry& registry = TClassRegistry::Global())
        : FRegistry(registry)
    {
    }

    // Reads into `root`, an instance of the layout's root class (or of a class derived
    // from it). `sourceName` (a file name) is added to error messages.
    void ReadInto(TComponent& root, std::string_view text, std::string_view sourceName = {}) const;
    // Creates the layout's root class with `owner` and reads into it. On error the new
    // root is freed.
    TComponent& ReadNew(std::string_view text, TComponent& owner, std::string_view sourceName = {}) const;
    // The same without owner: the caller owns the new root.
    [[nodiscard]] std::unique_ptr<TComponent> ReadNew(
        std::string_view text, std::string_view sourceName = {}) const;

    // The file variants; a file that cannot be opened or read, or holds more than
    // MaxFileBytes, raises EFOpenError.
    void ReadFileInto(TComponent& root, const std::string& fileName) const;
    [[nodiscard]] std::unique_ptr<TComponent> ReadFileNew(const std::string& fileName) const;

private:
    const TClassRegistry& FRegistry;
};

} // namespace Lumento
