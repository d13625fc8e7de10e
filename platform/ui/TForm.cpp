// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TForm.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TScopedFlag.h"
#include "lumento/platform/ui/TFormWindow.h"

namespace Lumento {
namespace {

// Turns window events into calls on the form's controls, tracks which control is hovered, captured
// and focused, and repaints dirty areas into a back buffer. Input arrives through the Dispatch
// methods, which run their work in a batch; when the outermost batch closes, the hover is
// refreshed and queued state changes are answered. InvalidateRect gathers device-pixel rectangles
// and PaintDirty later paints them in one scene. Handlers may free controls or the form itself, so
// guards are tested again after callbacks, and WithdrawControl clears the form's raw pointers to a
// control that leaves.
constexpr int DefaultClientWidth = 640;
constexpr int DefaultClientHeight = 480;
// Beyond this many separate dirty rectangles the form merges or repaints everything.
constexpr std::size_t MaxDirtyRects = 32;
// Bounds on what one closing batch answers, so that controls whose answers keep changing
// the state (one that moves away when entered, and back when left) cannot hang the form;
// what is left over waits for the next event.
constexpr int MaxHoverRounds = 4;
constexpr std::size_t MaxStateAnswers = 4096;

[[nodiscard]] bool Overlap(const TRect& a, const TRect& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

// This is the bounding box, which may take in pixels that neither rectangle had: {0,0,10,10} with
// {5,5,20,20} gives {0,0,20,20}.
[[nodiscard]] TRect Union(const TRect& a, const TRect& b)
{
    return { std::min(a.Left, b.Left), std::min(a.Top, b.Top), std::max(a.Right, b.Right),
        std::max(a.Bottom, b.Bottom) };
}

// Unites overlapping rectangles until none overlap, so no pixel is painted twice.
void MergeOverlapping(std::vector<TRect>& rects)
{
    // A united rectangle can reach one that was compared earlier, so the search restarts after
    // each merge. Each merge removes an entry, which ends the loop.
    bool merged = true;
    while (merged) {
        merged = false;
        for (std::size_t i = 0; i < rects.size() && !merged; ++i) {
            for (std::size_t j = i + 1; j < rects.size(); ++j) {
                if (Overlap(rects[i], rects[j])) {
                    rects[i] = Union(rects[i], rects[j]);
                    rects.erase(rects.begin() + static_cast<std::ptrdiff_t>(j));
                    merged = true;
                    break;
                }
            }
        }
    }
}

// Parents are prepared before their children, and a hidden control cuts off its whole subtree. The
// child count is read again on each step because a hook may add or remove children.
void PrepareForPaint(TControl& control, void (*prepare)(TControl&))
{
    if (!control.Visible())
        return;
    const TComponentGuard alive(&control);
    prepare(control); // may apply a style, whose hooks may even free the control
    if (!alive)
        return;
    for (int i = 0; i < control.ChildrenCount(); ++i)
        PrepareForPaint(*control.Children(i), prepare);
}

// A hidden or disabled control excludes everything below it too. The list comes out in tree order,
// parent before child, and MoveFocus relies on that order for equal tab orders.
void CollectFocusable(TControl& control, std::vector<TControl*>& list)
{
    if (!control.Visible() || !control.Enabled())
        return;
    if (control.CanFocus())
        list.push_back(&control);
    for (int i = 0; i < control.ChildrenCount(); ++i)
        CollectFocusable(*control.Children(i), list);
}

} // namespace

TForm::TForm(TComponent* owner)
    : TControl(owner)
    , FBackBuffer(std::make_unique<TBitmap>())
{
    SetSize(DefaultClientWidth, DefaultClientHeight);
}

TForm::~TForm()
{
    BeginDestruction();
    // FWindow is cleared before the window is told, so anything that calls back into the form from
    // there finds no window.
    if (TFormWindow* window = FWindow) {
        FWindow = nullptr;
        window->FormDestroying();
    }
    // The controls go while the form is still whole: each one tells it.
    DestroyContent();
    FHovered = FCaptured = FFocused = FDialogKeyOffered = FClickCandidate = nullptr;
    FStateQueue.clear();
}

void TForm::SetCaption(const std::string& caption)
{
    FCaption = caption;
    if (FWindow != nullptr)
        FWindow->SetCaption(caption);
}

TAccessibleDescription TForm::AccessibleDescription() const
{
    TAccessibleDescription description = TControl::AccessibleDescription();
    description.Role = TAccessibleRole::arFrame;
    description.Name = FCaption;
    return description;
}

// The fraction is cut off, not rounded: a width of 640.9 gives 640.
int TForm::ClientWidth() const
{
    return static_cast<int>(Width());
}
int TForm::ClientHeight() const
{
    return static_cast<int>(Height());
}
void TForm::SetClientWidth(int width)
{
    SetSize(static_cast<float>(width), Height());
}
void TForm::SetClientHeight(int height)
{
    SetSize(Width(), static_cast<float>(height));
}

void TForm::SetFocused(TControl* control)
{
    // Focus can rest only on a control below the form. The form itself, or a control from another
    // tree, counts as no focus, and keys then go to the form's own KeyDown.
    if (control != nullptr && (control == this || !IsAncestorOf(control)))
        control = nullptr;
    FFocused = control;
}

// --- the window ---

void TForm::AttachWindow(TFormWindow* window)
{
    FWindow = window;
    if (window == nullptr)
        return;
    window->SetCaption(FCaption);
    window->SetClientSize(ClientWidth(), ClientHeight());
    // UpdateCursor sends changes only, so a newly attached window has to be given the current
    // cursor here.
    window->SetCursor(FShownCursor);
    window->Invalidate();
}

void TForm::Show()
{
    FShown = true;
    Realign();
    FAllDirty = true;
    if (FWindow != nullptr) {
        FWindow->SetCaption(FCaption);
        FWindow->SetClientSize(ClientWidth(), ClientHeight());
        FWindow->Invalidate();
    }
}

void TForm::Close()
{
    // OnClose may free the form, so its members are not touched again until the guard has been
    // tested.
    const TComponentGuard self(this);
    if (OnClose)
        OnClose(this);
    if (!self)
        return;
    FShown = false;
    if (FWindow != nullptr)
        FWindow->Close();
}

void TForm::Resize()
{
    TControl::Resize();
    FAllDirty = true;
    // The whole-form flag replaces the list, whose rectangles were clamped to the old size.
    FDirty.clear();
    if (FWindow != nullptr) {
        // A size that came from the window is not sent back to it; DispatchResize sets the flag
        // for the length of its SetSize call.
        if (!FResizingFromWindow)
            FWindow->SetClientSize(ClientWidth(), ClientHeight());
        FWindow->Invalidate();
    }
}

// --- painting ---

void TForm::SetFill(TAlphaColor color)
{
    if (color == FFillColor)
        return;
    FFillColor = color;
    InvalidateArea();
}

void TForm::SetDisplayScale(float scale)
{
    // Written as !(scale > 0) so that NaN, for which every comparison is false, is refused along
    // with zero and negatives; isfinite refuses infinity.
    if (!(scale > 0) || !std::isfinite(scale))
        throw EInvalidOperation(
            "A display scale must be a positive number of pixels per unit, not " + std::to_string(scale));
    if (scale == FDisplayScale)
        return;
    // The new scale is stored before the controls are notified, so that they compute with it in
    // their hooks.
    FDisplayScale = scale;
    FAllDirty = true;
    FDirty.clear();
    NotifyDisplayScaleChanged();
    if (FWindow != nullptr) {
        // The size in units has not changed, but the pixel size has: 640 units are 640 pixels at
        // scale 1 and 960 at 1.5.
        FWindow->SetClientSize(ClientWidth(), ClientHeight());
        FWindow->Invalidate();
    }
}

int TForm::ClientPixelWidth() const
{
    return static_cast<int>(Width() * FDisplayScale);
}

// As with the width, a partial last pixel is dropped: 333 units at 1.25 are 416.25, hence 416.
int TForm::ClientPixelHeight() const
{
    return static_cast<int>(Height() * FDisplayScale);
}

TPointF TForm::PixelToUnits(float x, float y) const
{
    return { x / FDisplayScale, y / FDisplayScale };
}

void TForm::InvalidateRect(const TRectF& rect)
{
    // Once everything is dirty a further rectangle adds nothing, so the window is just asked to
    // paint.
    if (FAllDirty) {
        if (FWindow != nullptr)
            FWindow->Invalidate();
        return;
    }
    // Out to whole device pixels, so that every pixel the rectangle touches is repainted.
    const double scale = FDisplayScale;
    // Left and top round down, right and bottom round up, and the result is clamped to the client
    // area. At scale 1.5, a span from 10.5 to 21 units is 15.75 to 31.5 and becomes pixels 15 to
    // 32.
    const TRect dirty { std::max(0, static_cast<int>(std::floor(rect.Left * scale))),
        std::max(0, static_cast<int>(std::floor(rect.Top * scale))),
        std::min(ClientPixelWidth(), static_cast<int>(std::ceil(rect.Right * scale))),
        std::min(ClientPixelHeight(), static_cast<int>(std::ceil(rect.Bottom * scale))) };
    if (dirty.IsEmpty())
        return;
    FDirty.push_back(dirty);
    // The 33rd rectangle triggers a merge; only if more than 32 still remain afterwards is the
    // whole form marked.
    if (FDirty.size() > MaxDirtyRects) {
        MergeOverlapping(FDirty);
        if (FDirty.size() > MaxDirtyRects)
            FAllDirty = true;
    }
    if (FWindow != nullptr)
        FWindow->Invalidate();
}

void TForm::EnsureBackBuffer()
{
    if (FBackBuffer->Width() != ClientPixelWidth() || FBackBuffer->Height() != ClientPixelHeight()
        || FBackBuffer->BitmapScale() != FDisplayScale) {
        FBackBuffer->SetSize(0, 0);
        FBackBuffer->SetBitmapScale(FDisplayScale);
        FBackBuffer->SetSize(ClientPixelWidth(), ClientPixelHeight());
        // The buffer's old pixels do not fit the new size or scale, so the next pass must paint
        // all of it.
        FAllDirty = true;
    }
}

// Paints what is dirty into the back buffer and returns the painted rectangles in device pixels,
// which do not overlap; an empty result means nothing was painted.
std::vector<TRect> TForm::PaintDirty()
{
    if (FHoverStale && FStateBatchDepth == 0) {
        // A control went away under a still pointer outside any event.
        const TComponentGuard self(this);
        // The batch has no work of its own; closing it refreshes the stale hover before painting,
        // so that the picture shows the right control as hovered.
        Batched(this, [] {});
        if (!self)
            return {};
    }
    if (ClientPixelWidth() <= 0 || ClientPixelHeight() <= 0)
        return {};
    EnsureBackBuffer();
    // Styles are applied before the dirty region is taken, so that what their hooks mark
    // dirty is painted in this pass.
    PrepareForPaint(*this, [](TControl& control) { control.BeforePaint(); });

    std::vector<TRect> rects;
    if (FAllDirty)
        rects.push_back({ 0, 0, ClientPixelWidth(), ClientPixelHeight() });
    else
        rects.swap(FDirty);
    // The dirty state is taken and cleared before painting starts, so whatever a Paint handler
    // marks dirty is kept for the next pass.
    FAllDirty = false;
    FDirty.clear();
    MergeOverlapping(rects);
    if (rects.empty())
        return rects;

    TCanvas& canvas = FBackBuffer->Canvas();
    const TCanvasScene scene(canvas);
    if (!scene)
        return {};
    canvas.SetHighSpeedShapes(FQuality == TCanvasQuality::ccHighPerformance);
    const double scale = FDisplayScale;
    // The whole tree is offered once per rectangle, and PaintTo skips what lies outside the clip.
    for (const TRect& rect : rects) {
        const TCanvasSaveState save(canvas);
        // Whole device pixels, in units.
        canvas.IntersectClip({ static_cast<float>(rect.Left / scale), static_cast<float>(rect.Top / scale),
            static_cast<float>(rect.Right / scale), static_cast<float>(rect.Bottom / scale) });
        PaintTo(canvas);
    }
    return rects;
}

void TForm::PaintAll()
{
    FAllDirty = true;
    PaintDirty();
}

void TForm::Paint(TCanvas& canvas)
{
    // What a child covers with opaque pixels anyway is not filled first (the largest such
    // area inside the clip; a shown button's face).
    const TRectF clip = canvas.ClipBounds();
    // Starts empty with area 0, so any non-empty covered rectangle replaces it. Just one rectangle
    // is spared, and just the form's direct children are asked.
    TRectF spared;
    for (const TControl* child : FChildren) {
        if (!child->Visible())
            continue;
        const TRectF own = child->OpaqueRect(FDisplayScale);
        const float x = child->Position().X(), y = child->Position().Y();
        // The child's rectangle is moved to form coordinates and cut to the clip. For a child at
        // (10, 20) that is opaque over {0,0,100,30}, a clip of {0,0,60,60} leaves {10,20,60,50},
        // an area of 1500.
        const TRectF covered { std::max(own.Left + x, clip.Left), std::max(own.Top + y, clip.Top),
            std::min(own.Right + x, clip.Right), std::min(own.Bottom + y, clip.Bottom) };
        if (!covered.IsEmpty() && covered.Width() * covered.Height() > spared.Width() * spared.Height())
            spared = covered;
    }
    canvas.ClearSparing(FFillColor, spared);
}

// --- input ---

TControl* TForm::ControlAt(TPointF point)
{
    TControl* hit = ObjectAtPoint(point);
    return hit == this ? nullptr : hit;
}

void TForm::UpdateHover()
{
    TControl* target = nullptr;
    if (FPointerInWindow) {
        // During a capture no other control can be hovered: the captured one is hovered while the
        // pointer is inside its rectangle, and otherwise none is.
        if (FCaptured != nullptr)
            target = FCaptured->AbsoluteRect().Contains(FPointer) ? FCaptured : nullptr;
        else
            target = ControlAt(FPointer);
    }
    SetHovered(target);
}

void TForm::PointerAt(float x, float y)
{
    FPointer = { x, y };
    FPointerInWindow = true;
    UpdateHover();
}

// Moves the hover in a fixed order: the old control's flag, leave hook and state change come
// first, then the same for the new one, then the cursor.
void TForm::SetHovered(TControl* control)
{
    if (control == FHovered)
        return;
    const TComponentGuard self(this);
    const TComponentGuard next(control);
    if (TControl* old = FHovered) {
        const TComponentGuard left(old);
        // Cleared before the leave hook runs, so that a nested SetHovered call does not send the
        // same control a second leave.
        FHovered = nullptr;
        old->SetMouseOver(false);
        old->DoMouseLeave();
        if (!self)
            return;
        if (left)
            old->StateChanged();
    }
    // A leave handler may have freed the next control, or hovered another one.
    if (control != nullptr && next && FHovered == nullptr) {
        FHovered = control;
        control->SetMouseOver(true);
        control->DoMouseEnter();
        if (!self)
            return;
        if (next)
            control->StateChanged();
    }
    UpdateCursor();
}

void TForm::DispatchMouseMove(float x, float y, TShiftState shift)
{
    Batched(this, [&] {
        const TComponentGuard self(this);
        PointerAt(x, y);
        if (!self)
            return;
        // A captured control receives moves from outside its rectangle as well. With its corner at
        // (100, 50), a pointer at (90, 60) arrives as (-10, 10).
        if (TControl* target = FCaptured != nullptr ? FCaptured : FHovered) {
            const TPointF local = target->AbsoluteToLocal(FPointer);
            target->MouseMove(shift, local.X, local.Y);
        }
    });
}

namespace {

// Puts the button of the event into the shift state, so that handlers find it there on the release
// as well as on the press.
TShiftState WithButton(TShiftState shift, TMouseButton button)
{
    switch (button) {
    case TMouseButton::mbLeft:
        return shift.Include(TShiftStateFlag::ssLeft);
    case TMouseButton::mbRight:
        return shift.Include(TShiftStateFlag::ssRight);
    case TMouseButton::mbMiddle:
        return shift.Include(TShiftStateFlag::ssMiddle);
    }
    return shift;
}

} // namespace

void TForm::DispatchMouseDown(TMouseButton button, float x, float y, TShiftState shift)
{
    Batched(this, [&] {
        const TComponentGuard self(this);
        PointerAt(x, y);
        if (!self)
            return;
        // Recorded even when no control is hit, so that the matching release is recognised as
        // held.
        FHeldButtons.Include(button);
        shift = WithButton(shift, button);
        TControl* target = FCaptured != nullptr ? FCaptured : FHovered;
        if (target == nullptr)
            return;
        // The first button pressed takes the capture and may move the focus. Further buttons go to
        // the same control and change neither.
        if (FCaptured == nullptr) {
            FCaptured = target;
            // Focus goes to the nearest control that accepts it, from the target upwards and
            // stopping short of the form. If there is none, the focus stays where it was.
            for (TControl* c = target; c != nullptr && c != this; c = c->Parent()) {
                if (c->CanFocus()) {
                    FFocused = c;
                    break;
                }
            }
        }
        const TPointF local = target->AbsoluteToLocal(FPointer);
        // A left press outside the target, possible when another button already holds the capture,
        // clears the candidate, so its release makes no click.
        if (button == TMouseButton::mbLeft)
            FClickCandidate = target->LocalRect().Contains(local) ? target : nullptr;
        target->MouseDown(button, shift, local.X, local.Y);
    });
}

void TForm::DispatchMouseUp(TMouseButton button, float x, float y, TShiftState shift)
{
    Batched(this, [&] {
        const TComponentGuard self(this);
        // The hover is not refreshed yet: the release belongs to the control that had the pointer
        // before it, and UpdateHover runs once that control has been served.
        FPointer = { x, y };
        shift = WithButton(shift, button);
        // The target has to be read before the capture is dropped below.
        TControl* target = FCaptured != nullptr ? FCaptured : FHovered;
        // The capture lasts while any button is held.
        const bool held = FHeldButtons.Contains(button);
        FHeldButtons.Exclude(button);
        // With left and right both down, releasing the left one leaves the set non-empty and the
        // capture in place.
        if (FHeldButtons.Empty())
            FCaptured = nullptr;
        TControl* candidate = nullptr;
        // The candidate is taken out on every left release, so one press yields at most one click.
        if (button == TMouseButton::mbLeft)
            candidate = std::exchange(FClickCandidate, nullptr);
        if (target != nullptr) {
            const TComponentGuard alive(target);
            // The local point is computed before Click, because the handler may move the control
            // and MouseUp should still get the point of the release.
            const TPointF local = target->AbsoluteToLocal(FPointer);
            // The click needs the press to have begun on this control and the pointer still inside.
            if (held && target == candidate && target->LocalRect().Contains(local))
                target->Click();
            // OnClick may have freed the control or the form.
            if (!self)
                return;
            if (alive)
                target->MouseUp(button, shift, local.X, local.Y);
            if (!self)
                return;
        }
        UpdateHover();
    });
}

void TForm::DispatchMouseLeave()
{
    Batched(this, [&] {
        // The capture is left alone, so a drag goes on outside the window. While this flag is
        // false UpdateHover finds no target; the next move or press sets it again.
        FPointerInWindow = false;
        SetHovered(nullptr);
    });
}

void TForm::DispatchKeyDown(std::uint16_t key, char32_t keyChar, TShiftState shift)
{
    Batched(this, [&] {
        const TComponentGuard self(this);
        // Return and Escape are offered as dialog keys first; a handler that sets key to 0 ends
        // the dispatch. A key nobody consumed goes on to KeyDown.
        if (key == vkReturn || key == vkEscape) {
            OfferDialogKey(key, shift);
            if (!self || key == 0)
                return;
        }
        // Tab is used up here and does not reach KeyDown; Shift reverses the direction.
        if (key == vkTab) {
            MoveFocus(!shift.Contains(TShiftStateFlag::ssShift));
            return;
        }
        if (FFocused != nullptr)
            FFocused->KeyDown(key, keyChar, shift);
        else
            KeyDown(key, keyChar, shift);
    });
}

void TForm::OfferDialogKey(std::uint16_t& key, TShiftState shift)
{
    const TComponentGuard self(this);
    // The focused control is asked before the rest of the tree, provided it is visible and enabled
    // all the way up.
    if (TControl* focused = FFocused;
        focused != nullptr && focused->IsVisibleInTree() && focused->AbsoluteEnabled()) {
        const TComponentGuard alive(focused);
        focused->DialogKey(key, shift);
        if (!self || key == 0)
            return;
        // Remembers who has already been asked while the walk below runs, or nothing if that
        // control was freed by its own handler.
        FDialogKeyOffered = alive ? focused : nullptr;
    }
    // The mark is reset on every way out, including an exception. Offered refers to a member of
    // the form, so it is written only if the form still exists.
    struct TReset {
        const TComponentGuard& Self;
        TControl*& Offered;
        ~TReset()
        {
            if (Self)
                Offered = nullptr;
        }
    } reset { self, FDialogKeyOffered };
    DialogKey(key, shift); // the base walks every control below the form
}

void TForm::MoveFocus(bool forward)
{
    std::vector<TControl*> list;
    // Collection starts at the children, so the form itself is not a tab stop.
    for (int i = 0; i < ChildrenCount(); ++i)
        CollectFocusable(*Children(i), list);
    if (list.empty())
        return;
    // A stable sort keeps tree order among equal tab orders. Orders 2, -1 and 1 come out as 1, 2,
    // -1, since a negative order counts as the largest int.
    std::stable_sort(list.begin(), list.end(), [](const TControl* a, const TControl* b) {
        // Controls without a tab order come after the numbered ones.
        const auto order = [](const TControl* c) {
            return c->TabOrder() < 0 ? std::numeric_limits<int>::max() : c->TabOrder();
        };
        return order(a) < order(b);
    });
    const auto it = std::find(list.begin(), list.end(), FFocused);
    std::size_t index = 0;
    if (it != list.end()) {
        const auto current = static_cast<std::size_t>(it - list.begin());
        // Both directions wrap round. Adding the size before subtracting 1 keeps the unsigned
        // index from underflowing: from 0 in a list of 3, going back gives (0 + 3 - 1) % 3 = 2.
        index = forward ? (current + 1) % list.size() : (current + list.size() - 1) % list.size();
    } else if (!forward) {
        // When the focus is not in the list, forward starts at the first entry and backward at the
        // last.
        index = list.size() - 1;
    }
    SetFocused(list[index]);
}

void TForm::DispatchResize(float clientWidth, float clientHeight)
{
    Batched(this, [&] {
        const TScopedFlag fromWindow(FResizingFromWindow);
        SetSize(std::max(clientWidth, 0.0f), std::max(clientHeight, 0.0f));
    });
}

TCursor TForm::CurrentCursor() const
{
    // The captured control goes first, so its cursor stays during a drag even over other controls.
    // From there the nearest cursor up the parents that is not crDefault wins.
    const TControl* start = FCaptured != nullptr ? FCaptured : FHovered != nullptr ? FHovered : this;
    for (const TControl* c = start; c != nullptr; c = c->Parent()) {
        if (c->Cursor() != crDefault)
            return c->Cursor();
    }
    return crDefault;
}

void TForm::UpdateCursor()
{
    const TCursor cursor = CurrentCursor();
    if (cursor == FShownCursor)
        return;
    FShownCursor = cursor;
    if (FWindow != nullptr)
        FWindow->SetCursor(cursor);
}

// Drops the form's references to a control, or to anything below it, that can no longer be a
// target. A moved control keeps its focus, and only destroyed or removed ones lose their queued
// state changes.
void TForm::WithdrawControl(TControl& control, TWithdrawal how)
{
    const auto inside = [&control](const TControl* reference) {
        return reference != nullptr && control.IsAncestorOf(reference);
    };
    const bool formGoing = ComponentState().Contains(TComponentStateFlag::csDestroying);
    // A control that is being destroyed hears nothing more; neither do the others while
    // the form itself goes.
    const bool silent = how == TWithdrawal::wdDestroyed || formGoing;
    if (inside(FClickCandidate))
        FClickCandidate = nullptr;
    if (how != TWithdrawal::wdMoved) {
        if (inside(FFocused))
            FFocused = nullptr;
        if (inside(FDialogKeyOffered))
            FDialogKeyOffered = nullptr;
    }
    if (how == TWithdrawal::wdDestroyed || how == TWithdrawal::wdRemoved) {
        for (TControl*& queued : FStateQueue) {
            if (inside(queued)) {
                // Entries are blanked rather than erased, so the queue does not shift under
                // AnswerStateChanges, which skips the nulls.
                queued->FStateQueued = false;
                queued = nullptr;
            }
        }
    }
    const TComponentGuard self(this);
    if (inside(FCaptured)) {
        // The capture is cleared before the hook runs, so the hook already sees the form without
        // it.
        TControl* captured = std::exchange(FCaptured, nullptr);
        if (!silent)
            captured->MouseCaptureLost();
        if (!self)
            return;
    }
    if (inside(FHovered)) {
        // In the silent case the flag and pointer are cleared directly, because SetHovered would
        // call the leave hook on a control that is being destroyed.
        if (silent) {
            FHovered->SetMouseOver(false);
            FHovered = nullptr;
        } else {
            SetHovered(nullptr);
            if (!self)
                return;
        }
    }
    if (formGoing)
        return;
    if (how == TWithdrawal::wdDestroyed)
        FHoverStale = true; // resolved after the destruction, by the next batch or paint
    else
        PointerTargetsChanged();
    UpdateCursor();
}

void TForm::PointerTargetsChanged()
{
    if (ComponentState().Contains(TComponentStateFlag::csDestroying))
        return;
    // With no batch open, closing this one refreshes the hover at once; inside an event the
    // refresh waits for the outermost batch.
    Batched(this, [this] { FHoverStale = true; });
}

void TForm::QueueStateChange(TControl& control)
{
    // The flag keeps a control from standing in the queue twice, however often its state changes
    // before the answer.
    if (control.FStateQueued)
        return;
    control.FStateQueued = true;
    FStateQueue.push_back(&control);
}

void TForm::AnswerStateChanges()
{
    const TComponentGuard self(this);
    std::size_t answered = 0;
    // Each round refreshes the hover first, since that can queue more changes, and then works
    // through the queue. Answers that make the hover stale again lead to another round.
    for (int round = 0; round < MaxHoverRounds && (FHoverStale || !FStateQueue.empty()); ++round) {
        if (FHoverStale) {
            FHoverStale = false;
            UpdateHover();
            if (!self)
                return;
        }
        // The count runs across all rounds, so the limit holds for the whole call; blanked entries
        // do not use it up.
        while (!FStateQueue.empty() && answered < MaxStateAnswers) {
            TControl* control = FStateQueue.front();
            FStateQueue.pop_front();
            if (control == nullptr)
                continue;
            ++answered;
            control->AnswerStateChange();
            if (!self)
                return;
        }
    }
}

TForm::TStateBatch::TStateBatch(TForm* form)
    : FForm(form)
{
    if (form != nullptr)
        ++form->FStateBatchDepth;
}

TForm::TStateBatch::~TStateBatch()
{
    // The form is fetched again and tested, because a handler may have freed it while the batch
    // was open.
    if (auto* form = static_cast<TForm*>(FForm.Get()))
        --form->FStateBatchDepth;
}

// Only the outermost batch, at depth 1, gives the answers; a nested one leaves them to it. This
// has to run before the destructor lowers the depth.
void TForm::TStateBatch::Close()
{
    // The answers run with the batch still open: what they change joins this batch.
    if (auto* form = static_cast<TForm*>(FForm.Get()); form != nullptr && form->FStateBatchDepth == 1)
        form->AnswerStateChanges();
}

// --- state observers ---

void TForm::ControlStateChanged(TControl& control)
{
    const TComponentGuard self(this);
    // Counts nested notifications, since an observer may cause another state change. Removed
    // entries are erased only when the count is back to 0, so the indexes of outer loops stay
    // valid.
    ++FNotifying;
    struct TDone {
        const TComponentGuard& Self;
        TForm& Form;
        ~TDone()
        {
            if (Self && --Form.FNotifying == 0)
                std::erase_if(Form.FStateObservers, [](const auto& entry) { return !entry.second; });
        }
    } done { self, *this };
    // Observers added meanwhile wait for the next change.
    const std::size_t count = FStateObservers.size();
    for (std::size_t i = 0; i < count && self; ++i) {
        // A copy: an observer that adds another may move the list under it.
        if (const TStateObserver observer = FStateObservers[i].second)
            observer(control);
    }
}

// The returned key is what RemoveStateObserver takes. An observer added twice gets two keys and is
// called twice.
int TForm::AddStateObserver(TStateObserver observer)
{
    const int key = FNextObserverKey++;
    FStateObservers.emplace_back(key, std::move(observer));
    return key;
}

// An unknown key does nothing. An observer may remove itself while it runs, because the
// notification loop calls a copy.
void TForm::RemoveStateObserver(int key)
{
    for (auto& entry : FStateObservers) {
        if (entry.first == key)
            entry.second = nullptr; // erased once no notification is running
    }
    if (FNotifying == 0)
        std::erase_if(FStateObservers, [](const auto& entry) { return !entry.second; });
}

} // namespace Lumento
