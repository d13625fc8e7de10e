// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

#include "ProbeClasses.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TFormWriter.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TSpeedButton.h"
#include "lumento/platform/ui/TStyleBook.h"

namespace Lumento::Testing {
namespace {

class FormWriterTest : public ::testing::Test {
protected:
    void SetUp() override { RegisterProbeClasses(FRegistry); }
    TClassRegistry FRegistry;
    TFormReader FReader { FRegistry };
    TFormWriter FWriter { FRegistry };
};

// Written the way the writer writes: its order, its number format, no default values.
constexpr const char* DemoLikeLayout = R"(object Form2: TProbeForm
  Caption = 'Lumento Web2Button Demo'
  ClientHeight = 438
  ClientWidth = 597
  Quality = ccHighQuality
  OnCreate = FormCreate
  object Rectangle1: TRectangle
    Align = alContents
    Fill.Kind = bkNone
    Height = 438
    Stroke.Kind = bkNone
    Width = 597
  end
  object Information: TSpeedButton
    StaysPressed = True
    Cursor = crHandPoint
    Font.Size = 14
    GroupName = 'group1'
    StyledSettings = [ssFamily, ssStyle, ssFontColor]
    Height = 30
    Position.X = 104
    Position.Y = 256
    Text = 'Information'
    Width = 125.5
    TabOrder = 1
  end
  object Heading: TText
    Color = xFFF4F4F4
    Font.Size = 18
    Height = 49
    Position.X = 192
    Position.Y = 16
    Text = 'TWeb2Button'
    Width = 217
    object Text2: TText
      Color = xFFF4F4F4
      Font.Size = 18
      Height = 49
      Position.Y = 184
      Text = 'TWeb2TabButton'
      Width = 217
    end
  end
end
)";

TEST_F(FormWriterTest, AFormSurvivesReadAndWrite)
{
    auto form = FReader.ReadNew(DemoLikeLayout);
    EXPECT_EQ(FWriter.Write(*form), DemoLikeLayout);
}

TEST_F(FormWriterTest, StoresOnlyValuesThatDifferFromTheirDefaults)
{
    TProbeForm form(nullptr);
    form.SetName("Form");
    auto* box = new TRectangle(&form);
    box->SetName("Box");
    box->SetParent(&form);
    box->SetSize(10, 20);
    box->SetXRadius(0); // equal to its default: not stored, and 4 below is
    auto* button = new TSpeedButton(&form);
    button->SetParent(box);
    EXPECT_EQ(FWriter.Write(form),
        "object Form: TProbeForm\n"
        "  ClientHeight = 480\n"
        "  ClientWidth = 640\n"
        "  object Box: TRectangle\n"
        "    Height = 20\n"
        "    Width = 10\n"
        "    object TSpeedButton\n" // unnamed, CanFocus False as constructed
        "      Height = 0\n"
        "      Width = 0\n"
        "    end\n"
        "  end\n"
        "end\n");
    box->SetXRadius(4);
    EXPECT_NE(FWriter.Write(form).find("    Width = 10\n    XRadius = 4\n"), std::string::npos);
}

TEST_F(FormWriterTest, EveryKindOfValueSurvivesWriteAndRead)
{
    struct Row {
        const char* name;
        std::function<void(TProbe&)> set;
        std::function<void(TProbe&, TProbe&)> same;
    };
    const std::vector<Row> rows {
        { "EscapedString",
            [](TProbe& p) { p.SetLabel("it's \\ a\nb\r\tc\x01\x7F caf\xC3\xA9 \xF0\x9F\x98\x80"); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Label(), b.Label()); } },
        { "SingleFloat", [](TProbe& p) { p.SetRatio(121.6f); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Ratio(), b.Ratio()); } },
        { "TinyFloat", [](TProbe& p) { p.SetRatio(1e-7f); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Ratio(), b.Ratio()); } },
        { "LargestFloat", [](TProbe& p) { p.SetRatio(-std::numeric_limits<float>::max()); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Ratio(), b.Ratio()); } },
        { "IntegerLimits", [](TProbe& p) { p.SetCount(INT_MIN); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Count(), b.Count()); } },
        { "TransparentColour", [](TProbe& p) { p.SetTint(0); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Tint(), b.Tint()); } },
        { "FullSet",
            [](TProbe& p) {
                p.SetMoods({ TProbeMood::pmCalm, TProbeMood::pmBusy, TProbeMood::pmLoud });
            },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Moods(), b.Moods()); } },
        { "NamedCursor", [](TProbe& p) { p.SetCursor(crHandPoint); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Cursor(), b.Cursor()); } },
        { "UnnamedCursor", [](TProbe& p) { p.SetCursor(-5); },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Cursor(), b.Cursor()); } },
        { "NestedValues",
            [](TProbe& p) {
                p.Gap().SetLeft(-1);
                p.Gap().SetBottom(2.25f);
            },
            [](TProbe& a, TProbe& b) { EXPECT_EQ(a.Gap().Rect(), b.Gap().Rect()); } },
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TProbeForm form(nullptr);
        auto* probe = new TProbe(&form);
        probe->SetName("First");
        probe->SetParent(&form);
        row.set(*probe);
        std::string text = FWriter.Write(form);
        auto copy = FReader.ReadNew(text);
        auto* read = dynamic_cast<TProbeForm&>(*copy).First;
        ASSERT_NE(read, nullptr) << text;
        row.same(*probe, *read);
        EXPECT_EQ(FWriter.Write(*copy), text);
    }
}

TEST_F(FormWriterTest, NumbersAndNamesAreWrittenReadably)
{
    TProbeForm form(nullptr);
    auto* probe = new TProbe(&form);
    probe->SetParent(&form);
    probe->SetRatio(121.6f);
    probe->SetCursor(-5);
    probe->SetTint(0x80ABCDEF);
    std::string text = FWriter.Write(form);
    EXPECT_NE(text.find("Ratio = 121.6\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Cursor = -5\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Tint = x80ABCDEF\n"), std::string::npos) << text;
}

TEST_F(FormWriterTest, AnEventIsStoredWhenALayoutBoundItToAMethod)
{
    auto form = FReader.ReadNew("object Form: TProbeForm\n"
                                "  object First: TProbe\n"
                                "    OnPing = Ping\n"
                                "  end\n"
                                "  object Second: TProbe\n"
                                "  end\n"
                                "end\n");
    auto& probeForm = dynamic_cast<TProbeForm&>(*form);
    probeForm.Second->OnPing = [](TObject*) {}; // bound in code: no name to store
    std::string text = FWriter.Write(*form);
    EXPECT_NE(text.find("    OnPing = Ping\n"), std::string::npos) << text;
    EXPECT_EQ(text.find("OnPing", text.find("Second")), std::string::npos) << text;
}

TEST_F(FormWriterTest, StyleObjectsAreNotStored)
{
    TStyleBook::Global().Register("LayoutWriterTestStyle", [] {
        auto style = std::make_unique<TLayout>(nullptr);
        auto* part = new TRectangle(style.get());
        part->SetParent(style.get());
        return std::unique_ptr<TControl>(std::move(style));
    });
    auto form = FReader.ReadNew("object Form: TProbeForm\n"
                                "  object Button: TSpeedButton\n"
                                "    StyleLookup = 'LayoutWriterTestStyle'\n"
                                "  end\n"
                                "end\n");
    std::string before = FWriter.Write(*form);
    auto* button = dynamic_cast<TSpeedButton*>(form->FindComponent("Button"));
    button->ApplyStyleLookup();
    ASSERT_NE(button->ResourceLink(), nullptr);
    EXPECT_EQ(FWriter.Write(*form), before);
    TStyleBook::Global().Unregister("LayoutWriterTestStyle");
}

TEST_F(FormWriterTest, RefusesWhatItCannotStore)
{
    class TUnregistered : public TProbe {
    public:
        using TProbe::TProbe;
    };
    TProbeForm form(nullptr);
    auto* stranger = new TUnregistered(&form);
    stranger->SetParent(&form);
    EXPECT_THROW((void)FWriter.Write(form), EClassNotFound);
    delete stranger;

    auto* probe = new TProbe(&form);
    probe->SetParent(&form);
    probe->SetRatio(std::nanf(""));
    EXPECT_THROW((void)FWriter.Write(form), EInvalidOperation);
}

} // namespace
} // namespace Lumento::Testing
