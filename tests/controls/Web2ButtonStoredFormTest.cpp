// SPDX-License-Identifier: MIT
// The three classes in a stored form: what the writer keeps, and what a read gives back.
#include <gtest/gtest.h>

#include <string>

#include "ButtonProbes.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TFormWriter.h"
#include "lumento/platform/ui/TForm.h"

using namespace Lumento;
using namespace Lumento::Testing;

namespace {

// The name given here is what the test later looks for in the written text and passes to
// FindComponent, so it has to be unique within the form.
template<typename T> T* Add(TForm& form, const char* name)
{
    auto* control = new T(&form);
    control->SetName(name);
    control->SetParent(&form);
    return control;
}

} // namespace

// Writes one form to text, checks the text object by object, then reads it into a second form and
// checks the restored controls.
TEST(Web2ButtonStoredForm, WriterKeepsWhatDiffersAndAReadGivesItBack)
{
    RegisterWeb2ButtonClasses();
    RegisterWeb2ButtonClasses(); // again: no harm
    TForm form(nullptr);
    auto* base = Add<TWeb2BaseButton>(form, "Base");
    base->SetBounds(8, 8, 100, 20);
    base->TextMargin().SetTop(2);
    base->SetDefault(true);
    base->SetCancel(true);
    auto* apple = Add<TWeb2Button>(form, "Apple");
    apple->SetBounds(40, 80, 121, 33);
    apple->SetColor(0xFF46E5E8);
    apple->SetXRadius(0);
    apple->SetYRadius(4);
    apple->TextMargin().SetLeft(3);
    auto* tab = Add<TWeb2TabButton>(form, "Contact");
    tab->SetBounds(232, 256, 125, 30);
    // The test never sets StaysPressed itself: naming a group switches it on, which the check on
    // the copied tab relies on.
    tab->SetGroupName("group1");
    tab->SetTabPosition(TSide::sdBottom);
    auto* plainTab = Add<TWeb2TabButton>(form, "Plain");
    plainTab->SetBounds(360, 256, 125, 30);

    const std::string text = TFormWriter().Write(form);
    SCOPED_TRACE(text);
    // Cuts out one object's text, from its heading to the first "end" after it. That works while
    // the objects hold no children and no name or value inside them contains "end". A missing
    // object makes substr throw, because the start is then npos.
    auto objectText = [&](const std::string& name) {
        const std::size_t start = text.find("object " + name + ":");
        return text.substr(start, text.find("end", start) - start);
    };
    const std::string baseText = objectText("Base");
    EXPECT_NE(baseText.find("TextMargin.Top = 2"), std::string::npos);
    // Each side of the margin is stored separately, so setting the top alone must not write the
    // left.
    EXPECT_EQ(baseText.find("TextMargin.Left"), std::string::npos);
    EXPECT_NE(baseText.find("Default = True"), std::string::npos);
    EXPECT_NE(baseText.find("Cancel = True"), std::string::npos);
    // As constructed: not stored.
    EXPECT_EQ(baseText.find("Cursor"), std::string::npos);
    EXPECT_EQ(baseText.find("CanFocus"), std::string::npos);
    // These checks fix the stored order. A missing second entry would give npos and pass as
    // "later", so the presence checks above have to come first.
    EXPECT_LT(baseText.find("TextMargin.Top"), baseText.find("Cancel"));
    EXPECT_LT(baseText.find("Cancel"), baseText.find("Default"));
    const std::string appleText = objectText("Apple");
    EXPECT_NE(appleText.find("Color = xFF46E5E8"), std::string::npos);
    // Zero is a set value here and must be written, while the untouched tab below stores no
    // XRadius.
    EXPECT_NE(appleText.find("XRadius = 0"), std::string::npos);
    EXPECT_NE(appleText.find("YRadius = 4"), std::string::npos);
    EXPECT_EQ(appleText.find("Default"), std::string::npos);
    // Color and TabPosition have no declared default: always stored.
    const std::string plainText = objectText("Plain");
    EXPECT_NE(plainText.find("Color = xFF7FE0F8"), std::string::npos);
    EXPECT_NE(plainText.find("TabPosition = sdTop"), std::string::npos);
    EXPECT_EQ(plainText.find("XRadius"), std::string::npos);

    TForm copy(nullptr);
    TFormReader().ReadInto(copy, text);
    auto* baseCopy = dynamic_cast<TWeb2BaseButton*>(copy.FindComponent("Base"));
    auto* appleRead = dynamic_cast<TWeb2Button*>(copy.FindComponent("Apple"));
    auto* tabCopy = dynamic_cast<TWeb2TabButton*>(copy.FindComponent("Contact"));
    // A cast gives null both for a missing name and for a wrong class; stopping here keeps the
    // lines below from dereferencing it.
    ASSERT_NE(baseCopy, nullptr);
    ASSERT_NE(appleRead, nullptr);
    ASSERT_NE(tabCopy, nullptr);
    EXPECT_EQ(baseCopy->TextMargin().Rect(), (TRectF { 0, 2, 0, 0 }));
    EXPECT_TRUE(baseCopy->Default());
    EXPECT_TRUE(baseCopy->Cancel());
    EXPECT_EQ(appleRead->Color(), 0xFF46E5E8u);
    EXPECT_EQ(appleRead->XRadius(), 0.0f);
    EXPECT_EQ(appleRead->YRadius(), 4.0f);
    EXPECT_EQ(appleRead->TextMargin().Left(), 3.0f);
    EXPECT_EQ(tabCopy->TabPosition(), TSide::sdBottom);
    EXPECT_EQ(tabCopy->GroupName(), "group1");
    EXPECT_TRUE(tabCopy->StaysPressed());
    // Comparing the whole text also covers stored properties not checked one by one, such as the
    // bounds.
    EXPECT_EQ(TFormWriter().Write(copy), text);
}
