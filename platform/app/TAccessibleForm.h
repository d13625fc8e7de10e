// SPDX-License-Identifier: MIT
#pragma once
// A form published on the accessibility bus: a frame under the program's accessible
// root, and an accessible child for each control in its accessible tree.
#include <functional>
#include <memory>

#include "lumento/platform/graphics/GraphicsTypes.h"
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

class TForm;

class LUMENTO_EXPORT TAccessibleForm {
public:
    // Publishes form until destroyed (TAccessibility must be active). screenOrigin gives
    // the place of the form's client area on the screen, in units.
    TAccessibleForm(TForm& form, std::function<TPointF()> screenOrigin);
    ~TAccessibleForm();
    TAccessibleForm(const TAccessibleForm&) = delete;
    TAccessibleForm& operator=(const TAccessibleForm&) = delete;

    // Publishes form when the accessibility bus runs; nullptr when it does not.
    [[nodiscard]] static std::unique_ptr<TAccessibleForm> Publish(
        TForm& form, std::function<TPointF()> screenOrigin);

    // Compares the form's accessible tree with what was last published and announces
    // the differences: children added and removed, and each object's changed states,
    // name and bounds. A change of hover, press, Enabled or Visible is announced when
    // the event that made it is done (the form's state observer); the window back ends
    // call this at the end of each turn for what else changed (captions, new controls).
    void Refresh();
    // The form is being destroyed before this publication: the frame turns defunct.
    void FormDestroying();

private:
    class TImpl;
    std::shared_ptr<TImpl> FImpl;
};

} // namespace Lumento
