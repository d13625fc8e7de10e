// SPDX-License-Identifier: MIT
#pragma once
// A top-level form: its controls, a back buffer they are painted into (dirty regions
// only), and the input dispatch that turns pointer and key events into control hooks.
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "lumento/platform/ui/TControl.h"

namespace Lumento {

class TBitmap;
class TFormWindow;

enum class TCanvasQuality { ccSystemDefault, ccHighPerformance, ccHighQuality };
enum class TCloseAction { caNone, caHide, caFree, caMinimize };

class TForm : public TControl {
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

    // --- display scale: positions, sizes, fonts and input are in units; the back buffer,
    // the dirty rectangles and what PaintDirty returns are in device pixels, each side the
    // size in units times the scale, truncated. The window back end sets the scale of the
    // window it shows the form in; each control then gets DisplayScaleChanged. Raises
    // EInvalidOperation for a scale that is not a positive finite number.
    void SetDisplayScale(float scale);
    // The client area in device pixels, as the back buffer has it.
    [[nodiscard]] int ClientPixelWidth() const;
    [[nodiscard]] int ClientPixelHeight() const;
    // The point in form units where the device pixel (x, y) of the client area begins.
    [[nodiscard]] TPointF PixelToUnits(float x, float y) const;

    // --- painting ---
    // Marks a rectangle (form coordinates) dirty.
    void InvalidateRect(const TRectF& rect);
    // Paints the dirty region into the back buffer and returns the rectangles painted
    // (empty when nothing was dirty), in device pixels. The first call paints everything.
    std::vector<TRect> PaintDirty();
    // Paints everything.
    void PaintAll();
    // In device pixels, at the display scale.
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
    // A control that moves, changes size, is shown, hidden, enabled, disabled, re-parented
    // or destroyed under a still pointer is entered or left as if the pointer had moved; a
    // press whose control is hidden, disabled, re-parented or destroyed loses its capture.
    void DispatchMouseLeave();
    // Enter and Escape are offered as dialog keys first (focused control, then every
    // other control, until one sets the key to 0); Tab moves the focus among controls
    // that can take it.
    void DispatchKeyDown(std::uint16_t key, char32_t keyChar, TShiftState shift);
    // The client size in units (a window's pixels divided by the scale).
    void DispatchResize(float clientWidth, float clientHeight);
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

    // --- state observers ---
    // Told, after the control has answered, of each control whose hover, press, Enabled
    // or Visible changed (TControl::StateChanged): once per control and event, when the
    // event is done. Told too of a control that leaves the form: one being destroyed
    // (csDestroying is set and only its TControl part is left; an observer must not raise
    // then), or one taken off (its Root() is no longer this form). Overrides call the
    // inherited operation, which runs the observers in the order they were added.
    virtual void ControlStateChanged(TControl& control);
    using TStateObserver = std::function<void(TControl& control)>;
    // The key removes the observer again. Observers may add and remove observers.
    [[nodiscard]] int AddStateObserver(TStateObserver observer);
    void RemoveStateObserver(int key);

protected:
    void Paint(TCanvas& canvas) override;
    void Resize() override;

private:
    friend class TControl;

    // Holds state answers and hover updates while work is under way; the outermost batch
    // gives them when it closes. Close is explicit, so that nothing raises in a destructor.
    class TStateBatch {
    public:
        explicit TStateBatch(TForm* form);
        ~TStateBatch();
        TStateBatch(const TStateBatch&) = delete;
        TStateBatch& operator=(const TStateBatch&) = delete;
        void Close();

    private:
        TComponentGuard FForm;
    };
    // Runs work in a batch of the form (none without a form); a raising work leaves its
    // answers queued for the next batch.
    template<typename F> static void Batched(TForm* form, F&& work)
    {
        TStateBatch batch(form);
        std::forward<F>(work)();
        batch.Close();
    }

    // How a control stops being a pointer target.
    enum class TWithdrawal {
        wdHidden, // hidden or disabled (itself or a parent)
        wdMoved, // re-parented on this form
        wdRemoved, // taken off this form
        wdDestroyed
    };
    // The control (with everything below it) is no pointer target any more: a press on
    // it loses its capture, the hovered one gets its leave (a destroyed one none), and
    // the references into it are forgotten (the focus stays on a move).
    void WithdrawControl(TControl& control, TWithdrawal how);
    // What lies under a still pointer may have changed: hovering follows when the batch
    // in progress closes (at once without one).
    void PointerTargetsChanged();
    void QueueStateChange(TControl& control);
    void AnswerStateChanges();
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
    float FDisplayScale = 1;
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
    int FStateBatchDepth = 0;
    std::deque<TControl*> FStateQueue; // nullptr: a control that left the form meanwhile
    bool FHoverStale = false;
    std::vector<std::pair<int, TStateObserver>> FStateObservers; // a removed one is empty
    int FNextObserverKey = 1;
    int FNotifying = 0;
};

} // namespace Lumento
