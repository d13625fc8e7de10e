// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TAccessibility.h"

#include <SDL.h>
#include <atk-bridge.h>
#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "atk/AccessibleRoot.h"
#include "atk/AtkUtilHooks.h"
#include "atk/TGlibContextPump.h"
#include "lumento/platform/app/ExceptionReport.h"

namespace Lumento {

namespace {

struct TBridge {
    TBridge() = default;
    ~TBridge();
    TBridge(const TBridge&) = delete;
    TBridge& operator=(const TBridge&) = delete;

    bool Started = false;
    bool Active = false;
    std::unique_ptr<TAtkNode> Root;
    std::unique_ptr<TGlibContextPump> Pump;
};

// Publications that outlive the bridge at the program's end find it gone through this.
bool BridgeGone = false;

TBridge::~TBridge()
{
    BridgeGone = true;
    if (Active)
        atk_bridge_adaptor_cleanup();
    Pump.reset();
    Root.reset();
}

TBridge& Bridge()
{
    static TBridge bridge;
    return bridge;
}

struct TConnectionCloser {
    void operator()(DBusConnection* connection) const
    {
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
};

bool EnvironmentSays(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// Only a bus that is known: an address in the environment or the per-user socket.
// libdbus would otherwise try to start one ("autolaunch").
bool SessionBusKnown()
{
    if (EnvironmentSays("DBUS_SESSION_BUS_ADDRESS"))
        return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return false;
    struct stat status { };
    return stat((std::string(runtime) + "/bus").c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

struct TMessageUnref {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using TMessage = std::unique_ptr<DBusMessage, TMessageUnref>;

std::optional<std::string> AskLauncherForAddress(DBusConnection& session)
{
    // A launcher that has its name answers at once; one that hangs must not hold the
    // program's start.
    constexpr int TimeoutMs = 1000;
    const TMessage call(
        dbus_message_new_method_call("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
    if (!call)
        return std::nullopt;
    DBusError error;
    dbus_error_init(&error);
    const TMessage reply(dbus_connection_send_with_reply_and_block(&session, call.get(), TimeoutMs, &error));
    const char* address = nullptr;
    const bool read = reply
        && dbus_message_get_args(reply.get(), &error, DBUS_TYPE_STRING, &address, DBUS_TYPE_INVALID) != 0;
    dbus_error_free(&error);
    if (!read || address == nullptr || *address == '\0')
        return std::nullopt;
    return std::string(address);
}

std::string ProgramName()
{
    const std::string path = ModuleFileName();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

namespace {

// The address of the running accessibility bus, if one runs. Asking the session bus
// whether the bus launcher has its name starts nothing, unlike asking the launcher
// straight away. The address found goes to the bridge through the environment, which
// spares it a second session connection and a look at the X display.
std::optional<std::string> AccessibilityBusAddress()
{
    if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::strtod(off, nullptr) == 1)
        return std::nullopt;
    if (EnvironmentSays("AT_SPI_BUS_ADDRESS"))
        return std::getenv("AT_SPI_BUS_ADDRESS");
    if (!SessionBusKnown())
        return std::nullopt;
    DBusError error;
    dbus_error_init(&error);
    const std::unique_ptr<DBusConnection, TConnectionCloser> session(
        dbus_bus_get_private(DBUS_BUS_SESSION, &error));
    std::optional<std::string> address;
    if (session) {
        dbus_connection_set_exit_on_disconnect(session.get(), FALSE);
        if (dbus_bus_name_has_owner(session.get(), "org.a11y.Bus", &error) != 0)
            address = AskLauncherForAddress(*session);
    }
    dbus_error_free(&error);
    return address;
}

} // namespace

bool TAccessibility::BusRuns()
{
    return AccessibilityBusAddress().has_value();
}

bool TAccessibility::Start()
{
    TBridge& bridge = Bridge();
    if (bridge.Started)
        return bridge.Active;
    bridge.Started = true;
    const std::optional<std::string> address = AccessibilityBusAddress();
    if (!address)
        return false;
    // The bridge reads the address from here (as would the programs this one starts).
    setenv("AT_SPI_BUS_ADDRESS", address->c_str(), 1);
    bridge.Root = std::make_unique<TAtkNode>(nullptr, ATK_ROLE_APPLICATION, false);
    bridge.Root->Description.Name = ValidUtf8(ProgramName());
    InstallAtkUtilHooks(bridge.Root->Object());
    bridge.Pump = std::make_unique<TGlibContextPump>(g_main_context_default());
    if (atk_bridge_adaptor_init(nullptr, nullptr) != 0) {
        bridge.Pump.reset();
        return false;
    }
    bridge.Active = true;
    return true;
}

bool TAccessibility::Active()
{
    return !BridgeGone && Bridge().Active;
}

void TAccessibility::SetWake(std::function<void()> wake)
{
    if (Active())
        Bridge().Pump->SetWake(std::move(wake));
}

void TAccessibility::WakeWithSdlEvents()
{
    static const Uint32 wakeEvent = SDL_RegisterEvents(1);
    SetWake([] {
        SDL_Event event {};
        event.type = wakeEvent;
        SDL_PushEvent(&event);
    });
}

void TAccessibility::ServePending()
{
    if (Active())
        Bridge().Pump->ServePending();
}

void TAccessibility::ServeFor(int timeoutMs)
{
    if (Active())
        Bridge().Pump->ServeFor(timeoutMs);
}

TAtkNode* AccessibleRoot()
{
    return TAccessibility::Active() ? Bridge().Root.get() : nullptr;
}

} // namespace Lumento
