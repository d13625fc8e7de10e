// SPDX-License-Identifier: MIT
// A write and a read give back every published value of every class that the platform
// and the button family register: one property at a time is given a value other than
// the one a new instance holds (its declared default first, where that differs).
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/layout/PlatformClasses.h"
#include "lumento/platform/layout/TFormReader.h"
#include "lumento/platform/layout/TFormWriter.h"
#include "lumento/platform/ui/TFont.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TImage.h"

using namespace Lumento;

namespace {

// A form with a published method for each kind of event, so that events can be bound.
class TRoundTripForm : public TForm {
public:
    using TForm::TForm;
    void Notified(TObject* /*sender*/) { }
    void Mouse(TObject* /*sender*/, TMouseButton /*button*/, TShiftState /*shift*/, float /*x*/, float /*y*/)
    {
    }
    void MouseMoved(TObject* /*sender*/, TShiftState /*shift*/, float /*x*/, float /*y*/) { }
    void Key(TObject* /*sender*/, std::uint16_t& /*key*/, char32_t& /*keyChar*/, TShiftState /*shift*/) { }
    void Painted(TObject* /*sender*/, TCanvas& /*canvas*/, const TRectF& /*rect*/) { }
};

template<typename E> void AddNames(std::vector<std::string>& names)
{
    names.insert(names.end(), TEnumNames<E>::Names.begin(), TEnumNames<E>::Names.end());
}

// Every identifier a stored value of these classes can hold.
std::vector<std::string> Identifiers(const TClassInfo& formClass)
{
    std::vector<std::string> names { "True", "False", "crHandPoint", "crDefault", "crCross" };
    AddNames<TAlignLayout>(names);
    AddNames<TBrushKind>(names);
    AddNames<TSide>(names);
    AddNames<TCorner>(names);
    AddNames<TCornerType>(names);
    AddNames<TWrapMode>(names);
    AddNames<TTextAlign>(names);
    AddNames<TImageWrapMode>(names);
    AddNames<TCanvasQuality>(names);
    for (const TMethodInfo& method : formClass.Methods)
        names.push_back(method.Name);
    return names;
}

std::vector<std::string> SetMembers()
{
    std::vector<std::string> names;
    AddNames<TFontStyle>(names);
    AddNames<TStyledSetting>(names);
    return names;
}

// Values to try in place of `fresh`, the declared default first.
std::vector<TStoredValue> Candidates(
    const TPropertyInfo& property, const std::optional<TStoredValue>& fresh, const TClassInfo& formClass)
{
    std::vector<TStoredValue> values;
    if (property.Default)
        values.push_back(*property.Default);
    const TStoredKind kind = fresh ? fresh->Kind : TStoredKind::skIdentifier; // an unbound event
    switch (kind) {
    case TStoredKind::skInteger:
        for (std::int64_t delta : { 1, -1, 5 })
            values.push_back(TStoredValue::OfInteger(fresh->Integer + delta));
        break;
    case TStoredKind::skFloat:
        for (double number : { fresh->Float + 3, fresh->Float / 2, 0.5, 0.0, 20.0 })
            values.push_back(TStoredValue::OfFloat(number));
        break;
    case TStoredKind::skString:
        values.push_back(TStoredValue::OfString("It's 'stored', \\ and \xC3\xA9"));
        values.push_back(TStoredValue::OfString(""));
        break;
    case TStoredKind::skIdentifier:
        for (const std::string& name : Identifiers(formClass))
            values.push_back(TStoredValue::OfIdentifier(name));
        break;
    case TStoredKind::skSet:
        values.push_back(TStoredValue::OfSet({}));
        for (const std::string& name : SetMembers())
            values.push_back(TStoredValue::OfSet({ name }));
        break;
    case TStoredKind::skColour:
        values.push_back(TStoredValue::OfColour(0x80336699));
        values.push_back(TStoredValue::OfColour(0xFF000000));
        break;
    }
    return values;
}

// A property whose value shows only after another one is set.
struct TPrerequisite {
    const char* Property;
    const char* Needs;
    TStoredValue Value;
};
const TPrerequisite Prerequisites[] = {
    { "IsPressed", "StaysPressed", TStoredValue::OfIdentifier("True") },
};

std::string Text(const std::optional<TStoredValue>& value)
{
    return value ? FormatStoredValue(*value) : std::string("(nothing)");
}

class StoredFormRoundTrip : public testing::Test {
protected:
    StoredFormRoundTrip()
    {
        RegisterWeb2ButtonClasses(Registry);
        Registry.Register<TRoundTripForm>("TRoundTripForm", "TForm")
            .Method("Notified", &TRoundTripForm::Notified)
            .Method("Mouse", &TRoundTripForm::Mouse)
            .Method("MouseMoved", &TRoundTripForm::MouseMoved)
            .Method("Key", &TRoundTripForm::Key)
            .Method("Painted", &TRoundTripForm::Painted);
        FormClass = Registry.FindClass("TRoundTripForm");
    }

    // The subject of a class on a new form: the form itself for a form class.
    TComponent& Subject(TRoundTripForm& form, const TClassInfo& cls) const
    {
        if (Registry.InheritsFrom(cls, "TForm"))
            return form;
        TComponent* component = cls.Create(&form);
        component->SetName("Subject");
        if (auto* control = dynamic_cast<TControl*>(component))
            control->SetParent(&form);
        return *component;
    }

    // Gives the property a value other than the subject's; false when none is taken.
    bool ChangeValue(TComponent& subject, const TPropertyInfo& property, TRoundTripForm& form) const
    {
        const TReadContext context { form, *FormClass, Registry };
        for (const TPrerequisite& prerequisite : Prerequisites) {
            if (property.Name == prerequisite.Property)
                Registry.FindProperty(*Registry.ClassOf(subject), prerequisite.Needs)
                    ->Set(subject, prerequisite.Value, context);
        }
        const std::optional<TStoredValue> fresh = property.Get(subject);
        for (const TStoredValue& value : Candidates(property, fresh, *FormClass)) {
            try {
                property.Set(subject, value, context);
            } catch (const Exception&) {
                continue; // not a value of this property
            }
            if (property.Get(subject) != fresh)
                return true;
        }
        return false;
    }

    TClassRegistry Registry;
    const TClassInfo* FormClass = nullptr;
};

TEST_F(StoredFormRoundTrip, EveryPublishedValueOfEveryRegisteredClassComesBack)
{
    const TFormWriter writer(Registry);
    const TFormReader reader(Registry);
    int tried = 0;
    for (const TClassInfo* cls : Registry.Classes()) {
        // Abstract classes are tried through the classes derived from them, TForm through
        // the test's form, which adds only methods.
        if (!cls->Create || cls->Name == "TForm")
            continue;
        for (const TPropertyInfo* property : Registry.PublishedProperties(*cls)) {
            if (!property->Get)
                continue; // read and dropped, never written
            SCOPED_TRACE(cls->Name + "." + property->Name);
            TRoundTripForm form(nullptr);
            TComponent& subject = Subject(form, *cls);
            ASSERT_TRUE(ChangeValue(subject, *property, form)) << "no other value could be set";
            ++tried;
            const std::string text = writer.Write(form);
            TRoundTripForm copy(nullptr);
            reader.ReadInto(copy, text);
            TComponent* read = &subject == &form ? &copy : copy.FindComponent("Subject");
            ASSERT_NE(read, nullptr) << text;
            for (const TPropertyInfo* other : Registry.PublishedProperties(*cls)) {
                if (!other->Get)
                    continue;
                EXPECT_EQ(Text(other->Get(*read)), Text(other->Get(subject)))
                    << other->Name << " after a write and a read of\n"
                    << text;
            }
        }
    }
    EXPECT_GT(tried, 200);
}

TEST_F(StoredFormRoundTrip, ALayoutThatOmitsAValueReadsAsBefore)
{
    const TFormReader reader(Registry);
    TRoundTripForm form(nullptr);
    reader.ReadInto(form,
        "object Form: TRoundTripForm\n"
        "  object Button: TWeb2Button\n"
        "  end\n"
        "  object Speed: TSpeedButton\n"
        "  end\n"
        "end\n");
    auto* button = dynamic_cast<TWeb2Button*>(form.FindComponent("Button"));
    auto* speed = dynamic_cast<TSpeedButton*>(form.FindComponent("Speed"));
    ASSERT_NE(button, nullptr);
    ASSERT_NE(speed, nullptr);
    EXPECT_EQ(button->XRadius(), 12.0f);
    EXPECT_EQ(button->YRadius(), 12.0f);
    EXPECT_FALSE(button->CanFocus());
    EXPECT_EQ(button->Cursor(), crHandPoint);
    EXPECT_FALSE(speed->CanFocus());
    EXPECT_EQ(speed->Cursor(), crDefault);
}

} // namespace
