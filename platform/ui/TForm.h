// SPDX-License-Identifier: MIT
#pragma once
// A top-level form: its controls, a back buffer they are painted into (dirty regions
// only), and the input dispatch that turns pointer and key events into control hooks.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

class TBitmap;
class TFormWindow;

enum class TCanvasQuality { ccSystemDefault, ccHighPerformance, ccHighQuality };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class LUMENTO_EXPORT TForm : public TControl {
public:
    explicit TForm(TComponent* owner);
    ~TForm() override;

    [[nodiscard]] TForm* Root() const override { return const_cast<TForm*>(this); }

    [[nodiscard]] const std::string& Caption() const { return FCaption; }
    void SetCaption(const std::string& caption);
    [[nodiscard]] int ClientWidth() const;
    [[nodiscard]] int ClientHeight() const;
    void SetClientWidth(int width);
    void SetClientHeight(int height);
    [[nodiscard]] TCanvasQuality Quality() const { return FQuality; }
    void SetQuality(TCanvasQuality quality) { FQuality = quality; }
    [[nodiscard]] int FormModalResult() const { return FModalResult; }
    void SetFormModalResult(int value) { FModalResult = value; }
    [[nodiscard]] TControl* Focused() const { return FFocused; }
    void SetFocused(TControl* control);

    TNotifyEvent OnCreate;
    TNotifyEvent OnClose;

    // --- the window ---
    void AttachWindow(TFormWindow* window); // nullptr detaches
    [[nodiscard]] TFormWindow* Window() const { return FWindow; }
    void Show(); // realigns and paints everything on the attached window
    void Close(); // OnClose, then the window closes
    [[nodiscard]] bool IsShown() const { return FShown; }

    // --- painting ---
    // Marks a rectangle (form coordinates) dirty.
    void InvalidateRect(const TRectF& rect);
    // Paints the dirty region into the back buffer and returns the rectangles painted
    // (empty when nothing was dirty). The first call paints everything.
    std::vector<TRect> PaintDirty();
    // Paints everything.
    void PaintAll();
    [[nodiscard]] TBitmap& BackBuffer() { return *FBackBuffer; }
    // Background colour under the controls.
    [[nodiscard]] TAlphaColor Fill() const { return FFillColor; }
    void SetFill(TAlphaColor color);

    // --- input dispatch (form coordinates) ---
    // The pointer hovers the topmost visible, enabled control with HitTest on. A press
    // captures the control under the pointer until the last held button is released;
    // meanwhile it gets every pointer event, and it alone can be hovered, only while the
    // pointer is inside its rectangle. On a left release inside the control on which the
    // left press began, the click operation runs before MouseUp.
    void DispatchMouseMove(float x, float y, TShiftState shift);
    void DispatchMouseDown(TMouseButton button, float x, float y, TShiftState shift);
    void DispatchMouseUp(TMouseButton button, float x, float y, TShiftState shift);
    // The pointer left the window: the hovered control is left; a press keeps its capture.
    void DispatchMouseLeave();
    // Enter and Escape are offered as dialog keys first (focused control, then every
    // other control, until one sets the key to 0); Tab moves the focus among controls
    // that can take it.
    void DispatchKeyDown(std::uint16_t key, char32_t keyChar, TShiftState shift);
    void DispatchResize(int clientWidth, int clientHeight);
    [[nodiscard]] TControl* Hovered() const { return FHovered; }
    [[nodiscard]] TControl* Captured() const { return FCaptured; }
    // The cursor of the control under the pointer (the captured one during a press):
    // the first cursor other than crDefault on the way up from it to the form.
    [[nodiscard]] TCursor CurrentCursor() const;
    // Tells the window when CurrentCursor changed.
    void UpdateCursor();
    // The last pointer position the form was given, and whether it is inside the window.
    [[nodiscard]] TPointF PointerPosition() const { return FPointer; }
    [[nodiscard]] bool PointerInWindow() const { return FPointerInWindow; }

    // A control (with everything below it) is going away, hidden, disabled or taken off
    // the form: forget every reference into it. No leave event is sent.
    void ControlDestroying(TControl* control);

protected:
    void Paint(TCanvas& canvas) override;
    void Resize() override;

private:
    friend class TControl;
    void SetHovered(TControl* control);
    void UpdateHover();
    // The pointer is at (x, y) inside the window: hovering follows it.
    void PointerAt(float x, float y);
    [[nodiscard]] TControl* ControlAt(TPointF point);
    void OfferDialogKey(std::uint16_t& key, TShiftState shift);
    void MoveFocus(bool forward);
    void EnsureBackBuffer();

    std::string FCaption;
    TCanvasQuality FQuality = TCanvasQuality::ccSystemDefault;
    int FModalResult = 0;
    TFormWindow* FWindow = nullptr;
    bool FShown = false;
    std::unique_ptr<TBitmap> FBackBuffer;
    std::vector<TRect> FDirty;
    bool FAllDirty = true;
    TAlphaColor FFillColor = 0xFFF0F0F0;
    TControl* FHovered = nullptr;
    TControl* FCaptured = nullptr;
    TControl* FFocused = nullptr;
    TControl* FDialogKeyOffered = nullptr; // the focused control, already asked, while the others are
    TControl* FClickCandidate = nullptr; // where the left press began, inside the control
    TSet<TMouseButton> FHeldButtons;
    TPointF FPointer;
    bool FPointerInWindow = false;
    TCursor FShownCursor = crDefault;
    bool FResizingFromWindow = false;
};

} // namespace Lumento
