// SPDX-License-Identifier: MIT
#include "AtkUtilHooks.h"

#include <map>
#include <string>
#include <utility>

namespace Lumento {

namespace {

AtkObject* Root = nullptr;

struct TListener {
    guint Signal;
    gulong Hook;
};

// At namespace scope so that it outlives the bridge, which removes its listeners when
// the program ends.
std::map<guint, TListener> Listeners;

AtkObject* GetRoot()
{
    return Root;
}

const gchar* GetToolkitName()
{
    return "Lumento";
}

const gchar* GetToolkitVersion()
{
    return LUMENTO_VERSION;
}

// Event types read "Toolkit:Type:signal[:detail]"; a listener is an emission hook on
// that signal of that type (or interface).
guint AddGlobalEventListener(GSignalEmissionHook listener, const gchar* eventType)
{
    const std::string event = eventType != nullptr ? eventType : "";
    const std::size_t first = event.find(':');
    const std::size_t second = first == std::string::npos ? first : event.find(':', first + 1);
    if (second == std::string::npos)
        return 0;
    const std::string typeName = event.substr(first + 1, second - first - 1);
    std::string signalName = event.substr(second + 1);
    if (const std::size_t detail = signalName.find(':'); detail != std::string::npos)
        signalName.resize(detail);
    const GType type = g_type_from_name(typeName.c_str());
    if (type == 0)
        return 0;
    // An interface's signals exist once its default vtable does.
    gpointer interface = G_TYPE_IS_INTERFACE(type) ? g_type_default_interface_ref(type) : nullptr;
    gpointer klass = G_TYPE_IS_CLASSED(type) ? g_type_class_ref(type) : nullptr;
    const guint signal = g_signal_lookup(signalName.c_str(), type);
    guint id = 0;
    if (signal != 0) {
        static guint lastId = 0;
        id = ++lastId;
        const gulong hook = g_signal_add_emission_hook(signal, 0, listener, nullptr, nullptr);
        Listeners.emplace(id, TListener { signal, hook });
    }
    if (klass != nullptr)
        g_type_class_unref(klass);
    if (interface != nullptr)
        g_type_default_interface_unref(interface);
    return id;
}

void RemoveGlobalEventListener(guint id)
{
    const auto found = Listeners.find(id);
    if (found == Listeners.end())
        return;
    g_signal_remove_emission_hook(found->second.Signal, found->second.Hook);
    Listeners.erase(found);
}

guint AddKeyEventListener(AtkKeySnoopFunc /*listener*/, gpointer /*data*/)
{
    return 0; // keys reach the controls only through the window
}

void RemoveKeyEventListener(guint /*id*/)
{
}

} // namespace

void InstallAtkUtilHooks(AtkObject* root)
{
    Root = root;
    auto* util = static_cast<AtkUtilClass*>(g_type_class_ref(ATK_TYPE_UTIL));
    util->get_root = GetRoot;
    util->get_toolkit_name = GetToolkitName;
    util->get_toolkit_version = GetToolkitVersion;
    util->add_global_event_listener = AddGlobalEventListener;
    util->remove_global_event_listener = RemoveGlobalEventListener;
    util->add_key_event_listener = AddKeyEventListener;
    util->remove_key_event_listener = RemoveKeyEventListener;
    // The class stays referenced: ATK reads these for the rest of the program.
}

} // namespace Lumento
