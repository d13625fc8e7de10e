// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"
// An assistive technology's "click" on a control, given as a pointer gives it.
namespace Lumento {

class TControl;
class TForm;

// Moves the pointer to the middle of control, presses and releases the left button
// there through the form's input dispatch (so groups, StaysPressed and OnClick behave
// as for a user's click), then puts the pointer back where it was. False, doing
// nothing, when the control is hidden, disabled, covered at its middle, or while a
// pointer button is held.
LUMENTO_EXPORT bool ClickLikePointer(TForm& form, TControl& control);

} // namespace Lumento
