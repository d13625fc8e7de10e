// SPDX-License-Identifier: MIT
#pragma once
// The ATK object of one accessible thing (the application, a form's frame, a control)
// and the description it answers from. The description is a copy taken when the tree
// was last refreshed, so that what a client reads matches what was announced, and so
// that answering a client never touches a control that may have gone.
#include <atk/atk.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "lumento/platform/ui/TAccessibleDescription.h"

namespace Lumento {

class TAtkNode {
public:
    // A node whose ATK object offers the "click" action when clickable.
    TAtkNode(const void* source, AtkRole role, bool clickable);
    ~TAtkNode(); // the object turns defunct; clients holding it get nothing from it
    TAtkNode(const TAtkNode&) = delete;
    TAtkNode& operator=(const TAtkNode&) = delete;

    [[nodiscard]] AtkObject* Object() const { return FObject; }
    // The control (or form) it stands for; compared, never followed.
    [[nodiscard]] const void* Source() const { return FSource; }
    [[nodiscard]] bool Clickable() const { return FClickable; }

    // The last description published, and the children in order.
    TAccessibleDescription Description;
    AtkRole Role;
    std::vector<std::unique_ptr<TAtkNode>> Children;
    TAtkNode* Parent = nullptr;
    // Where the frame's origin is on the screen, for bounds in screen coordinates.
    std::function<TPointF()> ScreenOrigin;
    // The frame's device pixels per unit: screen and window coordinates are in pixels.
    std::function<float()> DisplayScale;
    // Runs the "click" action; false when it cannot.
    std::function<bool()> Click;

    [[nodiscard]] int IndexInParent() const;
    // The bounds in the frame's device pixels, and in screen coordinates.
    [[nodiscard]] TRectF WindowBounds() const;
    [[nodiscard]] TRectF ScreenBounds() const;

    // The ATK node of an object made by this class, or nullptr.
    [[nodiscard]] static TAtkNode* Of(AtkObject* object);

private:
    AtkObject* FObject;
    const void* FSource;
    bool FClickable;
};

// D-Bus carries UTF-8 only (the bus library aborts the program on anything else): bytes
// that are not UTF-8 become U+FFFD, as the text drawing shows them.
[[nodiscard]] std::string ValidUtf8(const std::string& text);
// ATK's state for each of ours.
[[nodiscard]] AtkStateType AtkStateOf(TAccessibleState state);
// ATK's role for each of ours.
[[nodiscard]] AtkRole AtkRoleOf(TAccessibleRole role);

} // namespace Lumento
