// SPDX-License-Identifier: MIT
#include "tests/tools/TFaceStage.h"

#include "lumento/Lumento.Web2Button.h"
#include "lumento/platform/app/TOffscreenWindow.h"
#include "lumento/platform/ui/TForm.h"

namespace Lumento {

// Shows a real button on an offscreen form and pictures it in three pointer states. The
// constructor sizes the form before a window is made for it, AddGlossyButton puts a button on that
// form, and Capture drives the window's pointer and copies its pixels after each step. StagedFaces
// runs this whole path for one style.
TFaceStage::TFaceStage(int width, int height, float scale)
    : FForm(std::make_unique<TForm>(nullptr))
{
    FForm->SetDisplayScale(scale);
    FForm->SetClientWidth(width);
    FForm->SetClientHeight(height);
    FForm->SetFill(TAlphaColors::Null);
    FWindow = std::make_unique<TOffscreenWindow>(*FForm);
    FWindow->Show();
}

TFaceStage::~TFaceStage()
{
    // The window goes first: it detaches from the form it shows.
    FWindow.reset();
    FForm.reset();
}

TWeb2Button& TFaceStage::AddGlossyButton(const TFaceStyle& style)
{
    // The tab button is also kept under its own type, because the tab position is set through that
    // type only when the style asks for one.
    TWeb2Button* button = nullptr;
    TWeb2TabButton* tab = nullptr;
    if (style.Class == TFaceClass::fcTabButton)
        button = tab = new TWeb2TabButton(FForm.get());
    else
        button = new TWeb2Button(FForm.get());
    button->SetLoading(true);
    button->SetParent(FForm.get());
    button->SetBounds(0, 0, static_cast<float>(style.Width), static_cast<float>(style.Height));
    button->SetText(style.Caption);
    button->SetDefault(style.Default);
    button->SetColor(style.Color);
    button->SetXRadius(style.XRadius);
    button->SetYRadius(style.YRadius);
    if (tab != nullptr)
        tab->SetTabPosition(style.TabPosition);
    button->Loaded();
    return *button;
}

TFaceSet TFaceStage::Capture(TControl& control)
{
    // The centre in form coordinates: a 121 by 33 button at the origin gives (60.5, 16.5).
    const TRectF bounds = control.AbsoluteRect();
    const float x = (bounds.Left + bounds.Right) / 2;
    const float y = (bounds.Top + bounds.Bottom) / 2;
    TFaceSet faces;
    // Takes away a pointer left over the control by earlier use, which would make the resting face
    // a hovered one.
    FWindow->LeaveWindow();
    faces.Normal = Snapshot();
    FWindow->MoveTo(x, y);
    faces.Over = Snapshot();
    FWindow->Press(x, y);
    faces.Down = Snapshot();
    // Releasing before leaving ends the press, so a later Capture on this stage starts from rest.
    FWindow->Release(x, y);
    FWindow->LeaveWindow();
    return faces;
}

std::unique_ptr<TBitmap> TFaceStage::Snapshot()
{
    auto picture = std::make_unique<TBitmap>();
    // Copies the pixels, since the window goes on to draw the next state.
    picture->Assign(&FWindow->Pixels());
    return picture;
}

TFaceSet StagedFaces(const TFaceStyle& style, float scale)
{
    TFaceStage stage(style.Width, style.Height, scale);
    return stage.Capture(stage.AddGlossyButton(style));
}

} // namespace Lumento
