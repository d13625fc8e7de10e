// SPDX-License-Identifier: MIT
#pragma once
// What a form needs from the window that shows it. Back ends (a real window, the
// offscreen one) implement it and feed input through the form's dispatch operations.
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

class LUMENTO_EXPORT TFormWindow {
public:
    virtual ~TFormWindow() = default;
    // Part of the form became dirty; the back end paints it on its next turn.
    virtual void Invalidate() = 0;
    virtual void SetCaption(const std::string& caption) = 0;
    virtual void SetClientSize(int width, int height) = 0;
    virtual void SetCursor(TCursor cursor) = 0;
    // The form was closed: the window goes away.
    virtual void Close() = 0;
    // The form is being destroyed and detaches itself: forget it.
    virtual void FormDestroying() { }
};

} // namespace Lumento
