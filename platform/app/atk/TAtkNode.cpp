// SPDX-License-Identifier: MIT
#include "TAtkNode.h"

#include <cmath>

namespace Lumento {

namespace {

// Answers ATK's questions about accessible objects from the descriptions kept in TAtkNode. Each
// node creates one GObject, and the two point at each other; ATK calls the functions put in the
// class and interface tables, and these go back to the node through NodeOf to read its role,
// description, parent and children. A client can hold the object for longer than the node lives,
// so the node clears the link when it goes, and callbacks that need a node check for null first.
// Clickable nodes get a derived type that adds the action interface.
struct TLumentoAccessible {
    // Must stay the first member: GObject treats a pointer to the instance as a pointer to its
    // parent type, and the casts here rely on the shared address.
    AtkObject Parent;
    // Not owned. Null in the zeroed memory of a new object until the constructor sets it, and null
    // again once the node is destroyed.
    TAtkNode* Node;
};

struct TLumentoAccessibleClass {
    AtkObjectClass Parent;
};

// Takes a gpointer so that component and action pointers fit too: in GObject an interface pointer
// is the instance's own address.
TAtkNode* NodeOf(gpointer object)
{
    return TAtkNode::Of(static_cast<AtkObject*>(object));
}

// The text still belongs to the node, so the pointer holds only until the name changes or the node
// goes.
const gchar* GetName(AtkObject* object)
{
    const TAtkNode* node = NodeOf(object);
    return node != nullptr ? node->Description.Name.c_str() : nullptr;
}

AtkRole GetRole(AtkObject* object)
{
    const TAtkNode* node = NodeOf(object);
    return node != nullptr ? node->Role : ATK_ROLE_INVALID;
}

// Adds no reference to the parent's object, unlike RefChild.
AtkObject* GetParent(AtkObject* object)
{
    const TAtkNode* node = NodeOf(object);
    return node != nullptr && node->Parent != nullptr ? node->Parent->Object() : nullptr;
}

gint GetNChildren(AtkObject* object)
{
    const TAtkNode* node = NodeOf(object);
    return node != nullptr ? static_cast<gint>(node->Children.size()) : 0;
}

AtkObject* RefChild(AtkObject* object, gint index)
{
    const TAtkNode* node = NodeOf(object);
    if (node == nullptr || index < 0 || static_cast<std::size_t>(index) >= node->Children.size())
        return nullptr;
    // The caller owns the added reference and has to release it.
    return static_cast<AtkObject*>(g_object_ref(node->Children[static_cast<std::size_t>(index)]->Object()));
}

gint GetIndexInParent(AtkObject* object)
{
    const TAtkNode* node = NodeOf(object);
    return node != nullptr ? node->IndexInParent() : -1;
}

AtkStateSet* RefStateSet(AtkObject* object)
{
    AtkStateSet* set = atk_state_set_new();
    const TAtkNode* node = NodeOf(object);
    if (node == nullptr) {
        atk_state_set_add_state(set, ATK_STATE_DEFUNCT);
        return set;
    }
    const TAccessibleStates states = node->Description.States;
    // Goes through the states by number, so asDefault has to keep the highest one; a state
    // numbered above it would never be reported.
    for (int state = 0; state <= static_cast<int>(TAccessibleState::asDefault); ++state) {
        if (states.Contains(static_cast<TAccessibleState>(state)))
            atk_state_set_add_state(set, AtkStateOf(static_cast<TAccessibleState>(state)));
    }
    // Screen readers say "dimmed" by the sensitive state, which goes with enabled here.
    if (states.Contains(TAccessibleState::asEnabled))
        atk_state_set_add_state(set, ATK_STATE_SENSITIVE);
    return set;
}

void GetExtents(AtkComponent* component, gint* x, gint* y, gint* width, gint* height, AtkCoordType type)
{
    const TAtkNode* node = NodeOf(component);
    TRectF bounds;
    if (node != nullptr) {
        // Window and parent coordinates both start from the window bounds. A node without a parent
        // keeps them even when parent coordinates are asked for.
        bounds = type == ATK_XY_SCREEN ? node->ScreenBounds() : node->WindowBounds();
        if (type == ATK_XY_PARENT && node->Parent != nullptr) {
            const TRectF parent = node->Parent->WindowBounds();
            bounds = { bounds.Left - parent.Left, bounds.Top - parent.Top, bounds.Right - parent.Left,
                bounds.Bottom - parent.Top };
        }
    }
    // The edges are rounded first and the size is taken between them, so neighbours that share an
    // edge still meet. Left 10.4 and Right 20.6 give x 10 and width 21 - 10 = 11, although the
    // exact width is 10.2.
    const auto left = static_cast<gint>(std::lround(bounds.Left));
    const auto top = static_cast<gint>(std::lround(bounds.Top));
    if (x != nullptr)
        *x = left;
    if (y != nullptr)
        *y = top;
    if (width != nullptr)
        *width = static_cast<gint>(std::lround(bounds.Right)) - left;
    if (height != nullptr)
        *height = static_cast<gint>(std::lround(bounds.Bottom)) - top;
}

AtkLayer GetLayer(AtkComponent* component)
{
    const TAtkNode* node = NodeOf(component);
    return node != nullptr && node->Role == ATK_ROLE_FRAME ? ATK_LAYER_WINDOW : ATK_LAYER_WIDGET;
}

gboolean DoAction(AtkAction* action, gint index)
{
    const TAtkNode* node = NodeOf(action);
    // Click is tested before the call because an empty std::function throws when called.
    return index == 0 && node != nullptr && node->Click && node->Click() ? TRUE : FALSE;
}

gint GetNActions(AtkAction* /*action*/)
{
    // Does not depend on the node: a defunct button still counts one action, and DoAction then
    // returns FALSE.
    return 1;
}

const gchar* GetActionName(AtkAction* /*action*/, gint index)
{
    return index == 0 ? "click" : nullptr;
}

const gchar* GetActionDescription(AtkAction* /*action*/, gint index)
{
    return index == 0 ? "Clicks the button" : nullptr;
}

// Runs for the base type only. GObject copies a parent's class structure into a derived class, so
// buttons get these entries without a class init of their own.
void ClassInit(gpointer klass, gpointer /*data*/)
{
    auto* objectClass = static_cast<AtkObjectClass*>(klass);
    objectClass->get_name = GetName;
    objectClass->get_role = GetRole;
    objectClass->get_parent = GetParent;
    objectClass->get_n_children = GetNChildren;
    objectClass->ref_child = RefChild;
    objectClass->get_index_in_parent = GetIndexInParent;
    objectClass->ref_state_set = RefStateSet;
}

void ComponentInit(gpointer iface, gpointer /*data*/)
{
    auto* component = static_cast<AtkComponentIface*>(iface);
    component->get_extents = GetExtents;
    component->get_layer = GetLayer;
}

void ActionInit(gpointer iface, gpointer /*data*/)
{
    auto* action = static_cast<AtkActionIface*>(iface);
    action->do_action = DoAction;
    action->get_n_actions = GetNActions;
    action->get_name = GetActionName;
    action->get_localized_name = GetActionName;
    action->get_description = GetActionDescription;
}

GType AccessibleType()
{
    // The static local registers the type once, on the first call, even with several threads;
    // GObject refuses a second type of the same name. The interface is added before the type is
    // returned, so no object is made without it.
    static const GType type = [] {
        const GTypeInfo info { sizeof(TLumentoAccessibleClass), nullptr, nullptr, ClassInit, nullptr, nullptr,
            sizeof(TLumentoAccessible), 0, nullptr, nullptr };
        const GType registered
            = g_type_register_static(ATK_TYPE_OBJECT, "LumentoAccessible", &info, GTypeFlags {});
        const GInterfaceInfo component { ComponentInit, nullptr, nullptr };
        g_type_add_interface_static(registered, ATK_TYPE_COMPONENT, &component);
        return registered;
    }();
    return type;
}

GType ButtonType()
{
    static const GType type = [] {
        const GTypeInfo info { sizeof(TLumentoAccessibleClass), nullptr, nullptr, nullptr, nullptr, nullptr,
            sizeof(TLumentoAccessible), 0, nullptr, nullptr };
        // Deriving from AccessibleType keeps the component interface and lets the type check in
        // TAtkNode::Of accept buttons as well.
        const GType registered
            = g_type_register_static(AccessibleType(), "LumentoAccessibleButton", &info, GTypeFlags {});
        const GInterfaceInfo action { ActionInit, nullptr, nullptr };
        g_type_add_interface_static(registered, ATK_TYPE_ACTION, &action);
        return registered;
    }();
    return type;
}

} // namespace

// The node holds the one reference that g_object_new returns, until the destructor drops it.
TAtkNode::TAtkNode(const void* source, AtkRole role, bool clickable)
    : Role(role)
    , FObject(static_cast<AtkObject*>(g_object_new(clickable ? ButtonType() : AccessibleType(), nullptr)))
    , FSource(source)
    , FClickable(clickable)
{
    reinterpret_cast<TLumentoAccessible*>(FObject)->Node = this;
}

TAtkNode::~TAtkNode()
{
    // Cleared before the signal, so that a listener that queries the object while being notified
    // already gets the defunct answers.
    reinterpret_cast<TLumentoAccessible*>(FObject)->Node = nullptr;
    atk_object_notify_state_change(FObject, ATK_STATE_DEFUNCT, TRUE);
    g_object_unref(FObject);
}

// Null for a null object, for one of another toolkit's type, and for one of these whose node is
// gone.
TAtkNode* TAtkNode::Of(AtkObject* object)
{
    if (object == nullptr || G_TYPE_CHECK_INSTANCE_TYPE(object, AccessibleType()) == 0)
        return nullptr;
    return reinterpret_cast<TLumentoAccessible*>(object)->Node;
}

int TAtkNode::IndexInParent() const
{
    if (Parent == nullptr)
        return -1;
    for (std::size_t i = 0; i < Parent->Children.size(); ++i) {
        if (Parent->Children[i].get() == this)
            return static_cast<int>(i);
    }
    // Reached when Parent is set but its Children do not hold this node.
    return -1;
}

TRectF TAtkNode::WindowBounds() const
{
    // The search starts at the node itself and stops at the nearest one with a scale set; with
    // none, the scale is 1. The bounds are already relative to the frame, so no parent offsets are
    // added: Left 10 at scale 1.5 gives 15.
    const TAtkNode* frame = this;
    while (frame != nullptr && !frame->DisplayScale)
        frame = frame->Parent;
    const float scale = frame != nullptr ? frame->DisplayScale() : 1.0f;
    const TRectF& bounds = Description.Bounds;
    return { bounds.Left * scale, bounds.Top * scale, bounds.Right * scale, bounds.Bottom * scale };
}

TRectF TAtkNode::ScreenBounds() const
{
    const TAtkNode* frame = this;
    while (frame != nullptr && !frame->ScreenOrigin)
        frame = frame->Parent;
    const TPointF origin = frame != nullptr ? frame->ScreenOrigin() : TPointF {};
    // The origin is added after scaling, so it has to be in device pixels: a scaled Left of 15
    // with an origin X of 100 gives 115.
    const TRectF bounds = WindowBounds();
    return { bounds.Left + origin.X, bounds.Top + origin.Y, bounds.Right + origin.X,
        bounds.Bottom + origin.Y };
}

std::string ValidUtf8(const std::string& text)
{
    // The length is passed, so a zero byte inside the text also counts as invalid instead of
    // ending the check early.
    if (g_utf8_validate(text.data(), static_cast<gssize>(text.size()), nullptr) != 0)
        return text;
    // GLib allocates the repaired copy; it is freed with g_free after the return value has been
    // built from it.
    const std::unique_ptr<gchar, decltype(&g_free)> valid(
        g_utf8_make_valid(text.data(), static_cast<gssize>(text.size())), &g_free);
    return valid.get();
}

AtkStateType AtkStateOf(TAccessibleState state)
{
    switch (state) {
    case TAccessibleState::asEnabled:
        return ATK_STATE_ENABLED;
    case TAccessibleState::asVisible:
        return ATK_STATE_VISIBLE;
    case TAccessibleState::asShowing:
        return ATK_STATE_SHOWING;
    case TAccessibleState::asFocusable:
        return ATK_STATE_FOCUSABLE;
    case TAccessibleState::asFocused:
        return ATK_STATE_FOCUSED;
    case TAccessibleState::asPressed:
        return ATK_STATE_PRESSED;
    case TAccessibleState::asCheckable:
        return ATK_STATE_CHECKABLE;
    case TAccessibleState::asChecked:
        return ATK_STATE_CHECKED;
    case TAccessibleState::asArmed:
        return ATK_STATE_ARMED;
    case TAccessibleState::asDefault:
        return ATK_STATE_DEFAULT;
    }
    // Reached only by a value outside the enumerators above. The switch has no default, so
    // compilers can warn about a new state left out.
    return ATK_STATE_INVALID;
}

AtkRole AtkRoleOf(TAccessibleRole role)
{
    switch (role) {
    // No role still gives a filler; ATK_ROLE_UNKNOWN is kept for values the switch does not list.
    case TAccessibleRole::arNone:
        return ATK_ROLE_FILLER;
    case TAccessibleRole::arFrame:
        return ATK_ROLE_FRAME;
    case TAccessibleRole::arPanel:
        return ATK_ROLE_PANEL;
    case TAccessibleRole::arPushButton:
        return ATK_ROLE_PUSH_BUTTON;
    case TAccessibleRole::arToggleButton:
        return ATK_ROLE_TOGGLE_BUTTON;
    case TAccessibleRole::arLabel:
        return ATK_ROLE_LABEL;
    }
    return ATK_ROLE_UNKNOWN;
}

} // namespace Lumento
