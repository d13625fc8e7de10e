// SPDX-License-Identifier: MIT
#include "lumento/platform/layout/StoredTexts.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TClassRegistry.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/ui/TFont.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {

// Checks the scan that lists the texts of a layout source with their fonts. Table rows pass a
// source to StoredTexts and compare the result as an ordered list; a separate test also reads its
// layout into a real form and takes the expected list from the TText objects built. PrintTo sits
// in Lumento, outside Testing, so that GoogleTest can find it by argument-dependent lookup and
// print a mismatch readably.
void PrintTo(const TFormattedText& text, std::ostream* out)
{
    *out << "'" << text.Text << "' in " << text.Format.Family << " " << text.Format.Size << " style "
         << text.Format.Style.Bits();
}

namespace Testing {
namespace {

// The default arguments spell out the font of a text that sets none of its own beyond the size, so
// Font(12) in a row means the default family without styles.
TTextFormat Font(float size, TFontStyles style = {}, std::string family = DefaultFontFamily)
{
    return { std::move(family), size, style };
}

// Name becomes part of the test's name, so it has to be unique and made of letters and digits.
struct TStoredTextsCase {
    const char* Name;
    const char* Layout;
    std::vector<TFormattedText> Expected;
};

class StoredTextsTest : public ::testing::TestWithParam<TStoredTextsCase> { };

TEST_P(StoredTextsTest, FindsEachTextWithItsFont)
{
    EXPECT_EQ(StoredTexts(GetParam().Layout), GetParam().Expected);
}

// Entries follow the order in which objects end: Inner closes before Outer, so 'inner' comes
// first, and its size 12 shows that Outer's 18 is not passed down. Equal texts stay separate
// entries, and D, which has a font but no text, gives none. A fault ends the scan without an error
// and keeps what was complete: A's 'kept' stays, while B and C are missing.
const TStoredTextsCase StoredTextsCases[] = {
    { "DefaultsAndNesting",
        "object Form: TForm\n"
        "  Caption = 'the window title is not drawn here'\n"
        "  object Outer: TText\n"
        "    Text = 'outer'\n"
        "    Font.Size = 18\n"
        "    object Inner: TText\n"
        "      Text = 'inner'\n"
        "    end\n"
        "    GroupName = 'a string that is no text'\n"
        "  end\n"
        "end\n",
        { { "inner", Font(12) }, { "outer", Font(18) } } },
    { "FamilyStyleOverLinesAndFloatSize",
        "object A: TText\n"
        "  Font.Family = 'DejaVu Serif'\n"
        "  Font.Style = [fsBold,\n"
        "    fsItalic]\n"
        "  Font.Size = 13.5\n"
        "  Text = 'styled'\n"
        "end\n",
        { { "styled", Font(13.5f, { TFontStyle::fsBold, TFontStyle::fsItalic }, "DejaVu Serif") } } },
    { "EachObjectsOwn",
        "object F: TForm\n"
        "  object A: TText\n    Text = 'same'\n  end\n"
        "  object B: TText\n    Text = 'same'\n  end\n"
        "  object C: TText\n    Text = 'same'\n    Font.Size = 14\n  end\n"
        "  object D: TText\n    Font.Size = 14\n  end\n"
        "end\n",
        { { "same", Font(12) }, { "same", Font(12) }, { "same", Font(14) } } },
    { "StopsQuietlyAtBadText",
        "object F: TForm\n"
        "  object A: TText\n    Text = 'kept'\n  end\n"
        "  object B: TText\n    Text = 'lost' 'two values'\n  end\n"
        "  object C: TText\n    Text = 'after the fault'\n  end\n"
        "end\n",
        { { "kept", Font(12) } } },
    { "UnclosedStringAndUnendedObject", "object F: TForm\n  object A: TText\n    Text = 'never ends\n", {} },
    { "NotALayout", "\xFF\xFE garbage = = [", {} },
};

INSTANTIATE_TEST_SUITE_P(Layouts, StoredTextsTest, ::testing::ValuesIn(StoredTextsCases),
    [](const ::testing::TestParamInfo<TStoredTextsCase>& param) { return param.param.Name; });

// What the scan predicts is what a form read from the same layout holds.
TEST(StoredTextsOfAReadForm, AreTheTextsAndFontsOfItsTextObjects)
{
    TClassRegistry registry;
    // The reader looks up TForm and TText by name, so the classes must be registered before it
    // runs.
    RegisterPlatformClasses(registry);
    const char* layout = "object Form: TForm\n"
                         "  object Title: TText\n"
                         "    Font.Size = 18\n"
                         "    Text = 'Title'\n"
                         "    object Note: TText\n"
                         "      Font.Style = [fsItalic]\n"
                         "      Text = 'a note'\n"
                         "    end\n"
                         "  end\n"
                         "  object Plain: TText\n"
                         "    Text = 'plain'\n"
                         "  end\n"
                         "end\n";
    TForm form(nullptr);
    TFormReader(registry).ReadInto(form, layout);
    std::vector<TFormattedText> built;
    // Listed by their 'end' lines, as the scan does: Note closes inside Title, so it comes before
    // it.
    for (const char* name : { "Note", "Title", "Plain" }) {
        auto* text = dynamic_cast<TText*>(form.FindComponent(name));
        ASSERT_NE(text, nullptr) << name;
        built.push_back(
            { text->Text(), { text->Font().Family(), text->Font().Size(), text->Font().Style() } });
    }
    EXPECT_EQ(StoredTexts(layout), built);
}

} // namespace
} // namespace Testing
} // namespace Lumento
