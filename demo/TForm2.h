// SPDX-License-Identifier: MIT
#pragma once
// The demo's main form: eight glossy buttons in two rows, ten tab buttons in four
// strips forming two groups, two headings, over a repeated background picture. Its
// components come from its stored layout (TForm2.layout).
#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/ui/TForm.h"
#include "lumento/platform/ui/TRectangle.h"
#include "lumento/platform/ui/TText.h"

namespace Lumento {

class TForm2 : public TForm {
public:
    explicit TForm2(TComponent* owner)
        : TForm(owner)
    {
    }

    // Published: bound by name to the layout's components when it is read.
    TWeb2Button* Web2Button4 = nullptr;
    TWeb2TabButton* Information = nullptr;
    TWeb2TabButton* Contact = nullptr;
    TWeb2TabButton* Web2TabButton3 = nullptr;
    TWeb2Button* Web2Button1 = nullptr;
    TWeb2Button* Web2Button2 = nullptr;
    TWeb2Button* Web2Button3 = nullptr;
    TWeb2Button* Web2Button5 = nullptr;
    TWeb2Button* Web2Button6 = nullptr;
    TWeb2Button* Web2Button7 = nullptr;
    TWeb2Button* Web2Button8 = nullptr;
    TText* Text1 = nullptr;
    TText* Text2 = nullptr;
    TRectangle* Rectangle1 = nullptr;
    TWeb2TabButton* Web2TabButton1 = nullptr;
    TWeb2TabButton* Web2TabButton2 = nullptr;
    TWeb2TabButton* Web2TabButton4 = nullptr;
    TWeb2TabButton* Web2TabButton5 = nullptr;
    TWeb2TabButton* Web2TabButton6 = nullptr;
    TWeb2TabButton* Web2TabButton7 = nullptr;
    TWeb2TabButton* Web2TabButton8 = nullptr;

    // Published: the layout's OnCreate. Loads the background picture from the current
    // directory; a missing file raises EFOpenError, an undecodable one leaves no picture.
    void FormCreate(TObject* Sender);
};

extern TForm2* Form2;

} // namespace Lumento
