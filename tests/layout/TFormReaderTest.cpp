// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "ProbeClasses.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TLayoutLexer.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TObject.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento::Testing {
namespace {

// Reads layout texts into probe objects and checks the outcome through the objects' state, the
// probe log and the position and message of errors. The fixture registers the classes and clears
// the shared log before a test body runs, so entries of an earlier test cannot leak in. Valid
// layouts go through ReadInto, ReadNew or ReadFileNew. Faulty ones are rows of BadInputs, which
// BadInputTest sends through both ReadInto and ReadNew to see that a failed read leaves no objects
// behind.
class FormReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterProbeClasses(FRegistry);
        ProbeLog().clear();
    }
    // Declared before FReader, whose initialiser uses it: members are built in this order and
    // destroyed in reverse, so the registry outlives the reader. SetUp fills it once both exist.
    TClassRegistry FRegistry;
    TFormReader FReader { FRegistry };
};

constexpr const char* ProbeLayout = R"(object Form: TProbeForm
  Note = 'first property of the root'
  OnCreate = FormCreate
  object First: TProbe
    Count = 3
    Label = 'one'
    object Inner: TProbe
      Flag = True
    end
  end

  // a comment, and a blank line above
  object Second: TProbe
    Mood = pmBusy
    Count = 4
  end
end
)";

TEST_F(FormReaderTest, SetsPropertiesInStoredOrderWhileLoadingThenLoadedThenOnCreate)
{
    TProbeForm form(nullptr);
    FReader.ReadInto(form, ProbeLayout);

    // Setters run in the order of the text, going into Inner before Second. Loaded starts after
    // the last setter, with the form first and then the components in the same order, all still
    // loading. OnCreate is stored as the form's second line but runs at the very end, when the
    // field First is bound.
    const std::vector<std::string> expected {
        "Form.Note loading",
        "First.Count loading",
        "First.Label loading",
        "Inner.Flag loading",
        "Second.Mood loading",
        "Second.Count loading",
        "Form.Loaded loading",
        "First.Loaded loading",
        "Inner.Loaded loading",
        "Second.Loaded loading",
        "OnCreate by the form First=First",
    };
    EXPECT_EQ(ProbeLog(), expected);
    // FormCreate does not log the loading state, so the flag is checked here on the form and on
    // its components.
    for (int i = 0; i < form.ComponentCount(); ++i)
        EXPECT_FALSE(form.Components(i)->ComponentState().Contains(TComponentStateFlag::csLoading));
    EXPECT_FALSE(form.ComponentState().Contains(TComponentStateFlag::csLoading));
}

TEST_F(FormReaderTest, TheFormOwnsEveryComponentAndNestingGivesTheParents)
{
    TProbeForm form(nullptr);
    FReader.ReadInto(form, ProbeLayout);

    // Ownership is flat and parenthood is nested: the form owns First, Inner and Second, but has
    // just First and Second as children.
    ASSERT_EQ(form.ComponentCount(), 3);
    auto* first = dynamic_cast<TProbe*>(form.FindComponent("First"));
    auto* inner = dynamic_cast<TProbe*>(form.FindComponent("Inner"));
    auto* second = dynamic_cast<TProbe*>(form.FindComponent("Second"));
    // Ends the test on a failed lookup or cast, before the pointers are used below.
    ASSERT_TRUE(first && inner && second);
    EXPECT_EQ(form.Name(), "Form");
    EXPECT_EQ(inner->Owner(), &form);
    EXPECT_EQ(inner->Parent(), first);
    ASSERT_EQ(form.ChildrenCount(), 2);
    EXPECT_EQ(form.Children(0), first);
    EXPECT_EQ(form.Children(1), second); // a later object is the last child, drawn on top
    EXPECT_EQ(form.First, first);
    EXPECT_EQ(form.Second, second);
    EXPECT_EQ(form.Heading, nullptr); // no component of that name: the field stays empty
}

TEST_F(FormReaderTest, ReadsEveryKindOfValue)
{
    // `property` is a single line of the layout, or several for a set, and `check` looks at the
    // probe it was set on.
    struct Row {
        const char* property;
        std::function<void(TProbe&)> check;
    };
    const std::vector<Row> rows {
        { "Count = -42", [](TProbe& p) { EXPECT_EQ(p.Count(), -42); } },
        { "Count = +7", [](TProbe& p) { EXPECT_EQ(p.Count(), 7); } },
        { "Ratio = 2.5e1", [](TProbe& p) { EXPECT_EQ(p.Ratio(), 25.0f); } },
        { "Ratio = -0.125", [](TProbe& p) { EXPECT_EQ(p.Ratio(), -0.125f); } },
        { "Ratio = 7", [](TProbe& p) { EXPECT_EQ(p.Ratio(), 7.0f); } },
        { R"(Label = 'it\'s \\ a\nb\t\x41\u{E9}\u{1F600}')",
            [](TProbe& p) { EXPECT_EQ(p.Label(), "it's \\ a\nb\tA\xC3\xA9\xF0\x9F\x98\x80"); } },
        { "Label = 'caf\xC3\xA9'", [](TProbe& p) { EXPECT_EQ(p.Label(), "caf\xC3\xA9"); } },
        { "Label = ''", [](TProbe& p) { EXPECT_EQ(p.Label(), ""); } },
        { "Label = '\\xC3\\xA9\\xF4\\x8F\\xBF\\xBF'", // escapes that make UTF-8
            [](TProbe& p) { EXPECT_EQ(p.Label(), "\xC3\xA9\xF4\x8F\xBF\xBF"); } },
        { "Label = '\xEF\xBF\xBD\xF0\x90\x80\x80'",
            [](TProbe& p) { EXPECT_EQ(p.Label(), "\xEF\xBF\xBD\xF0\x90\x80\x80"); } },
        { "Flag = True", [](TProbe& p) { EXPECT_TRUE(p.Flag()); } },
        { "Mood = pmLoud", [](TProbe& p) { EXPECT_EQ(p.Mood(), TProbeMood::pmLoud); } },
        { "Moods = [pmCalm, pmLoud]",
            [](TProbe& p) {
                // The extra parentheses keep the comma inside the braces from splitting the
                // macro's arguments.
                EXPECT_EQ(p.Moods(), (TProbeMoods { TProbeMood::pmCalm, TProbeMood::pmLoud }));
            } },
        { "Moods = [\n      pmBusy,\n      pmLoud\n    ]",
            [](TProbe& p) {
                // Line breaks inside the brackets do not end the value, although elsewhere a
                // property ends with its line.
                EXPECT_EQ(p.Moods(), (TProbeMoods { TProbeMood::pmBusy, TProbeMood::pmLoud }));
            } },
        { "Moods = []", [](TProbe& p) { EXPECT_TRUE(p.Moods().Empty()); } },
        { "Tint = xFF46E5E8", [](TProbe& p) { EXPECT_EQ(p.Tint(), 0xFF46E5E8u); } },
        { "Tint = x80abcdef", [](TProbe& p) { EXPECT_EQ(p.Tint(), 0x80ABCDEFu); } },
        { "Gap.Top = 2.5", [](TProbe& p) { EXPECT_EQ(p.Gap().Top(), 2.5f); } },
        { "Cursor = crHandPoint", [](TProbe& p) { EXPECT_EQ(p.Cursor(), crHandPoint); } },
        { "Cursor = -5", [](TProbe& p) { EXPECT_EQ(p.Cursor(), -5); } },
        { "Align = alClient", [](TProbe& p) { EXPECT_EQ(p.Align(), TAlignLayout::alClient); } },
        { "Position.X = 40", [](TProbe& p) { EXPECT_EQ(p.Position().X(), 40.0f); } },
    };
    for (const Row& row : rows) {
        // Adds the row's text to a failure message, as the loop runs all rows in a single test.
        SCOPED_TRACE(row.property);
        // A new form for each row, so that no value or component name is left over from the
        // previous one.
        TProbeForm form(nullptr);
        // The appended comment checks that text after a value is skipped, and the last 'end' has
        // no line break, so the end of the text has to close that line as well.
        std::string text = std::string("object Form: TProbeForm\n  object First: TProbe\n    ") + row.property
            + "   // trailing comment\n  end\nend";
        FReader.ReadInto(form, text);
        ASSERT_NE(form.First, nullptr);
        row.check(*form.First);
    }
}

TEST_F(FormReaderTest, EventsCallTheMethodOfTheFormBeingRead)
{
    TProbeForm form(nullptr);
    // OnPing is set on First, but Ping is a method of TProbeForm, so the name has to be looked up
    // in the form and not in the object that holds the event.
    FReader.ReadInto(
        form, "object Form: TProbeForm\n  object First: TProbe\n    OnPing = Ping\n  end\nend\n");
    ASSERT_TRUE(form.First->OnPing);
    // Drops the Loaded entries that the read has logged, so the comparison below sees just the
    // call of the event.
    ProbeLog().clear();
    form.First->OnPing(form.First);
    EXPECT_EQ(ProbeLog(), std::vector<std::string> { "Ping from First" });
}

TEST_F(FormReaderTest, ReadNewCreatesTheRootClassOfTheText)
{
    auto root = FReader.ReadNew(ProbeLayout);
    // The class comes from the text, and the cast confirms that the object created is a TProbeForm
    // and not a plain TForm.
    auto* form = dynamic_cast<TProbeForm*>(root.get());
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->Owner(), nullptr);
    EXPECT_EQ(form->ComponentCount(), 3);
    EXPECT_EQ(ProbeLog().back(), "OnCreate by the form First=First");

    TComponent owner(nullptr);
    // With an owner given, the form belongs to that owner and the call returns a reference instead
    // of an owning pointer.
    TComponent& owned = FReader.ReadNew(ProbeLayout, owner);
    EXPECT_EQ(owned.Owner(), &owner);
    // The form is the owner's single component; the probes inside belong to the form.
    EXPECT_EQ(owner.ComponentCount(), 1);
}

TEST_F(FormReaderTest, AnErrorOfOnCreatePassesUnchanged)
{
    TProbeForm form(nullptr);
    // Has to be set before the read, because OnCreate runs inside ReadInto.
    form.FailOnCreate = true;
    // The exception keeps its own type. An error thrown by a setter is treated differently: the
    // SetterRefuses row expects it as a parser error with a position.
    EXPECT_THROW(FReader.ReadInto(form, ProbeLayout), EFOpenError);
    EXPECT_EQ(form.ComponentCount(), 3); // read completely; the form's owner frees it
}

TEST_F(FormReaderTest, RefusesALayoutOfAnotherFormClass)
{
    // A plain TForm, while the layout describes the descendant TProbeForm, whose fields and
    // methods this object lacks.
    TForm form(nullptr);
    try {
        FReader.ReadInto(form, ProbeLayout);
        // FAIL returns from the test instead of throwing, so the handler below does not catch it.
        FAIL() << "no error";
    } catch (const EParserError& error) {
        EXPECT_EQ(error.Line(), 1);
        // Column 14 is the class name: "object Form: " takes up the first 13 characters.
        EXPECT_EQ(error.Column(), 14);
        EXPECT_NE(std::string(error.what()).find("for a TProbeForm"), std::string::npos) << error.what();
    }
    EXPECT_EQ(form.ComponentCount(), 0);
}

TEST_F(FormReaderTest, FilesNameThemselvesInErrors)
{
    // A file that cannot be opened raises the file error, not a parser error, since there is no
    // text to give a position in.
    EXPECT_THROW((void)FReader.ReadFileNew("/nonexistent/Form.layout"), EFOpenError);

    std::string path = ::testing::TempDir() + "/BadForm.layout";
    // The temporary stream is destroyed at the end of this statement, which writes and closes the
    // file before it is read.
    std::ofstream(path) << "object Form: TProbeForm\n  Colour = 3\nend\n";
    try {
        (void)FReader.ReadFileNew(path);
        FAIL() << "no error";
    } catch (const EParserError& error) {
        EXPECT_EQ(error.Line(), 2);
        // The reader itself sees just text, so the message has to gain the file's name on the way
        // out.
        EXPECT_NE(std::string(error.what()).find("BadForm.layout"), std::string::npos) << error.what();
    }
}

TEST_F(FormReaderTest, AStringAtTheLimitReadsAndAnEndlessFileIsRefused)
{
    TProbeForm form(nullptr);
    // Exactly at the limit, which is still accepted; the LongString row has one byte more and is
    // refused.
    const std::string longest(TLayoutLexer::MaxStringBytes, 's');
    FReader.ReadInto(
        form, "object Form: TProbeForm\n  object First: TProbe\n    Label = '" + longest + "'\n  end\nend\n");
    ASSERT_NE(form.First, nullptr);
    EXPECT_EQ(form.First->Label(), longest);

    // The process id keeps test runs that share the temporary folder from using the same link.
    const std::string path = ::testing::TempDir() + "/Endless-" + std::to_string(::getpid()) + ".layout";
    // A link left by an interrupted run would make symlink fail, because it does not replace an
    // existing path.
    std::remove(path.c_str());
    // /dev/zero never reaches an end, so the read stops only if the bytes are counted while they
    // arrive.
    ASSERT_EQ(::symlink("/dev/zero", path.c_str()), 0);
    try {
        (void)FReader.ReadFileNew(path);
        // Unlike FAIL, this records the failure and goes on, so the link is still removed below.
        ADD_FAILURE() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_NE(std::string(error.what()).find("It holds more than 16 MiB, the limit for this file."),
            std::string::npos)
            << error.what();
    }
    std::remove(path.c_str());
}

// ---- bad input ----

struct BadInput {
    // Used as the suffix of the test's name, so it must be unique and hold letters and digits
    // only.
    std::string name;
    // A std::string and not a char pointer, because one row contains a zero byte.
    std::string text;
    // Line and column count from 1 and give the place where the reader reports the fault.
    int line;
    int column;
    std::string message; // a part of the message
};

std::string Nested(int depth)
{
    std::string text = "object Form: TProbeForm\n";
    for (int i = 0; i < depth; ++i)
        text += "object P" + std::to_string(i) + ": TProbe\n";
    for (int i = 0; i < depth; ++i)
        text += "end\n";
    return text + "end\n";
}

// Each failure comes after a few components were built, some bound to fields, so that
// the clean-up has work to do.
std::string After(const std::string& lines)
{
    return "object Form: TProbeForm\n" // line 1
           "  object First: TProbe\n" // line 2
           "    Count = 1\n" // line 3
           "    object Inner: TProbe\n" // line 4
           "    end\n" // line 5
           "  end\n" // line 6
        + lines;
}

std::string LabelRow(const std::string& value)
{
    return After("  object Second: TProbe\n    Label = " + value + "\n  end\nend\n");
}

std::string Repeated(const std::string& part, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += part;
    return text;
}

const std::vector<BadInput>& BadInputs()
{
    static const std::vector<BadInput> rows {
        { "Empty", "", 1, 1, "expected 'object' at the start" },
        { "OnlyComment", "// nothing\n", 2, 1, "expected 'object'" },
        { "UnknownRootClass", "object X: TNoSuch\nend\n", 1, 11, "unknown class TNoSuch" },
        { "UnknownClass", After("  object X: TNoSuch\n  end\nend\n"), 7, 13, "unknown class TNoSuch" },
        { "AbstractClass", After("  object X: TControl\n  end\nend\n"), 7, 13, "cannot be created" },
        { "UnknownProperty", After("  object Second: TProbe\n    Widht = 3\n  end\nend\n"), 8, 5,
            "TProbe has no published property Widht" },
        { "UnknownNestedProperty", After("  object Second: TProbe\n    Gap.Middle = 3\n  end\nend\n"), 8, 5,
            "no published property Gap.Middle" },
        { "StringForInteger", After("  object Second: TProbe\n    Count = 'three'\n  end\nend\n"), 8, 13,
            "Count of Second (TProbe): expects an integer, found the string 'three'" },
        { "FloatForInteger", After("  object Second: TProbe\n    Count = 1.5\n  end\nend\n"), 8, 13,
            "expects an integer" },
        { "NameForBoolean", After("  object Second: TProbe\n    Flag = yes\n  end\nend\n"), 8, 12,
            "expects True or False" },
        { "UnknownEnumName", After("  object Second: TProbe\n    Mood = pmAngry\n  end\nend\n"), 8, 12,
            "expects one of pmCalm, pmBusy, pmLoud" },
        { "UnknownSetMember", After("  object Second: TProbe\n    Moods = [pmCalm, pmNope]\n  end\nend\n"), 8,
            13, "found pmNope" },
        { "IntegerForColour", After("  object Second: TProbe\n    Tint = 12\n  end\nend\n"), 8, 12,
            "expects a colour" },
        { "ShortColour", After("  object Second: TProbe\n    Tint = xFF0000\n  end\nend\n"), 8, 12,
            "expects a colour" },
        { "SetForString", After("  object Second: TProbe\n    Label = [pmCalm]\n  end\nend\n"), 8, 13,
            "expects a quoted string" },
        { "HugeInteger", After("  object Second: TProbe\n    Count = 99999999999999999999\n  end\nend\n"), 8,
            13, "number out of range" },
        { "IntegerBeyondInt", After("  object Second: TProbe\n    Count = 5000000000\n  end\nend\n"), 8, 13,
            "expects an integer from -2147483648 to 2147483647" },
        { "HugeFloat", After("  object Second: TProbe\n    Ratio = 1e400\n  end\nend\n"), 8, 13,
            "number out of range" },
        { "FloatBeyondSingle", After("  object Second: TProbe\n    Ratio = 1e300\n  end\nend\n"), 8, 13,
            "expects a number of at most" },
        { "AbsurdWidth", After("  object Second: TProbe\n    Width = 1e9\n  end\nend\n"), 8, 13,
            "expects a number from 0 to 32767" },
        { "LongNumber",
            After("  object Second: TProbe\n    Ratio = 0." + std::string(60, '1') + "\n  end\nend\n"), 8, 13,
            "number too long" },
        { "NumberRunsIntoName", After("  object Second: TProbe\n    Width = 12px\n  end\nend\n"), 8, 15,
            "unexpected the character 'p' in a number" },
        { "MissingEquals", After("  object Second: TProbe\n    Count 3\n  end\nend\n"), 8, 11,
            "expected '=' after Count" },
        { "MissingValue", After("  object Second: TProbe\n    Count =\n  end\nend\n"), 8, 12,
            "expected a value for Count, found the end of the line" },
        { "TwoValues", After("  object Second: TProbe\n    Count = 3 4\n  end\nend\n"), 8, 15,
            "expected the end of the line after the value of Count" },
        { "StrayCharacter", After("  object Second: TProbe\n    Count = @\n  end\nend\n"), 8, 13,
            "unexpected the character '@'" },
        { "NulByte", After(std::string("  object Second: TProbe\n    Count = \0\n  end\nend\n", 44)), 8, 13,
            "unexpected the byte 0x00" },
        { "UnterminatedString", After("  object Second: TProbe\n    Label = 'abc\n  end\nend\n"), 8, 13,
            "unterminated string" },
        { "StringCutByEnd", After("  object Second: TProbe\n    Label = 'abc"), 8, 13,
            "unterminated string" },
        { "UnknownEscape", After("  object Second: TProbe\n    Label = 'a\\qb'\n  end\nend\n"), 8, 15,
            "unknown escape \\q" },
        { "BadCodePoint", After("  object Second: TProbe\n    Label = '\\u{D800}'\n  end\nend\n"), 8, 14,
            "not a Unicode code point" },
        { "SetCutByEnd", After("  object Second: TProbe\n    Moods = [pmCalm,"), 8, 21,
            "expected a set member" },
        { "SetWithoutComma", After("  object Second: TProbe\n    Moods = [pmCalm pmBusy]\n  end\nend\n"), 8,
            21, "expected ',' or ']' in a set" },
        { "MissingEnd", After("  object Second: TProbe\n    Count = 2\n"), 9, 1,
            "the text ends inside object Second of line 7: its 'end' is missing" },
        { "MissingRootEnd", After(""), 7, 1, "the text ends inside object Form of line 1" },
        { "OneEndTooMany", After("end\nend\n"), 8, 1, "one 'end' too many" },
        { "TextAfterRoot", After("end\nobject X: TProbe\nend\n"), 8, 1, "expected the end of the text" },
        { "PropertyAfterChild", After("  Note = 'late'\nend\n"), 7, 3,
            "properties come before the nested objects" },
        { "MissingClass", After("  object Second:\n  end\nend\n"), 7, 17, "expected a class name after ':'" },
        { "DuplicateName", After("  object first: TProbe\n  end\nend\n"), 7, 3,
            "a second component named first" },
        { "FieldOfAnotherClass", After("  object Second: TText\n  end\nend\n"), 7, 18,
            "field Second of TProbeForm holds a TProbe, but the layout makes Second a TText" },
        { "UnknownMethod", After("  object Second: TProbe\n    OnPing = Pong\n  end\nend\n"), 8, 14,
            "TProbeForm has no published method Pong for OnPing" },
        { "MethodOfOtherParameters", After("  object Second: TProbe\n    OnPing = Moved\n  end\nend\n"), 8,
            14, "method Moved does not have the parameters of event OnPing" },
        { "SetterRefuses", After("  object Second: TProbe\n    Boom = 1\n  end\nend\n"), 8, 12,
            "Boom of Second (TProbe) failed: the probe refuses every Boom" },
        { "LongString", LabelRow("'" + std::string(TLayoutLexer::MaxStringBytes + 1, 's') + "'"), 8, 13,
            "string too long: stored strings hold at most 8192 bytes" },
        { "LongStringOfEscapes",
            LabelRow("'" + Repeated("\\u{1F600}", TLayoutLexer::MaxStringBytes / 4 + 1) + "'"), 8, 13,
            "string too long" },
        { "StrayContinuationByte", LabelRow("'ab\x80'"), 8, 16,
            "the byte 0x80 in a string: the text is not UTF-8" },
        { "TruncatedSequence", LabelRow("'\xC3'"), 8, 14,
            "the byte 0xC3 in a string: the text is not UTF-8" },
        { "SequenceCutByQuote", LabelRow("'\xE2\x82'"), 8, 14, "not UTF-8" },
        { "OverlongForm", LabelRow("'\xC0\xAF'"), 8, 14, "not UTF-8" },
        { "OverlongThreeBytes", LabelRow("'\xE0\x80\xAF'"), 8, 14, "not UTF-8" },
        { "Surrogate", LabelRow("'x\xED\xA0\x80'"), 8, 15, "not UTF-8" },
        { "BeyondU10FFFF", LabelRow("'\xF4\x90\x80\x80'"), 8, 14, "not UTF-8" },
        { "Latin1Byte", LabelRow("'caf\xE9'"), 8, 17, "the byte 0xE9 in a string: the text is not UTF-8" },
        { "EscapesMakeNoUtf8", LabelRow("'ok \\xFF'"), 8, 13,
            "the string's escapes make bytes that are not UTF-8" },
        { "TooDeep", Nested(TFormReader::MaxDepth), TFormReader::MaxDepth + 1, 1,
            "objects nested more than 64 deep" },
    };
    return rows;
}

// WithParamInterface adds the parameter alone. FormReaderTest already derives from
// ::testing::Test, and TestWithParam would bring in that base a second time.
class BadInputTest : public FormReaderTest, public ::testing::WithParamInterface<BadInput> { };

TEST_P(BadInputTest, RaisesOneParserErrorAndLeavesNothingBehind)
{
    const BadInput& row = GetParam();
    // Taken before the form exists and compared after the inner block has destroyed it, so an
    // object still alive at the end was left by one of the two reads.
    const std::size_t liveBefore = LiveObjectCount();
    {
        TProbeForm form(nullptr);
        try {
            FReader.ReadInto(form, row.text);
            FAIL() << "no error";
        } catch (const EParserError& error) {
            // The message is printed with a mismatch, as it tells which error was raised instead.
            EXPECT_EQ(error.Line(), row.line) << error.what();
            EXPECT_EQ(error.Column(), row.column) << error.what();
            EXPECT_NE(std::string(error.what()).find(row.message), std::string::npos) << error.what();
        }
        // The form belongs to the caller and survives the failure, but it must be empty again. In
        // the rows built with After, First had already been created and bound, so the field has to
        // be reset or it would point to a freed probe.
        EXPECT_EQ(form.ComponentCount(), 0);
        EXPECT_EQ(form.ChildrenCount(), 0);
        EXPECT_EQ(form.First, nullptr);
        // The flag has to be cleared on the failing path too, or the form would count as loading
        // from then on.
        EXPECT_FALSE(form.ComponentState().Contains(TComponentStateFlag::csLoading));
    }
    // Here the reader creates the root as well and returns nothing on failure, so a root it did
    // not free would show up in the live count alone.
    EXPECT_THROW((void)FReader.ReadNew(row.text), EParserError);
    EXPECT_EQ(LiveObjectCount(), liveBefore);
}

INSTANTIATE_TEST_SUITE_P(Layouts, BadInputTest, ::testing::ValuesIn(BadInputs()),
    [](const ::testing::TestParamInfo<BadInput>& param) { return param.param.name; });

TEST_F(FormReaderTest, NestingUpToTheLimitIsRead)
{
    TProbeForm form(nullptr);
    // The root counts as a level: 63 probes and the form make the 64 allowed, and the TooDeep row
    // adds one more.
    FReader.ReadInto(form, Nested(TFormReader::MaxDepth - 1));
    EXPECT_EQ(form.ComponentCount(), TFormReader::MaxDepth - 1);
}

} // namespace
} // namespace Lumento::Testing
