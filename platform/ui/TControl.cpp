// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/TControl.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "lumento/platform/graphics/TCanvas.h"
#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/TScopedFlag.h"
#include "lumento/platform/ui/TForm.h"

namespace Lumento {
namespace {

// Implements the control tree: parent links, geometry, alignment, visibility, painting and input.
// A change usually takes the same path: a setter drops equal values, stores the new one, lets the
// parent lay out its aligned children again, marks the painted area as dirty on the form and tells
// the form that the pointer may now meet another control. The form is found by walking the parent
// chain, so anything that needs it must run while the control is still linked. Callbacks can free
// a control, which is why several methods hold a TComponentGuard across them.
[[nodiscard]] bool Intersects(const TRectF& a, const TRectF& b)
{
    return a.Left < b.Right && b.Left < a.Right && a.Top < b.Bottom && b.Top < a.Bottom;
}

} // namespace

TControl::TControl(TComponent* owner)
    : TComponent(owner)
{
    FPosition.OnChange = [this](TObject*) { PositionChanged(); };
    FMargins.OnChange = [this](TObject*) { ChildLayoutChanged(); };
    FPadding.OnChange = [this](TObject*) { Realign(); };
}

TControl::~TControl()
{
    // Runs while the control is still linked and its children exist, so watchers meet a whole
    // tree. It also sets csDestroying, which ObjectAtPoint and StateChanged test.
    BeginDestruction();
    if (TForm* form = TControl::Root(); form != nullptr && form != this) {
        InvalidateArea();
        form->WithdrawControl(*this, TForm::TWithdrawal::wdDestroyed);
        if (!form->ComponentState().Contains(TComponentStateFlag::csDestroying))
            form->ControlStateChanged(*this);
    }
    // Children go before Detach, because they reach the form through this control's parent link
    // while they are destroyed.
    DestroyContent();
    Detach();
}

void TControl::DestroyContent()
{
    // Owned components go first, and those that are also children leave FChildren through their
    // own Detach. The loop below then frees the children that have another owner or none.
    DestroyComponents();
    while (!FChildren.empty())
        delete FChildren.back(); // its destructor takes it off our list
}

void TControl::Detach()
{
    TControl* parent = FParent;
    if (parent == nullptr)
        return;
    parent->FChildren.erase(
        std::remove(parent->FChildren.begin(), parent->FChildren.end(), this), parent->FChildren.end());
    // The link is cut on both sides before the parent is told, so ChildRemoved and Realign work on
    // a list without this control.
    FParent = nullptr;
    // A parent that is being destroyed gets no hook call and no layout; it is only emptying its
    // list.
    if (parent->ComponentState().Contains(TComponentStateFlag::csDestroying))
        return;
    parent->ChildRemoved(this);
    if (FAlign != TAlignLayout::alNone)
        parent->Realign();
}

// --- tree ---

TForm* TControl::Root() const
{
    const TControl* top = this;
    while (top->FParent != nullptr)
        top = top->FParent;
    // Gives null when the topmost control is not a form, which is how callers recognise a tree
    // that is not placed on one.
    return dynamic_cast<TForm*>(const_cast<TControl*>(top));
}

bool TControl::IsAncestorOf(const TControl* control) const
{
    // The walk starts at the control itself, so a control counts as its own ancestor and SetParent
    // also refuses to place it inside itself.
    for (; control != nullptr; control = control->FParent) {
        if (control == this)
            return true;
    }
    return false;
}

void TControl::SetParent(TControl* parent)
{
    if (parent == FParent)
        return;
    // Checked before anything is touched, so the exception leaves the tree as it was.
    if (parent != nullptr && IsAncestorOf(parent))
        throw EInvalidOperation(
            "Cannot place control \"" + Name() + "\" inside itself or one of its children");
    // Both roots and the scale are read before the move, since they follow from the parent chain
    // that the steps below change.
    TForm* oldRoot = FormAbove();
    TForm* newRoot = parent != nullptr ? parent->Root() : nullptr;
    const float oldScale = DisplayScale();
    TForm::Batched(oldRoot, [&] {
        // A press on the control ends and the pointer leaves it before it goes.
        if (oldRoot != nullptr)
            oldRoot->WithdrawControl(
                *this, oldRoot == newRoot ? TForm::TWithdrawal::wdMoved : TForm::TWithdrawal::wdRemoved);
        if (FParent != nullptr) {
            // The old area has to be marked before Detach; afterwards the parent chain no longer
            // leads to the old form.
            InvalidateArea();
            Detach();
        }
        FParent = parent;
        if (parent != nullptr) {
            parent->FChildren.push_back(this);
            parent->ChildAdded(this);
        }
        if (oldRoot != newRoot) {
            NotifyRootChanged();
            if (oldRoot != nullptr)
                oldRoot->ControlStateChanged(*this);
            // A tree without a form counts as scale 1. Moving from there to a form at 1.5 notifies
            // the subtree, while moving to a form at 1 does not.
            if (DisplayScale() != oldScale)
                NotifyDisplayScaleChanged();
        }
        if (parent != nullptr && FAlign != TAlignLayout::alNone)
            parent->Realign();
        InvalidateArea();
        if (newRoot != nullptr && newRoot != oldRoot)
            newRoot->PointerTargetsChanged();
    });
}

void TControl::InsertChildFirst(TControl* child)
{
    if (child == nullptr)
        return;
    if (child->FParent != this)
        child->SetParent(this);
    auto it = std::find(FChildren.begin(), FChildren.end(), child);
    // Moves the child to the front and keeps the order of the others: with children a, b, c,
    // moving c gives c, a, b. The first child is painted first, so it lies beneath its siblings,
    // and it is hit-tested last.
    std::rotate(FChildren.begin(), it, it + 1);
    if (child->FAlign != TAlignLayout::alNone)
        Realign();
    child->InvalidateArea();
}

void TControl::NotifyRootChanged()
{
    ChangedRoot();
    for (std::size_t i = 0; i < FChildren.size(); ++i)
        FChildren[i]->NotifyRootChanged();
}

void TControl::NotifyDisplayScaleChanged()
{
    // DisplayScaleChanged can be overridden and may free this control, so the guard is tested
    // before each access to FChildren.
    const TComponentGuard alive(this);
    DisplayScaleChanged();
    for (std::size_t i = 0; alive && i < FChildren.size(); ++i)
        FChildren[i]->NotifyDisplayScaleChanged();
}

float TControl::DisplayScale() const
{
    const TForm* form = Root();
    return form != nullptr ? form->FDisplayScale : 1.0f;
}

void TControl::DisplayScaleChanged()
{
    Repaint();
}

// --- geometry ---

void TControl::SetSize(float width, float height)
{
    // Negative sizes become zero before the comparison: SetSize(-5, 20) stores 0 by 20, and
    // repeating the call changes nothing.
    width = std::max(width, 0.0f);
    height = std::max(height, 0.0f);
    if (width == FWidth && height == FHeight)
        return;
    // Marks the area at the old size; the second call below marks it at the new one. Without this
    // one, a shrinking control would leave its old edge on the screen.
    InvalidateArea();
    FWidth = width;
    FHeight = height;
    Resize();
    Realign();
    // When the parent's own layout set this size, its FRealigning flag turns this request into a
    // no-op.
    if (FParent != nullptr && FAlign != TAlignLayout::alNone)
        FParent->Realign();
    InvalidateArea();
    if (TForm* form = FormAbove())
        form->PointerTargetsChanged();
}

void TControl::SetBounds(float x, float y, float width, float height)
{
    // The pointer meets only the new bounds, not the new place at the old size.
    TForm::Batched(Root(), [&] {
        FPosition.SetPoint({ x, y });
        SetSize(width, height);
    });
}

TRectF TControl::BoundsRect() const
{
    return { FPosition.X(), FPosition.Y(), FPosition.X() + FWidth, FPosition.Y() + FHeight };
}

TPointF TControl::LocalToAbsolute(TPointF point) const
{
    // The top control's own position (a form's place on the screen) is not part of it.
    for (const TControl* c = this; c->FParent != nullptr; c = c->FParent) {
        point.X += c->FPosition.X();
        point.Y += c->FPosition.Y();
    }
    return point;
}

TPointF TControl::AbsoluteToLocal(TPointF point) const
{
    // Only offsets are involved, so subtracting the control's origin is enough. For a control at
    // (5, 5) in a panel at (10, 20) on the top control, the origin is (15, 25), and absolute (20,
    // 30) becomes (5, 5).
    const TPointF origin = LocalToAbsolute({ 0, 0 });
    return { point.X - origin.X, point.Y - origin.Y };
}

TRectF TControl::AbsoluteRect() const
{
    const TPointF origin = LocalToAbsolute({ 0, 0 });
    return { origin.X, origin.Y, origin.X + FWidth, origin.Y + FHeight };
}

void TControl::PositionChanged()
{
    NotifyAncestorsOfChange();
    const TPointF now = FPosition.Point();
    if (TForm* form = Root(); form != nullptr && form != this && IsVisibleInTree()) {
        const TPointF origin = LocalToAbsolute({ 0, 0 });
        // FPosition already holds the new point, so the old place is worked out from the last one.
        // Moving from x 10 to x 30 in a parent at absolute x 100 gives an origin of 130 and an old
        // place of 130 + 10 - 30 = 110.
        InvalidateFrom(*form, { origin.X + FLastPosition.X - now.X, origin.Y + FLastPosition.Y - now.Y }, {});
        InvalidateFrom(*form, origin, {});
    }
    FLastPosition = now;
    if (TForm* form = FormAbove())
        form->PointerTargetsChanged();
}

void TControl::SetAlign(TAlignLayout align)
{
    if (align == FAlign)
        return;
    FAlign = align;
    // Runs for alNone too, because a child that leaves the layout gives its room back to its
    // siblings.
    if (FParent != nullptr)
        FParent->Realign();
}

void TControl::ChildLayoutChanged()
{
    if (FParent != nullptr && FAlign != TAlignLayout::alNone)
        FParent->Realign();
}

// --- update bracket and alignment ---

void TControl::Loaded()
{
    TComponent::Loaded();
    Realign();
}

void TControl::BeginUpdate()
{
    ++FUpdating;
}

void TControl::EndUpdate()
{
    // An EndUpdate without a matching BeginUpdate is ignored, so the counter cannot fall below
    // zero.
    if (FUpdating == 0)
        return;
    --FUpdating;
    // While an ancestor's bracket is still open, nothing is laid out here. Requests stay marked in
    // FNeedsRealign until that ancestor's EndUpdate walks down through RealignPending.
    if (FUpdating == 0 && !IsUpdating()) {
        Realign();
        RealignPending();
    }
}

bool TControl::IsUpdating() const
{
    for (const TControl* c = this; c != nullptr; c = c->FParent) {
        if (c->FUpdating > 0)
            return true;
    }
    return false;
}

void TControl::RealignPending()
{
    // Parents are laid out before their children, so a child's pending layout starts from the size
    // its parent has just given it.
    if (FNeedsRealign)
        Realign();
    for (std::size_t i = 0; i < FChildren.size(); ++i)
        FChildren[i]->RealignPending();
}

void TControl::Realign()
{
    if (IsUpdating()) {
        FNeedsRealign = true;
        return;
    }
    // A child that changes size while we lay it out asks again; that request is the
    // layout in progress.
    if (FRealigning)
        return;
    const TScopedFlag realigning(FRealigning);
    FNeedsRealign = false;
    // The pointer meets the finished layout, not each step of it.
    TForm::Batched(Root(), [this] { DoRealign(); });
}

// Each edge child takes a strip off the remaining area, so the order of children matters. In a 200
// by 100 parent without padding or margins, an alTop child 20 high leaves the area from y 20 down;
// an alLeft child 50 wide then gets 50 by 80, and an alClient child gets 150 by 80 at (50, 20).
void TControl::DoRealign()
{
    if (FChildren.empty())
        return;
    const TRectF padding = FPadding.Rect();
    TRectF area { padding.Left, padding.Top, FWidth - padding.Right, FHeight - padding.Bottom };
    const std::vector<TControl*> children = FChildren;

    auto place = [](TControl* c, float x, float y, float w, float h) { c->SetBounds(x, y, w, h); };
    // The caption rule: the box of the control and its margins is centred, its offset
    // truncated to whole units; the control sits inside the box after the margins.
    auto centred = [](float start, float room, float size, float marginBefore, float marginAfter) {
        // With room 100, size 35 and margins 10 before and 0 after, the spare room is 55, its half
        // 27.5 is cut to 27, and the control starts at 37. A control larger than the room gets a
        // negative offset, cut towards zero.
        return start + std::trunc((room - (size + marginBefore + marginAfter)) / 2) + marginBefore;
    };

    using enum TAlignLayout;
    // Edges first (the "most" ones before the others), then what fills the rest.
    for (int pass = 0; pass < 2; ++pass) {
        for (TControl* c : children) {
            if (!c->FVisible)
                continue;
            const TRectF m = c->FMargins.Rect();
            TAlignLayout a = c->FAlign;
            const bool most = a == alMostTop || a == alMostBottom || a == alMostLeft || a == alMostRight;
            // The first pass takes only the "most" edges and the second everything else.
            // Alignments that are not edges reach the default branch there and wait for the loop
            // below.
            if (most != (pass == 0))
                continue;
            if (a == alMostTop)
                a = alTop;
            else if (a == alMostBottom)
                a = alBottom;
            else if (a == alMostLeft)
                a = alLeft;
            else if (a == alMostRight)
                a = alRight;
            switch (a) {
            case alTop:
                place(c, area.Left + m.Left, area.Top + m.Top, area.Width() - m.Left - m.Right, c->FHeight);
                // The height is read again after placing, because a resize handler may have
                // changed it; the strip then matches the control's actual height.
                area.Top += c->FHeight + m.Top + m.Bottom;
                break;
            case alBottom:
                place(c, area.Left + m.Left, area.Bottom - m.Bottom - c->FHeight,
                    area.Width() - m.Left - m.Right, c->FHeight);
                area.Bottom -= c->FHeight + m.Top + m.Bottom;
                break;
            case alLeft:
                place(c, area.Left + m.Left, area.Top + m.Top, c->FWidth, area.Height() - m.Top - m.Bottom);
                area.Left += c->FWidth + m.Left + m.Right;
                break;
            case alRight:
                place(c, area.Right - m.Right - c->FWidth, area.Top + m.Top, c->FWidth,
                    area.Height() - m.Top - m.Bottom);
                area.Right -= c->FWidth + m.Left + m.Right;
                break;
            default:
                break;
            }
        }
    }

    // These children do not shrink the area, so two alClient children get the same rectangle and
    // the later one lies on top.
    for (TControl* c : children) {
        if (!c->FVisible)
            continue;
        const TRectF m = c->FMargins.Rect();
        const float fillW = area.Width() - m.Left - m.Right;
        const float fillH = area.Height() - m.Top - m.Bottom;
        switch (c->FAlign) {
        case alClient:
            place(c, area.Left + m.Left, area.Top + m.Top, fillW, fillH);
            break;
        case alContents: // the whole area, whatever the padding and the other children
            place(c, m.Left, m.Top, FWidth - m.Left - m.Right, FHeight - m.Top - m.Bottom);
            break;
        case alCenter:
            place(c, centred(area.Left, area.Width(), c->FWidth, m.Left, m.Right),
                centred(area.Top, area.Height(), c->FHeight, m.Top, m.Bottom), c->FWidth, c->FHeight);
            break;
        case alVertCenter:
            place(c, area.Left + m.Left, centred(area.Top, area.Height(), c->FHeight, m.Top, m.Bottom), fillW,
                c->FHeight);
            break;
        case alHorzCenter:
            place(c, centred(area.Left, area.Width(), c->FWidth, m.Left, m.Right), area.Top + m.Top,
                c->FWidth, fillH);
            break;
        case alHorizontal:
            // Only the width and the x position follow the parent; the control keeps its own y and
            // height. alVertical does the same for the other axis.
            place(c, area.Left + m.Left, c->FPosition.Y(), fillW, c->FHeight);
            break;
        case alVertical:
            place(c, c->FPosition.X(), area.Top + m.Top, c->FWidth, fillH);
            break;
        case alFit:
        case alFitLeft:
        case alFitRight: {
            // A child without a size has no proportions and would cause a division by zero. With
            // no room left, scaling would reduce the child to nothing and lose its proportions for
            // later layouts.
            if (c->FWidth <= 0 || c->FHeight <= 0 || fillW <= 0 || fillH <= 0)
                break;
            // The smaller ratio keeps the whole child in the room. A 50 by 50 child in 200 by 100
            // has ratios 4 and 2, so it becomes 100 by 100, placed at x 50 when centred, 0 for
            // alFitLeft and 100 for alFitRight.
            const float scale = std::min(fillW / c->FWidth, fillH / c->FHeight);
            const float w = c->FWidth * scale;
            const float h = c->FHeight * scale;
            float x = centred(area.Left, area.Width(), w, m.Left, m.Right);
            if (c->FAlign == alFitLeft)
                x = area.Left + m.Left;
            else if (c->FAlign == alFitRight)
                x = area.Right - m.Right - w;
            place(c, x, centred(area.Top, area.Height(), h, m.Top, m.Bottom), w, h);
            break;
        }
        default: // alNone, the edges (done above) and alScale, which keeps the control where it is
            break;
        }
    }
}

// --- flags ---

bool TControl::IsVisibleInTree() const
{
    for (const TControl* c = this; c != nullptr; c = c->FParent) {
        if (!c->FVisible)
            return false;
    }
    return true;
}

void TControl::SetVisible(bool value)
{
    if (value == FVisible)
        return;
    TForm* form = FormAbove();
    TForm::Batched(form, [&] {
        // InvalidateArea marks nothing for a hidden control, so hiding marks the area before the
        // flag changes and showing marks it after.
        if (!value)
            InvalidateArea();
        FVisible = value;
        if (value)
            InvalidateArea();
        TargetChanged(form, value);
        StateChanged();
        // Layout skips hidden children, so the siblings have to be laid out again to take up or
        // give back the room.
        ChildLayoutChanged();
    });
}

void TControl::SetEnabled(bool value)
{
    if (value == FEnabled)
        return;
    TForm* form = FormAbove();
    TForm::Batched(form, [&] {
        FEnabled = value;
        // No layout follows here, unlike in SetVisible, because alignment does not look at
        // FEnabled.
        TargetChanged(form, value);
        StateChanged();
        InvalidateArea();
    });
}

TForm* TControl::FormAbove() const
{
    TForm* form = Root();
    // Null for the form itself, so a form does not send itself the notices meant for the controls
    // on it.
    return form == this ? nullptr : form;
}

void TControl::TargetChanged(TForm* form, bool available)
{
    if (form == nullptr)
        return;
    // A hidden or disabled control is neither hovered, captured nor focused; one shown or
    // enabled again may lie under the pointer.
    if (available)
        form->PointerTargetsChanged();
    else
        form->WithdrawControl(*this, TForm::TWithdrawal::wdHidden);
}

void TControl::SetHitTest(bool value)
{
    if (value == FHitTest)
        return;
    FHitTest = value;
    if (TForm* form = FormAbove())
        form->PointerTargetsChanged();
}

void TControl::StateChanged()
{
    if (ComponentState().Contains(TComponentStateFlag::csDestroying))
        return;
    // Inside a batch the answer is left to the form's queue. The form's own changes are answered
    // at once, since FormAbove gives null for it.
    if (TForm* form = FormAbove(); form != nullptr && form->FStateBatchDepth > 0) {
        form->QueueStateChange(*this);
        return;
    }
    AnswerStateChange();
}

void TControl::AnswerStateChange()
{
    FStateQueued = false;
    // DoStateChanged may free the control, and then its parent chain must not be walked to find
    // the form.
    const TComponentGuard alive(this);
    DoStateChanged();
    if (!alive)
        return;
    if (TForm* form = Root())
        form->ControlStateChanged(*this);
}

void TControl::SetClipChildren(bool value)
{
    if (value == FClipChildren)
        return;
    InvalidateArea(); // with the children outside, before they are cut off
    // The area depends on this flag, as InvalidateFrom stops at a clipping control, so it is
    // marked under both the old and the new setting.
    FClipChildren = value;
    InvalidateArea();
}

bool TControl::AbsoluteEnabled() const
{
    for (const TControl* c = this; c != nullptr; c = c->FParent) {
        if (!c->FEnabled)
            return false;
    }
    return true;
}

void TControl::SetOpacity(float value)
{
    // Clamped before the comparison, so setting 1.5 on a fully opaque control changes nothing.
    value = std::clamp(value, 0.0f, 1.0f);
    if (value == FOpacity)
        return;
    FOpacity = value;
    InvalidateArea();
}

void TControl::SetCursor(TCursor cursor)
{
    if (cursor == FCursor)
        return;
    FCursor = cursor;
    if (TForm* form = Root())
        form->UpdateCursor();
}

bool TControl::IsFocused() const
{
    const TForm* form = Root();
    return form != nullptr && form->Focused() == this;
}

TAccessibleDescription TControl::AccessibleDescription() const
{
    TAccessibleDescription description;
    description.Bounds = AbsoluteRect();
    TAccessibleStates& states = description.States;
    if (AbsoluteEnabled())
        states.Include(TAccessibleState::asEnabled);
    if (Visible())
        states.Include(TAccessibleState::asVisible);
    // Stricter than asVisible: the form must be shown and each ancestor visible as well.
    if (const TForm* form = Root(); form != nullptr && form->IsShown() && IsVisibleInTree())
        states.Include(TAccessibleState::asShowing);
    if (CanFocus())
        states.Include(TAccessibleState::asFocusable);
    if (IsFocused())
        states.Include(TAccessibleState::asFocused);
    return description;
}

// --- painting ---

void TControl::Repaint()
{
    // Ancestors hear of the change even inside an update bracket, where marking the area is
    // skipped.
    NotifyAncestorsOfChange();
    if (!IsUpdating())
        InvalidateArea();
}

void TControl::NotifyAncestorsOfChange() const
{
    for (TControl* parent = FParent; parent != nullptr; parent = parent->FParent)
        parent->DescendantChanged();
}

void TControl::InvalidateArea()
{
    NotifyAncestorsOfChange();
    TForm* form = TControl::Root(); // also called while destroying: the parent chain decides
    if (form == nullptr || !IsVisibleInTree())
        return;
    InvalidateFrom(*form, LocalToAbsolute({ 0, 0 }), {});
}

void TControl::InvalidateFrom(TForm& form, TPointF origin, const TRectF& covered) const
{
    // Everything is painted next in any case: no area needs working out (nor text measuring).
    if (form.FAllDirty) {
        form.InvalidateRect({});
        return;
    }
    const TRectF painted = PaintedRect();
    const TRectF area { origin.X + painted.Left, origin.Y + painted.Top, origin.X + painted.Right,
        origin.Y + painted.Bottom };
    // The covered rectangle is what an ancestor has already added. With 100 by 50 covered from the
    // origin, a 20 by 20 child at (10, 10) adds nothing, while one at y 60 adds its own rectangle.
    const bool inside = area.Left >= covered.Left && area.Top >= covered.Top && area.Right <= covered.Right
        && area.Bottom <= covered.Bottom;
    if (!inside)
        form.InvalidateRect(area);
    if (FClipChildren)
        return;
    // Children inside this area are covered by it; one outside it (a heading's child
    // below it) adds its own rectangle.
    for (const TControl* child : FChildren) {
        if (child->FVisible)
            child->InvalidateFrom(form, { origin.X + child->FPosition.X(), origin.Y + child->FPosition.Y() },
                inside ? covered : area);
    }
}

void TControl::PaintTo(TCanvas& canvas)
{
    std::optional<TCanvasScene> scene;
    // A scene is opened only for the outermost call; children painted through PaintChildren draw
    // into the one already running.
    if (!canvas.IsPainting())
        scene.emplace(canvas);
    if (!canvas.IsPainting())
        return;
    const TComponentGuard alive(this);
    // This hook may free the control, so the guard is tested before any member is read again.
    BeforePaint();
    if (!alive)
        return;
    const TCanvasSaveState save(canvas);
    // Uses the control's own FEnabled, not AbsoluteEnabled. The layer below stays open while the
    // children are painted, so they fade with a disabled parent, and testing the whole chain would
    // fade them once more.
    const float opacity = FOpacity * (FEnabled ? 1.0f : DisabledOpacity);
    if (opacity <= 0)
        return;
    const TCanvasLayer layer(canvas, opacity);
    if (Intersects(PaintedRect(), canvas.ClipBounds())) {
        Paint(canvas);
        if (OnPaint)
            OnPaint(this, canvas, LocalRect());
    }
    // Applied after the control's own painting, so only the children are cut to the local
    // rectangle. They are painted even when the control itself misses the clip, as one may lie
    // outside it.
    if (FClipChildren)
        canvas.IntersectClip(LocalRect());
    PaintChildren(canvas);
}

bool TControl::Reaches(const TRectF& clip) const
{
    if (!FVisible)
        return false;
    if (Intersects(PaintedRect(), clip))
        return true;
    if (FClipChildren)
        return false;
    // A child may lie outside its parent (a heading's child below it).
    for (const TControl* child : FChildren) {
        const float x = child->FPosition.X(), y = child->FPosition.Y();
        // The clip is moved into the child's coordinates: a left edge of 50 becomes 20 for a child
        // at x 30.
        if (child->Reaches({ clip.Left - x, clip.Top - y, clip.Right - x, clip.Bottom - y }))
            return true;
    }
    return false;
}

void TControl::PaintChildren(TCanvas& canvas)
{
    if (!canvas.IsPainting())
        return;
    const TRectF clip = canvas.ClipBounds();
    for (std::size_t i = 0; i < FChildren.size(); ++i) {
        TControl* child = FChildren[i];
        const float x = child->FPosition.X(), y = child->FPosition.Y();
        // Children wholly outside the clip (with everything below them) are not visited.
        if (!child->Reaches({ clip.Left - x, clip.Top - y, clip.Right - x, clip.Bottom - y }))
            continue;
        // Lives for one turn of the loop, so one child's translation and clip do not carry over to
        // the next.
        const TCanvasSaveState save(canvas);
        canvas.Translate(x, y);
        child->PaintTo(canvas);
    }
}

void TControl::Paint(TCanvas& /*canvas*/)
{
}

void TControl::Resize()
{
    if (OnResize)
        OnResize(this);
}

// --- input ---

void TControl::MouseDown(TMouseButton button, TShiftState shift, float x, float y)
{
    if (OnMouseDown)
        OnMouseDown(this, button, shift, x, y);
}

void TControl::MouseMove(TShiftState shift, float x, float y)
{
    if (OnMouseMove)
        OnMouseMove(this, shift, x, y);
}

void TControl::MouseUp(TMouseButton button, TShiftState shift, float x, float y)
{
    if (OnMouseUp)
        OnMouseUp(this, button, shift, x, y);
}

void TControl::DoMouseEnter()
{
    if (OnMouseEnter)
        OnMouseEnter(this);
}

void TControl::DoMouseLeave()
{
    if (OnMouseLeave)
        OnMouseLeave(this);
}

void TControl::Click()
{
    // A non-zero result is handed to the form before OnClick runs; zero leaves the form's result
    // alone.
    if (const int result = ModalResult(); result != 0) {
        if (TForm* form = Root())
            form->SetFormModalResult(result);
    }
    if (OnClick)
        OnClick(this);
}

void TControl::DialogKey(std::uint16_t& key, TShiftState shift)
{
    const TForm* form = Root();
    const TComponentGuard self(this);
    // A handler marks the key as used by setting it to zero, which ends the search through the
    // remaining children.
    for (std::size_t i = 0; i < FChildren.size() && key != 0; ++i) {
        TControl* child = FChildren[i];
        if (!child->FVisible || !child->FEnabled)
            continue;
        // The child recorded in FDialogKeyOffered is passed over together with everything below
        // it.
        if (form != nullptr && form->FDialogKeyOffered == child)
            continue;
        child->DialogKey(key, shift);
        if (!self)
            return; // a click freed us
    }
}

void TControl::KeyDown(std::uint16_t& key, char32_t& keyChar, TShiftState shift)
{
    if (OnKeyDown)
        OnKeyDown(this, key, keyChar, shift);
}

TControl* TControl::ObjectAtPoint(TPointF localPoint)
{
    // A control that is being destroyed is no target any more, nor is what lies below it.
    if (!FVisible || !FEnabled || ComponentState().Contains(TComponentStateFlag::csDestroying))
        return nullptr;
    const bool inside = LocalRect().Contains(localPoint);
    // Children cut off by the clip are not painted there, so they cannot be hit there either.
    // Without clipping the search goes on, since a child may lie outside this control.
    if (FClipChildren && !inside)
        return nullptr;
    // Goes backwards because the last child is painted on top and must be found first where
    // siblings overlap.
    for (auto it = FChildren.rbegin(); it != FChildren.rend(); ++it) {
        TControl* child = *it;
        if (TControl* hit = child->ObjectAtPoint(
                { localPoint.X - child->FPosition.X(), localPoint.Y - child->FPosition.Y() }))
            return hit;
    }
    // With FHitTest off, the control lets the point through to what lies beneath, though its
    // children could still be hit above.
    return FHitTest && inside ? this : nullptr;
}

} // namespace Lumento
