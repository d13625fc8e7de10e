// SPDX-License-Identifier: MIT
// Styles: when they are applied, what the hooks see, where the style object goes, and
// how the caption and font reach the style's text part.
#include <gtest/gtest.h>

#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/ui/TImage.h"
#include "lumento/platform/ui/TLayout.h"
#include "lumento/platform/ui/TStyleBook.h"
#include "lumento/platform/ui/TText.h"
#include "lumento/platform/ui/TTextControl.h"
#include "support/PinnedFonts.h"

namespace Lumento::Testing {
namespace {

// A style object like a button's: a layout holding an image that holds the text.
std::unique_ptr<TControl> MakeStyle(const std::string& tag)
{
    auto layout = std::make_unique<TLayout>(nullptr);
    layout->SetStyleName(tag);
    auto* image = new TImage(layout.get());
    image->SetParent(layout.get());
    image->SetAlign(TAlignLayout::alClient);
    image->SetStyleName("image");
    auto* text = new TText(layout.get());
    text->SetParent(image);
    text->SetStyleName("text");
    text->SetAutoSize(true);
    text->SetAlign(TAlignLayout::alCenter);
    text->Font().SetSize(11);
    text->Font().SetFamily("DejaVu Serif");
    text->SetColor(0xFF112233);
    return layout;
}

// Holds pointers into its style as the glossy buttons do, drops them in FreeStyle and
// logs the hooks in order.
class TStyledProbe : public TTextControl {
public:
    explicit TStyledProbe(TComponent* owner)
        : TTextControl(owner)
    {
    }

    std::vector<std::string> Log;
    TImage* Image = nullptr;
    TText* TextPart = nullptr;
    int DefaultStyles = 0;

protected:
    std::unique_ptr<TControl> GetDefaultStyleObject() override
    {
        ++DefaultStyles;
        return MakeStyle("default");
    }
    void ApplyStyle() override
    {
        TTextControl::ApplyStyle();
        Image = dynamic_cast<TImage*>(FindStyleResource("image"));
        TextPart = dynamic_cast<TText*>(FindStyleResource("TEXT"));
        Log.push_back(
            "apply:" + ResourceLink()->StyleName() + (Children(0) == ResourceLink() ? ":first" : ""));
        // Touch the parts: under ASan a stale pointer shows here.
        if (Image != nullptr)
            Image->SetWrapMode(TImageWrapMode::iwFit);
    }
    void FreeStyle() override
    {
        // The old style object is still whole at this point.
        Log.push_back(
            "free:" + ResourceLink()->StyleName() + (TextPart != nullptr ? ":" + TextPart->Text() : ""));
        Image = nullptr;
        TextPart = nullptr;
        TTextControl::FreeStyle();
    }
};

class Styles : public ::testing::Test {
protected:
    Styles()
    {
        PinFonts();
        form.SetClientWidth(200);
        form.SetClientHeight(100);
        probe = new TStyledProbe(&form);
        probe->SetParent(&form);
        probe->SetBounds(10, 10, 100, 30);
        probe->OnApplyStyleLookup = [this](TObject*) { probe->Log.push_back("event"); };
    }
    ~Styles() override
    {
        TStyleBook::Global().Unregister("StyledProbestyle");
        TStyleBook::Global().Unregister("other");
    }

    TForm form { nullptr };
    TOffscreenWindow window { form };
    TStyledProbe* probe = nullptr;
};

TEST_F(Styles, TheStyleIsAppliedBeforeTheFirstPaintAsTheFirstChildWithHitTestOff)
{
    auto* own = new TLayout(nullptr); // a child of the control's own
    own->SetParent(probe);
    EXPECT_EQ(probe->ResourceLink(), nullptr);
    EXPECT_EQ(probe->DefaultStyleLookupName(), "StyledProbestyle");
    window.Show();
    ASSERT_NE(probe->ResourceLink(), nullptr);
    EXPECT_EQ(probe->Log, (std::vector<std::string> { "apply:default:first", "event" }));
    EXPECT_EQ(probe->Children(0), probe->ResourceLink());
    EXPECT_EQ(probe->Children(1), own);
    EXPECT_EQ(probe->ResourceLink()->BoundsRect(), (TRectF { 0, 0, 100, 30 })); // laid over the whole control
    ASSERT_NE(probe->Image, nullptr);
    EXPECT_FALSE(probe->Image->HitTest());
    EXPECT_FALSE(probe->TextPart->HitTest());
    window.MoveTo(50, 20);
    EXPECT_EQ(form.Hovered(), probe); // the pointer reaches the control through its style
    window.PaintPending();
    EXPECT_EQ(probe->DefaultStyles, 1); // painting again does not apply again
}

TEST_F(Styles, TheStyleBookComesBeforeTheDefaultStyleHook)
{
    TStyleBook::Global().Register("styledprobeSTYLE", [] { return MakeStyle("book"); });
    TStyleBook::Global().Register("Other", [] { return MakeStyle("other"); });
    probe->ApplyStyleLookup();
    EXPECT_EQ(probe->ResourceLink()->StyleName(), "book");
    EXPECT_EQ(probe->DefaultStyles, 0);
    probe->SetStyleLookup("other");
    probe->ApplyStyleLookup();
    EXPECT_EQ(probe->ResourceLink()->StyleName(), "other");
    probe->SetStyleLookup("missing");
    probe->ApplyStyleLookup();
    EXPECT_EQ(probe->ResourceLink()->StyleName(), "default");
}

TEST_F(Styles, ANewStyleLookupFreesTheOldStyleAfterFreeStyleAndAppliesTheNewAtTheNextPaint)
{
    TStyleBook::Global().Register("other", [] { return MakeStyle("other"); });
    probe->SetText("Caption");
    window.Show();
    TControl* first = probe->ResourceLink();
    const TComponentGuard firstAlive(first);
    probe->Log.clear();
    probe->SetStyleLookup("other");
    EXPECT_EQ(probe->ResourceLink(), first); // not before it is needed
    window.PaintPending();
    EXPECT_FALSE(firstAlive);
    EXPECT_EQ(
        probe->Log, (std::vector<std::string> { "free:default:Caption", "apply:other:first", "event" }));
    EXPECT_EQ(probe->TextPart->Text(), "Caption");
    EXPECT_EQ(probe->ChildrenCount(), 1);
}

TEST_F(Styles, MovingToAnotherFormAppliesTheStyleAgain)
{
    window.Show();
    TForm second(nullptr);
    TOffscreenWindow secondWindow(second);
    probe->Log.clear();
    probe->SetParent(&second);
    secondWindow.Show();
    EXPECT_EQ(probe->Log, (std::vector<std::string> { "free:default:", "apply:default:first", "event" }));
    probe->SetParent(&form); // back, for the fixture to free it with its owner's form
}

TEST_F(Styles, TheCaptionAndTheUnstyledFontSettingsGoOnTheTextPart)
{
    probe->SetText("Hello");
    probe->Font().SetSize(14);
    probe->Font().SetFamily("DejaVu Sans Mono");
    probe->SetFontColor(0xFF00FF00);
    probe->ApplyStyleLookup();
    TText* text = probe->TextPart;
    ASSERT_NE(text, nullptr);
    // Everything styled by default: the style's font and colour stay.
    EXPECT_EQ(text->Text(), "Hello");
    EXPECT_EQ(text->Font().Size(), 11);
    EXPECT_EQ(text->Font().Family(), "DejaVu Serif");
    EXPECT_EQ(text->Color(), 0xFF112233u);
    // Size no longer styled: the control's size; the rest still the style's.
    using enum TStyledSetting;
    probe->SetStyledSettings({ ssFamily, ssStyle, ssFontColor });
    EXPECT_EQ(text->Font().Size(), 14);
    EXPECT_EQ(text->Font().Family(), "DejaVu Serif");
    probe->SetStyledSettings({});
    EXPECT_EQ(text->Font().Family(), "DejaVu Sans Mono");
    EXPECT_EQ(text->Color(), 0xFF00FF00u);
    // Later changes follow.
    probe->SetText("World");
    probe->Font().SetStyle({ TFontStyle::fsBold });
    EXPECT_EQ(text->Text(), "World");
    EXPECT_TRUE(text->Font().Style().Contains(TFontStyle::fsBold));
    EXPECT_EQ(text->Width(), text->TextSize().X); // the auto-sized part followed its text
}

TEST_F(Styles, FindStyleResourceFindsNothingWithoutAStyleAndDoesNotClone)
{
    struct TOpen : TStyledProbe {
        using TStyledProbe::FindStyleResource;
        using TStyledProbe::TStyledProbe;
    };
    TOpen open(nullptr);
    EXPECT_EQ(open.FindStyleResource("text"), nullptr);
    open.ApplyStyleLookup();
    EXPECT_NE(open.FindStyleResource("image"), nullptr);
    EXPECT_EQ(open.FindStyleResource("nothing"), nullptr);
    EXPECT_THROW((void)open.FindStyleResource("image", true), EInvalidOperation);
}

TEST_F(Styles, AStyleWhoseTextPartIsNoTextIsToleratedAndAControlWithoutStyleIsFine)
{
    TStyleBook::Global().Register("StyledProbestyle", [] {
        auto layout = std::make_unique<TLayout>(nullptr);
        auto* notText = new TLayout(layout.get());
        notText->SetParent(layout.get());
        notText->SetStyleName("text");
        return std::unique_ptr<TControl>(std::move(layout));
    });
    probe->SetText("x");
    window.Show();
    EXPECT_EQ(probe->TextPart, nullptr);
    EXPECT_EQ(probe->Image, nullptr);

    TTextControl bare(nullptr); // no style anywhere: nothing applied, nothing fails
    bare.SetText("y");
    bare.ApplyStyleLookup();
    EXPECT_EQ(bare.ResourceLink(), nullptr);
}

TEST_F(Styles, OnApplyStyleLookupMayFreeTheControl)
{
    probe->OnApplyStyleLookup = [this](TObject*) { delete probe; };
    window.Show();
    EXPECT_EQ(form.ChildrenCount(), 0);
}

} // namespace
} // namespace Lumento::Testing
