// SPDX-License-Identifier: MIT
#pragma once
// Visual controls: a tree of children inside a parent, laid out by Align, Margins and
// Padding, painted in child order (a later child over an earlier one), fed input by
// their form.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TAccessibleDescription.h"
#include "lumento/platform/ui/TBounds.h"
#include "lumento/platform/ui/TComponent.h"

namespace Lumento {

class TCanvas;
class TForm;

enum class TAlignLayout {
    alNone,
    alTop,
    alLeft,
    alRight,
    alBottom,
    alMostTop,
    alMostBottom,
    alMostLeft,
    alMostRight,
    alClient,
    alContents,
    alCenter,
    alVertCenter,
    alHorzCenter,
    alHorizontal,
    alVertical,
    alScale,
    alFit,
    alFitLeft,
    alFitRight
};

// Cursor codes are 16-bit signed values.
using TCursor = std::int16_t;
inline constexpr TCursor crDefault = 0;
inline constexpr TCursor crNone = -1;
inline constexpr TCursor crArrow = -2;
inline constexpr TCursor crCross = -3;
inline constexpr TCursor crIBeam = -4;
inline constexpr TCursor crSizeNESW = -6;
inline constexpr TCursor crSizeNS = -7;
inline constexpr TCursor crSizeNWSE = -8;
inline constexpr TCursor crSizeWE = -9;
inline constexpr TCursor crUpArrow = -10;
inline constexpr TCursor crHourGlass = -11;
inline constexpr TCursor crNo = -18;
inline constexpr TCursor crHandPoint = -21;
inline constexpr TCursor crSizeAll = -22;

enum class TMouseButton { mbLeft, mbRight, mbMiddle };
enum class TShiftStateFlag { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
using TShiftState = TSet<TShiftStateFlag>;

// Key codes as the form passes them (Windows-style virtual keys for the usual ones).
inline constexpr std::uint16_t vkTab = 9;
inline constexpr std::uint16_t vkReturn = 13;
inline constexpr std::uint16_t vkEscape = 27;
inline constexpr std::uint16_t vkSpace = 32;

using TMouseEvent = std::function<void(TObject* sender, TMouseButton, TShiftState, float x, float y)>;
using TMouseMoveEvent = std::function<void(TObject* sender, TShiftState, float x, float y)>;
using TKeyEvent = std::function<void(TObject* sender, std::uint16_t& key, char32_t& keyChar, TShiftState)>;

// How strongly a disabled control is drawn (its opacity is multiplied by this).
inline constexpr float DisabledOpacity = 0.6f;

class LUMENTO_EXPORT TControl : public TComponent {
public:
    explicit TControl(TComponent* owner);
    ~TControl() override; // frees its children, leaves its parent, tells its form

    // --- tree ---
    [[nodiscard]] TControl* Parent() const { return FParent; }
    // The control becomes the parent's last child. nullptr detaches it.
    void SetParent(TControl* parent);
    [[nodiscard]] int ChildrenCount() const { return static_cast<int>(FChildren.size()); }
    [[nodiscard]] TControl* Children(int index) const
    {
        return FChildren.at(static_cast<std::size_t>(index));
    }
    // Moves a child to the front of the child list (drawn first, beneath the others).
    void InsertChildFirst(TControl* child);
    // The form this control is on (itself for a form), or nullptr.
    [[nodiscard]] virtual TForm* Root() const;
    // Name used to find style parts (FindStyleResource) and style objects.
    [[nodiscard]] const std::string& StyleName() const { return FStyleName; }
    void SetStyleName(const std::string& name) { FStyleName = name; }

    // --- geometry (units; one unit is one pixel) ---
    [[nodiscard]] TPosition& Position() { return FPosition; }
    [[nodiscard]] const TPosition& Position() const { return FPosition; }
    [[nodiscard]] float Width() const { return FWidth; }
    [[nodiscard]] float Height() const { return FHeight; }
    void SetWidth(float width) { SetSize(width, FHeight); }
    void SetHeight(float height) { SetSize(FWidth, height); }
    // A change runs the resize hook after it, then realigns the children.
    void SetSize(float width, float height);
    void SetBounds(float x, float y, float width, float height);
    [[nodiscard]] TRectF LocalRect() const { return { 0, 0, FWidth, FHeight }; }
    [[nodiscard]] TRectF BoundsRect() const; // in the parent's coordinates
    [[nodiscard]] TRectF AbsoluteRect() const; // in the form's coordinates
    [[nodiscard]] TPointF AbsoluteToLocal(TPointF point) const;
    [[nodiscard]] TPointF LocalToAbsolute(TPointF point) const;

    // Device pixels per unit on this control's form (its window's scale); 1 without a form.
    [[nodiscard]] float DisplayScale() const;

    [[nodiscard]] TAlignLayout Align() const { return FAlign; }
    void SetAlign(TAlignLayout align);
    [[nodiscard]] TBounds& Margins() { return FMargins; }
    [[nodiscard]] TBounds& Padding() { return FPadding; }

    // --- update bracket: the outermost EndUpdate realigns once. A control is updating
    // while it or any parent is; an EndUpdate without BeginUpdate is ignored.
    void BeginUpdate();
    void EndUpdate();
    [[nodiscard]] bool IsUpdating() const;
    void Realign();

    // --- appearance and input flags ---
    [[nodiscard]] bool HitTest() const { return FHitTest; }
    void SetHitTest(bool value);
    [[nodiscard]] bool Visible() const { return FVisible; }
    void SetVisible(bool value);
    // A disabled control (or one inside a disabled parent) gets no input; it is drawn dimmed.
    [[nodiscard]] bool Enabled() const { return FEnabled; }
    void SetEnabled(bool value);
    [[nodiscard]] bool AbsoluteEnabled() const;
    [[nodiscard]] float Opacity() const { return FOpacity; }
    void SetOpacity(float value);
    [[nodiscard]] TCursor Cursor() const { return FCursor; }
    void SetCursor(TCursor cursor);
    [[nodiscard]] bool CanFocus() const { return FCanFocus; }
    void SetCanFocus(bool value) { FCanFocus = value; }
    [[nodiscard]] int TabOrder() const { return FTabOrder; }
    void SetTabOrder(int value) { FTabOrder = value; }
    [[nodiscard]] bool ClipChildren() const { return FClipChildren; }
    void SetClipChildren(bool value);

    // Marks the control's painted area dirty on its form (and the areas of children that
    // lie outside it); nothing while updating, hidden or without a form.
    void Repaint();
    // What the control paints, in its own coordinates: its rectangle and whatever it draws
    // beyond it (a caption wider than its box). Repaints and the paint pass cover it.
    [[nodiscard]] virtual TRectF PaintedRect() const { return LocalRect(); }
    // A rectangle (own coordinates) that the next paint at this display scale covers with
    // opaque pixels whatever lies below, so that a parent need not paint it first; empty
    // when the control cannot promise one.
    [[nodiscard]] virtual TRectF OpaqueRect(float /*scale*/) const { return {}; }
    // Visible, and every parent visible too.
    [[nodiscard]] bool IsVisibleInTree() const;
    // True for the control itself and every control below it.
    [[nodiscard]] bool IsAncestorOf(const TControl* control) const;
    [[nodiscard]] bool IsMouseOver() const { return FIsMouseOver; }
    [[nodiscard]] bool IsFocused() const;

    // The one state-change path: every writer of IsMouseOver, IsPressed, Enabled and
    // Visible (the form's dispatch, capture loss, removal, code) calls it after the change.
    // The control answers in DoStateChanged, then its form tells its observers
    // (TForm::ControlStateChanged). While the form is busy with an event or a layout
    // change, the answer waits until that is done, once however often the state changed.
    void StateChanged();

    // --- painting, called with the canvas translated to this control's top-left corner
    // (a scene is opened when none is). Runs BeforePaint, Paint and OnPaint, then paints
    // the visible children in order; what lies outside the canvas clip is skipped.
    void PaintTo(TCanvas& canvas);
    // After loading, the children are laid out once.
    void Loaded() override;

    // --- input, called by the form's dispatch (coordinates local to this control) ---
    virtual void MouseDown(TMouseButton button, TShiftState shift, float x, float y);
    virtual void MouseMove(TShiftState shift, float x, float y);
    virtual void MouseUp(TMouseButton button, TShiftState shift, float x, float y);
    // The mouse-enter hook: the form has set IsMouseOver before; runs OnMouseEnter.
    virtual void DoMouseEnter();
    // The form has cleared IsMouseOver before; runs OnMouseLeave.
    virtual void DoMouseLeave();
    // The click operation: a non-zero ModalResult goes to the form, then OnClick.
    virtual void Click();
    // The dialog-key hook: set key to 0 to consume it. The base offers it to the children.
    virtual void DialogKey(std::uint16_t& key, TShiftState shift);
    virtual void KeyDown(std::uint16_t& key, char32_t& keyChar, TShiftState shift);
    [[nodiscard]] virtual int ModalResult() const { return 0; }

    // How assistive technologies see this control. The base has no role (it is left out
    // and its children take its place), the common states and its rectangle on the form.
    [[nodiscard]] virtual TAccessibleDescription AccessibleDescription() const;

    // The control under a point in this control's coordinates: the topmost visible,
    // enabled descendant (or itself) whose HitTest is on; nullptr when none.
    [[nodiscard]] TControl* ObjectAtPoint(TPointF localPoint);

    TNotifyEvent OnClick;
    TNotifyEvent OnMouseEnter;
    TNotifyEvent OnMouseLeave;
    TNotifyEvent OnResize;
    TMouseEvent OnMouseDown;
    TMouseEvent OnMouseUp;
    TMouseMoveEvent OnMouseMove;
    TKeyEvent OnKeyDown;
    std::function<void(TObject* sender, TCanvas& canvas, const TRectF& rect)> OnPaint;

protected:
    // Draws this control itself (children come after), in local coordinates.
    virtual void Paint(TCanvas& canvas);
    // Paints the visible children in order, each translated to its position.
    virtual void PaintChildren(TCanvas& canvas);
    // Runs when a control below this one repaints, moves or resizes.
    virtual void DescendantChanged() { }
    // Runs before the control's first paint and before each paint: styled controls
    // apply their style here.
    virtual void BeforePaint() { }
    // The resize hook: runs OnResize.
    virtual void Resize();
    // Lays the children out by their Align, Margins and this control's Padding.
    virtual void DoRealign();
    // Frees the owned components, then the children, the last first; the destructor runs
    // it, and derived destructors that must outlive their content call it first.
    void DestroyContent();
    // Marks the area dirty on the form whatever the update state (moves, size changes,
    // content changes), with the areas of children that lie outside it; Repaint is the
    // public, update-aware form of it.
    void InvalidateArea();
    // The control moved to another form (or none).
    virtual void ChangedRoot() { }
    // DisplayScale changed: the form's scale changed, or the control moved to a form of
    // another scale. Runs on each control of the tree, parents first. Repaints.
    virtual void DisplayScaleChanged();
    // The form stopped delivering the pointer to this control during a press (it was
    // hidden, disabled or taken off the form) and no MouseUp will come.
    virtual void MouseCaptureLost() { }
    // The answer to StateChanged; nothing here. A hidden or disabled control is neither
    // hovered nor captured when it runs.
    virtual void DoStateChanged() { }
    virtual void ChildAdded(TControl* /*child*/) { }
    virtual void ChildRemoved(TControl* /*child*/) { }

private:
    friend class TForm;
    void SetMouseOver(bool value) { FIsMouseOver = value; }
    void AnswerStateChange();
    // The form this control is on, when it is not itself a form.
    [[nodiscard]] TForm* FormAbove() const;
    // Shown or enabled (available), hidden or disabled: the form's pointer targets follow.
    void TargetChanged(TForm* form, bool available);
    void NotifyRootChanged();
    void NotifyDisplayScaleChanged();
    void PositionChanged();
    // Marks this control's area at origin (form coordinates) and its children's, except
    // what lies inside covered, which is already marked.
    void InvalidateFrom(TForm& form, TPointF origin, const TRectF& covered) const;
    void NotifyAncestorsOfChange() const;
    // Whether this control or anything below it paints inside clip (local coordinates).
    [[nodiscard]] bool Reaches(const TRectF& clip) const;
    void ChildLayoutChanged();
    void RealignPending();
    void Detach();

    TControl* FParent = nullptr;
    std::vector<TControl*> FChildren;
    std::string FStyleName;
    TPosition FPosition;
    float FWidth = 0;
    float FHeight = 0;
    TAlignLayout FAlign = TAlignLayout::alNone;
    TBounds FMargins;
    TBounds FPadding;
    TPointF FLastPosition;
    int FUpdating = 0;
    bool FNeedsRealign = false;
    bool FRealigning = false;
    bool FHitTest = true;
    bool FVisible = true;
    bool FEnabled = true;
    float FOpacity = 1;
    TCursor FCursor = crDefault;
    bool FCanFocus = false;
    int FTabOrder = -1;
    bool FClipChildren = false;
    bool FIsMouseOver = false;
    bool FStateQueued = false; // waits in its form's queue of state changes
};

// RAII for BeginUpdate/EndUpdate.
class LUMENTO_EXPORT TControlUpdate {
public:
    explicit TControlUpdate(TControl& control)
        : FControl(control)
    {
        FControl.BeginUpdate();
    }
    ~TControlUpdate() { FControl.EndUpdate(); }
    TControlUpdate(const TControlUpdate&) = delete;
    TControlUpdate& operator=(const TControlUpdate&) = delete;

private:
    TControl& FControl;
};

} // namespace Lumento
