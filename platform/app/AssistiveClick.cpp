// SPDX-License-Identifier: MIT
#include "lumento/platform/app/AssistiveClick.h"

#include "lumento/platform/ui/TForm.h"

namespace Lumento {

bool ClickLikePointer(TForm& form, TControl& control)
{
    // A captured control means a press is under way, which a second press would disturb.
    if (control.Root() != &form || !control.IsVisibleInTree() || !control.AbsoluteEnabled()
        || form.Captured() != nullptr)
        return false;
    const TPointF middle = control.LocalToAbsolute({ control.Width() / 2, control.Height() / 2 });
    // Whatever lies on top at the middle would receive the click, so it has to belong to control.
    const TControl* target = form.ObjectAtPoint(middle);
    if (target == nullptr || !control.IsAncestorOf(target))
        return false;
    // Read before the dispatches below, which move the pointer.
    const bool pointerWasIn = form.PointerInWindow();
    const TPointF pointer = form.PointerPosition();
    form.DispatchMouseMove(middle.X, middle.Y, {});
    form.DispatchMouseDown(TMouseButton::mbLeft, middle.X, middle.Y, { TShiftStateFlag::ssLeft });
    form.DispatchMouseUp(TMouseButton::mbLeft, middle.X, middle.Y, {});
    // The click may have freed the control; only the form is used from here.
    if (pointerWasIn)
        form.DispatchMouseMove(pointer.X, pointer.Y, {});
    else
        form.DispatchMouseLeave();
    // True says that the events were dispatched, not that an OnClick handler ran.
    return true;
}

} // namespace Lumento
