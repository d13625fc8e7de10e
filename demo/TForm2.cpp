// SPDX-License-Identifier: MIT
#include "TForm2.h"

#include <string_view>

#include "lumento/platform/app/FormResources.h"
#include "lumento/platform/app/LeakReport.h"
#include "lumento/platform/layout/TClassRegistry.h"

namespace Lumento {

TForm2* Form2 = nullptr;

void TForm2::FormCreate(TObject* /*Sender*/)
{
    Rectangle1->Fill().Bitmap().Bitmap().LoadFromFile("chilipepper2.jpg", 0);
    Rectangle1->Fill().SetKind(TBrushKind::bkBitmap);
}

namespace {

// The "TFORM2" resource, generated from TForm2.layout at build time.
constexpr std::string_view StoredLayout =
#include "TForm2.layout.inc"
    ;

void RegisterForm2Class()
{
    RegisterWeb2ButtonClasses(); // and the platform's classes
    TClassRegistry::Global()
        .Register<TForm2>("TForm2", "TForm")
        .Field("Web2Button4", &TForm2::Web2Button4)
        .Field("Information", &TForm2::Information)
        .Field("Contact", &TForm2::Contact)
        .Field("Web2TabButton3", &TForm2::Web2TabButton3)
        .Field("Web2Button1", &TForm2::Web2Button1)
        .Field("Web2Button2", &TForm2::Web2Button2)
        .Field("Web2Button3", &TForm2::Web2Button3)
        .Field("Web2Button5", &TForm2::Web2Button5)
        .Field("Web2Button6", &TForm2::Web2Button6)
        .Field("Web2Button7", &TForm2::Web2Button7)
        .Field("Web2Button8", &TForm2::Web2Button8)
        .Field("Text1", &TForm2::Text1)
        .Field("Text2", &TForm2::Text2)
        .Field("Rectangle1", &TForm2::Rectangle1)
        .Field("Web2TabButton1", &TForm2::Web2TabButton1)
        .Field("Web2TabButton2", &TForm2::Web2TabButton2)
        .Field("Web2TabButton4", &TForm2::Web2TabButton4)
        .Field("Web2TabButton5", &TForm2::Web2TabButton5)
        .Field("Web2TabButton6", &TForm2::Web2TabButton6)
        .Field("Web2TabButton7", &TForm2::Web2TabButton7)
        .Field("Web2TabButton8", &TForm2::Web2TabButton8)
        .Method("FormCreate", &TForm2::FormCreate);
}

// The unit's initialisation, before main: the leak report is wanted at shutdown, and
// the application is to find the form's layout (its classes are registered when the
// layout is first read).
const bool UnitInitialised = [] {
    ReportMemoryLeaksOnShutdown = true;
    RegisterFormResource(FormResourceName("TForm2"), { StoredLayout, RegisterForm2Class });
    return true;
}();

} // namespace

} // namespace Lumento
