// SPDX-License-Identifier: MIT
#include "lumento/platform/ui/AccessibleTree.h"

#include <cmath>
#include <sstream>

#include "lumento/platform/ui/TAccessibleDescription.h"
#include "lumento/platform/ui/TControl.h"

namespace Lumento {

namespace {

// Derives the accessible tree from the control tree on demand, then searches or prints it.
// CollectChildren flattens the controls that are left out, and AccessibleChildren runs it only for
// roles that may have children. The search and the text both descend through AccessibleChildren,
// so they see the same tree. Nothing is cached: each call asks the controls again.
void CollectChildren(const TControl& control, std::vector<TControl*>& children)
{
    for (int i = 0; i < control.ChildrenCount(); ++i) {
        TControl* child = control.Children(i);
        // A hidden control takes everything below it out of the tree.
        if (!child->Visible())
            continue;
        const TAccessibleRole role = child->AccessibleDescription().Role;
        if (role != TAccessibleRole::arNone)
            children.push_back(child);
        // A label was added just above, so what lies on it follows as siblings: a panel holding a
        // label with a button on it yields the label, then the button.
        if (role == TAccessibleRole::arNone || role == TAccessibleRole::arLabel)
            CollectChildren(*child, children);
    }
}

// Whole units print without a fraction; others keep theirs.
std::string UnitText(float value)
{
    std::ostringstream text;
    text << (std::nearbyint(value) == value ? static_cast<double>(std::nearbyint(value))
                                            : static_cast<double>(value));
    return text.str();
}

void WriteLine(std::ostringstream& text, const TControl& control, TPointF origin, int depth)
{
    const TAccessibleDescription description = control.AccessibleDescription();
    text << std::string(static_cast<std::size_t>(depth) * 2, ' ') << AccessibleRoleName(description.Role)
         << " \"";
    // Escaping keeps each object on one line and marks where the name ends.
    for (const char c : description.Name)
        text << (c == '\n'              ? std::string("\\n")
                : c == '"' || c == '\\' ? std::string("\\") + c
                                        : std::string(1, c));
    text << "\" [";
    const char* separator = "";
    // Walks the states by number, so asDefault must stay the last enumerator; a state added after
    // it would not be printed.
    for (int state = 0; state <= static_cast<int>(TAccessibleState::asDefault); ++state) {
        if (description.States.Contains(static_cast<TAccessibleState>(state))) {
            text << separator << AccessibleStateName(static_cast<TAccessibleState>(state));
            separator = " ";
        }
    }
    const TRectF& bounds = description.Bounds;
    text << "] " << UnitText(bounds.Left + origin.X) << ',' << UnitText(bounds.Top + origin.Y) << ' '
         << UnitText(bounds.Width()) << 'x' << UnitText(bounds.Height()) << '\n';
    if (!HasAccessibleChildren(description.Role))
        return;
    // The origin is passed on unchanged because bounds are in form coordinates, not relative to
    // the parent.
    for (const TControl* child : AccessibleChildren(control))
        WriteLine(text, *child, origin, depth + 1);
}

} // namespace

std::vector<TControl*> AccessibleChildren(const TControl& control)
{
    std::vector<TControl*> children;
    if (HasAccessibleChildren(control.AccessibleDescription().Role))
        CollectChildren(control, children);
    return children;
}

bool IsInAccessibleTree(const TControl& root, const void* control)
{
    // The root counts as part of its own tree, whatever its role or visibility.
    if (control == &root)
        return true;
    for (const TControl* child : AccessibleChildren(root)) {
        if (IsInAccessibleTree(*child, control))
            return true;
    }
    return false;
}

std::string AccessibleTreeText(const TControl& root, TPointF origin)
{
    std::ostringstream text;
    // The root gets its line even when its role is arNone, which for a child would mean being left
    // out.
    WriteLine(text, root, origin, 0);
    return text.str();
}

} // namespace Lumento
