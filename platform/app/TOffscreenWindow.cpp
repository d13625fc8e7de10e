// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TOffscreenWindow.h"

#include "lumento/platform/app/TAccessibleForm.h"
#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"

namespace Lumento {

// Stands in for a real window: it records what the form asks of its window and feeds input to the
// form's dispatch methods. Input methods such as MoveTo pass on an event and then call EndTurn,
// which paints if Invalidate was called and AutoPaint is on, then refreshes the accessible form.
// Pixels, Pixel and SaveToFile paint first when a paint is due, even with AutoPaint off.
TOffscreenWindow::TOffscreenWindow(TForm& form)
    : FForm(&form)
{
    form.AttachWindow(this);
}

TOffscreenWindow::~TOffscreenWindow()
{
    FAccessible.reset();
    if (FForm != nullptr && FForm->Window() == this)
        FForm->AttachWindow(nullptr);
}

TForm& TOffscreenWindow::LiveForm() const
{
    if (FForm == nullptr)
        throw EInvalidOperation("The offscreen window's form has been destroyed");
    return *FForm;
}

void TOffscreenWindow::Show()
{
    LiveForm().Show();
    PaintPending();
}

void TOffscreenWindow::SetClientSize(int width, int height)
{
    FClientWidth = width;
    FClientHeight = height;
}

void TOffscreenWindow::EndTurn()
{
    // The event just handled may have destroyed the form, and PaintPending would then raise.
    if (FAutoPaint && FForm != nullptr && FPaintPending)
        PaintPending();
    if (FAccessible)
        FAccessible->Refresh();
}

void TOffscreenWindow::FormDestroying()
{
    FForm = nullptr;
    if (FAccessible)
        FAccessible->FormDestroying();
}

bool TOffscreenWindow::PublishAccessible()
{
    if (!FAccessible)
        FAccessible = TAccessibleForm::Publish(LiveForm(), [] { return TPointF {}; });
    return FAccessible != nullptr;
}

void TOffscreenWindow::MoveTo(float x, float y, TShiftState shift)
{
    LiveForm().DispatchMouseMove(x, y, shift);
    EndTurn();
}

void TOffscreenWindow::Press(float x, float y, TMouseButton button, TShiftState shift)
{
    LiveForm().DispatchMouseDown(button, x, y, shift);
    EndTurn();
}

void TOffscreenWindow::Release(float x, float y, TMouseButton button, TShiftState shift)
{
    LiveForm().DispatchMouseUp(button, x, y, shift);
    EndTurn();
}

void TOffscreenWindow::Click(float x, float y, TMouseButton button, TShiftState shift)
{
    MoveTo(x, y, shift);
    // A handler run by the move or the press may destroy the form; the rest of the click is then
    // dropped instead of raising.
    if (FForm != nullptr)
        Press(x, y, button, shift);
    if (FForm != nullptr)
        Release(x, y, button, shift);
}

void TOffscreenWindow::LeaveWindow()
{
    LiveForm().DispatchMouseLeave();
    EndTurn();
}

void TOffscreenWindow::Key(std::uint16_t key, char32_t keyChar, TShiftState shift)
{
    LiveForm().DispatchKeyDown(key, keyChar, shift);
    EndTurn();
}

void TOffscreenWindow::ResizeClient(int width, int height)
{
    // Stored before the dispatch, so a resize handler that reads ClientWidth or ClientHeight gets
    // the new size.
    FClientWidth = width;
    FClientHeight = height;
    LiveForm().DispatchResize(width, height);
    EndTurn();
}

void TOffscreenWindow::RequestClose()
{
    LiveForm().Close();
}

std::vector<TRect> TOffscreenWindow::PaintPending()
{
    // Cleared before painting, so that an Invalidate made during the paint is kept for the next
    // one.
    FPaintPending = false;
    FLastPainted = LiveForm().PaintDirty();
    return FLastPainted;
}

TBitmap& TOffscreenWindow::Pixels()
{
    TForm& form = LiveForm();
    if (FPaintPending)
        PaintPending();
    return form.BackBuffer();
}

TAlphaColor TOffscreenWindow::Pixel(int x, int y)
{
    TBitmap& pixels = Pixels();
    if (x < 0 || y < 0 || x >= pixels.Width() || y >= pixels.Height())
        return 0;
    TBitmapMapping map(pixels, TMapAccess::maRead);
    // A failed mapping gives 0 as well, so 0 can mean outside, unreadable or a pixel stored as 0.
    return map ? map.Data().GetPixel(x, y) : 0;
}

void TOffscreenWindow::SaveToFile(const std::string& fileName)
{
    Pixels().SaveToFile(fileName);
}

} // namespace Lumento
