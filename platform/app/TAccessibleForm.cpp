// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TAccessibleForm.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "atk/AccessibleRoot.h"
#include "lumento/platform/app/AssistiveClick.h"
#include "lumento/platform/app/TAccessibility.h"
#include "lumento/platform/ui/AccessibleTree.h"
#include "lumento/platform/ui/TForm.h"

namespace Lumento {

// Mirrors a form's accessible controls as a tree of TAtkNode objects and signals what differs
// whenever the tree is read again. The constructor fills a frame silently, hangs it under the
// accessible root and then starts observing the form; afterwards Refresh, reached from the owner,
// the observer or a finished click, runs Fill over the whole tree. Nodes know controls by address,
// so a stored address is looked up in the form's current tree before it is used. Unpublish clears
// FForm, which turns later refreshes and clicks into no-ops. Callbacks hold weak pointers, so none
// keeps the publication alive.
class TAccessibleForm::TImpl : public std::enable_shared_from_this<TImpl> {
public:
    TImpl(TForm& form, std::function<TPointF()> screenOrigin);
    // The form may be going away: then it is left alone.
    void Unpublish(bool formAlive);
    void Refresh();
    // The form's state observer: announces the change at once.
    void ControlChanged(const TControl& control);

private:
    // Takes the control's description and children into node; with announce, tells the
    // bridge what differs from before.
    void Fill(TAtkNode& node, const TControl& control, bool announce);
    [[nodiscard]] std::unique_ptr<TAtkNode> MakeNode(TAtkNode& parent, const TControl& control);
    static void Announce(TAtkNode& node, const TAccessibleDescription& before, AtkRole roleBefore);
    static gboolean RunClick(gpointer request);

    // Waits in GLib's queue, where both the publication and the control may go away first; the
    // address is therefore untyped until the tree confirms it.
    struct TClickRequest {
        std::weak_ptr<TImpl> Publication;
        const void* Control;
    };

    TForm* FForm;
    TAtkNode* FFrame = nullptr; // owned by the accessible root
    std::function<TPointF()> FScreenOrigin;
    // 0 means no observer was added, as when there was no accessible root.
    int FObserverKey = 0;

    friend class TAccessibleForm;
};

TAccessibleForm::TImpl::TImpl(TForm& form, std::function<TPointF()> screenOrigin)
    : FForm(&form)
    , FScreenOrigin(std::move(screenOrigin))
{
}

std::unique_ptr<TAtkNode> TAccessibleForm::TImpl::MakeNode(TAtkNode& parent, const TControl& control)
{
    const TAccessibleRole role = control.AccessibleDescription().Role;
    auto node = std::make_unique<TAtkNode>(&control, AtkRoleOf(role), IsAccessibleButton(role));
    node->Parent = &parent;
    if (node->Clickable()) {
        node->Click = [publication = weak_from_this(), source = node->Source()] {
            const std::shared_ptr<TImpl> self = publication.lock();
            // The order matters: the address may be cast and asked for its state only once it has
            // been found in the tree.
            if (!self || self->FForm == nullptr || !IsInAccessibleTree(*self->FForm, source)
                || !static_cast<const TControl*>(source)->AbsoluteEnabled())
                return false;
            // The click runs after the answer has gone back: a click handler may take long
            // (a message box) and the client must not wait for it.
            auto request = std::make_unique<TClickRequest>(TClickRequest { publication, source });
            // GLib owns the request from here and frees it through the last argument when the
            // source is removed, even if RunClick never ran.
            g_idle_add_full(G_PRIORITY_DEFAULT_IDLE, RunClick, request.release(), [](gpointer done) {
                std::unique_ptr<TClickRequest>(static_cast<TClickRequest*>(done)).reset();
            });
            return true;
        };
    }
    return node;
}

gboolean TAccessibleForm::TImpl::RunClick(gpointer request)
{
    const auto& click = *static_cast<const TClickRequest*>(request);
    if (const std::shared_ptr<TImpl> self = click.Publication.lock();
        self && self->FForm != nullptr && IsInAccessibleTree(*self->FForm, click.Control)) {
        // Still in the tree, so still alive.
        ClickLikePointer(*self->FForm, *const_cast<TControl*>(static_cast<const TControl*>(click.Control)));
    }
    // Locked afresh because the click may have destroyed the publication; the first lock kept it
    // alive only while the click ran.
    if (const std::shared_ptr<TImpl> self = click.Publication.lock())
        self->Refresh();
    return G_SOURCE_REMOVE;
}

// Expects the node to hold its new description and role already, so that a listener that queries
// the object during a signal reads the new values.
void TAccessibleForm::TImpl::Announce(
    TAtkNode& node, const TAccessibleDescription& before, AtkRole roleBefore)
{
    AtkObject* object = node.Object();
    const TAccessibleDescription& now = node.Description;
    if (node.Role != roleBefore)
        g_object_notify(G_OBJECT(object), "accessible-role");
    if (now.Name != before.Name)
        g_object_notify(G_OBJECT(object), "accessible-name");
    // The loop takes asDefault as the last state; one declared after it would not be announced.
    for (int index = 0; index <= static_cast<int>(TAccessibleState::asDefault); ++index) {
        const auto state = static_cast<TAccessibleState>(index);
        const bool set = now.States.Contains(state);
        if (set == before.States.Contains(state))
            continue;
        atk_object_notify_state_change(object, AtkStateOf(state), set ? TRUE : FALSE);
        if (state == TAccessibleState::asEnabled)
            atk_object_notify_state_change(object, ATK_STATE_SENSITIVE, set ? TRUE : FALSE);
    }
    if (now.Bounds != before.Bounds) {
        const TRectF bounds = node.ScreenBounds();
        AtkRectangle rectangle { static_cast<gint>(bounds.Left), static_cast<gint>(bounds.Top),
            static_cast<gint>(bounds.Width()), static_cast<gint>(bounds.Height()) };
        g_signal_emit_by_name(object, "bounds-changed", &rectangle);
    }
}

void TAccessibleForm::TImpl::Fill(TAtkNode& node, const TControl& control, bool announce)
{
    const TAccessibleDescription before = std::exchange(node.Description, control.AccessibleDescription());
    // Cleaned before the comparison, since the earlier name was cleaned too; otherwise a name with
    // invalid bytes would count as changed on every refresh.
    node.Description.Name = ValidUtf8(node.Description.Name);
    const AtkRole roleBefore = std::exchange(node.Role, AtkRoleOf(node.Description.Role));
    if (announce)
        Announce(node, before, roleBefore);

    const std::vector<TControl*> controls = AccessibleChildren(control);
    std::vector<std::unique_ptr<TAtkNode>> previous = std::exchange(node.Children, {});
    std::vector<std::unique_ptr<TAtkNode>> next;
    std::vector<bool> fresh;
    // Keeps a node when both control and clickability match, as the latter is set when a node is
    // made. With A, B, C before and A, C, D now, A and C are moved out, leaving B alone in
    // previous at index 1, and D is fresh at index 2.
    for (const TControl* child : controls) {
        const bool clickable = IsAccessibleButton(child->AccessibleDescription().Role);
        const auto kept
            = std::find_if(previous.begin(), previous.end(), [&](const std::unique_ptr<TAtkNode>& old) {
                  return old && old->Source() == child && old->Clickable() == clickable;
              });
        fresh.push_back(kept == previous.end());
        next.push_back(kept == previous.end() ? MakeNode(node, *child) : std::move(*kept));
        // Filled silently now, so that its whole subtree is in place when the single add signal
        // goes out.
        if (fresh.back())
            Fill(*next.back(), *child, false);
    }
    // Removals are announced from the last, so that each index holds when it is sent.
    if (announce) {
        // An empty slot is a node that was kept. The removed ones stay alive in previous until the
        // end of Fill, so their objects are valid in the signal.
        for (std::size_t i = previous.size(); i-- > 0;) {
            if (previous[i])
                g_signal_emit_by_name(
                    node.Object(), "children-changed::remove", static_cast<guint>(i), previous[i]->Object());
        }
    }
    node.Children = std::move(next);
    // Goes upward after the removals, so each added index is the final one. Kept children are
    // compared here, fresh ones having been filled above.
    for (std::size_t i = 0; i < node.Children.size(); ++i) {
        if (fresh[i] && announce)
            g_signal_emit_by_name(
                node.Object(), "children-changed::add", static_cast<guint>(i), node.Children[i]->Object());
        else if (!fresh[i])
            Fill(*node.Children[i], *controls[i], announce);
    }
}

void TAccessibleForm::TImpl::Refresh()
{
    if (FForm != nullptr && FFrame != nullptr)
        Fill(*FFrame, *FForm, true);
}

void TAccessibleForm::TImpl::ControlChanged(const TControl& control)
{
    // Only the TControl part of a control being destroyed is left, and its parent may
    // still list it: the tree is read again at the end of the turn instead.
    if (control.ComponentState().Contains(TComponentStateFlag::csDestroying))
        return;
    Refresh();
}

void TAccessibleForm::TImpl::Unpublish(bool formAlive)
{
    // A form that is being destroyed is not touched, not even to remove the observer.
    if (formAlive && FForm != nullptr && FObserverKey != 0)
        FForm->RemoveStateObserver(FObserverKey);
    FForm = nullptr;
    // Once the bridge is gone, so are the root and the frame it owned, and FFrame must not be
    // followed.
    TAtkNode* root = AccessibleRoot();
    if (FFrame == nullptr || root == nullptr)
        return;
    auto& frames = root->Children;
    const auto found = std::find_if(
        frames.begin(), frames.end(), [this](const auto& frame) { return frame.get() == FFrame; });
    // Makes a second call return early, as when the destructor follows FormDestroying.
    FFrame = nullptr;
    if (found == frames.end())
        return;
    // Held here until the signal is sent, because erasing the slot would otherwise destroy the
    // frame whose object the signal carries.
    const std::unique_ptr<TAtkNode> frame = std::move(*found);
    const auto index = static_cast<guint>(found - frames.begin());
    frames.erase(found);
    g_signal_emit_by_name(root->Object(), "children-changed::remove", index, frame->Object());
}

TAccessibleForm::TAccessibleForm(TForm& form, std::function<TPointF()> screenOrigin)
    : FImpl(std::make_shared<TImpl>(form, std::move(screenOrigin)))
{
    TAtkNode* root = AccessibleRoot();
    if (root == nullptr)
        return;
    auto frame = std::make_unique<TAtkNode>(&form, ATK_ROLE_FRAME, false);
    frame->Parent = root;
    frame->ScreenOrigin = FImpl->FScreenOrigin;
    frame->DisplayScale = [publication = std::weak_ptr(FImpl)] {
        const std::shared_ptr<TImpl> self = publication.lock();
        return self && self->FForm != nullptr ? self->FForm->DisplayScale() : 1.0f;
    };
    FImpl->FFrame = frame.get();
    // No announcements yet: the frame joins the root complete, and one add signal covers it all.
    FImpl->Fill(*frame, form, false);
    root->Children.push_back(std::move(frame));
    g_signal_emit_by_name(root->Object(), "children-changed::add",
        static_cast<guint>(root->Children.size() - 1), FImpl->FFrame->Object());
    FImpl->FObserverKey = form.AddStateObserver([publication = std::weak_ptr(FImpl)](TControl& control) {
        if (const std::shared_ptr<TImpl> self = publication.lock())
            self->ControlChanged(control);
    });
}

TAccessibleForm::~TAccessibleForm()
{
    // Passing true is right even after FormDestroying, which has already cleared FForm; otherwise
    // the form must still be alive here.
    FImpl->Unpublish(true);
}

std::unique_ptr<TAccessibleForm> TAccessibleForm::Publish(TForm& form, std::function<TPointF()> screenOrigin)
{
    if (!TAccessibility::Start())
        return nullptr;
    return std::make_unique<TAccessibleForm>(form, std::move(screenOrigin));
}

void TAccessibleForm::Refresh()
{
    FImpl->Refresh();
}

void TAccessibleForm::FormDestroying()
{
    FImpl->Unpublish(false);
}

} // namespace Lumento
