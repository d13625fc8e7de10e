// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TAccessibility.h"

#include <atk-bridge.h>
#include <dbus/dbus.h>
#include <sys/stat.h>

#include <cstdlib>
#include <memory>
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

std::string ProgramName()
{
    const std::string path = ModuleFileName();
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

} // namespace

bool TAccessibility::BusRuns()
{
    if (const char* off = std::getenv("NO_AT_BRIDGE"); off != nullptr && std::strtod(off, nullptr) == 1)
        return false;
    if (EnvironmentSays("AT_SPI_BUS_ADDRESS"))
        return true;
    if (!SessionBusKnown())
        return false;
    // Asking whether the bus launcher has its name starts nothing, unlike asking it for
    // the address.
    DBusError error;
    dbus_error_init(&error);
    const std::unique_ptr<DBusConnection, TConnectionCloser> session(
        dbus_bus_get_private(DBUS_BUS_SESSION, &error));
    bool runs = false;
    if (session) {
        dbus_connection_set_exit_on_disconnect(session.get(), FALSE);
        runs = dbus_bus_name_has_owner(session.get(), "org.a11y.Bus", &error) != 0;
    }
    dbus_error_free(&error);
    return runs;
}

bool TAccessibility::Start()
{
    TBridge& bridge = Bridge();
    if (bridge.Started)
        return bridge.Active;
    bridge.Started = true;
    if (!BusRuns())
        return false;
    bridge.Root = std::make_unique<TAtkNode>(nullptr, ATK_ROLE_APPLICATION, false);
    bridge.Root->Description.Name = ProgramName();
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
