// SPDX-License-Identifier: MIT
#include "lumento/platform/app/TSdlVideoStart.h"

#include <SDL.h>
#include <xcb/xcb.h>

#include <clocale>
#include <cstdlib>
#include <locale.h> // NOLINT(modernize-deprecated-headers): uselocale and duplocale are POSIX's
#include <utility>

#include "lumento/platform/app/TSdlVideo.h"
#include "lumento/platform/rtl/TWorkInFlight.h"

namespace Lumento {
namespace {

// Never destroyed: message boxes may still be shown after main returns.
TWorkInFlight& StartsAside()
{
    static auto* starts = new TWorkInFlight;
    return *starts;
}

bool Named(const char* value)
{
    return value != nullptr && *value != '\0';
}

struct TConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};
using TConnectionPtr = std::unique_ptr<xcb_connection_t, TConnectionCloser>;

// A connection to the X display SDL is going to choose; nullptr when SDL is to choose
// among other drivers (a driver by name, Wayland) or no X display answers. (xcb rather
// than Xlib: it only connects, where Xlib's first display costs most of a millisecond
// of set-up.)
TConnectionPtr ConnectToDisplayForSdl()
{
    if (Named(SDL_GetHint(SDL_HINT_VIDEODRIVER)) || Named(std::getenv("WAYLAND_DISPLAY"))
        || !Named(std::getenv("DISPLAY")))
        return nullptr;
    TConnectionPtr connection(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) != 0)
        return nullptr;
    return connection;
}

// SDL sets the process's locale from the environment for a moment while it opens its
// input method; the making thread keeps the locale it had meanwhile, so that the numbers
// its code reads and writes do not change form.
class TPinnedLocale {
public:
    TPinnedLocale()
    {
        if (uselocale(nullptr) != LC_GLOBAL_LOCALE)
            return; // a locale of the thread's own is not touched by setlocale
        FLocale = duplocale(LC_GLOBAL_LOCALE);
        if (FLocale != nullptr)
            uselocale(FLocale);
    }
    ~TPinnedLocale()
    {
        if (FLocale == nullptr)
            return;
        uselocale(LC_GLOBAL_LOCALE);
        freelocale(FLocale);
    }
    TPinnedLocale(const TPinnedLocale&) = delete;
    TPinnedLocale& operator=(const TPinnedLocale&) = delete;

private:
    locale_t FLocale = nullptr;
};

// AddressSanitizer's allocator (GCC 12's) is not locked around fork: a child forked while
// another thread allocates can hang in malloc before it execs. SDL's start forks when
// libdbus launches a session bus, so a sanitized build starts SDL before any other thread
// of ours runs.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool StartBesideOtherThreads = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool StartBesideOtherThreads = false;
#else
constexpr bool StartBesideOtherThreads = true;
#endif
#else
constexpr bool StartBesideOtherThreads = true;
#endif

} // namespace

struct TSdlVideoStart::TAside {
    // Held open until SDL has a connection of its own: a server that resets when its last
    // client leaves would otherwise make SDL wait for the reset.
    TConnectionPtr Connection;
    TPinnedLocale Locale;
};

TSdlVideoStart::TSdlVideoStart()
{
    if (!StartBesideOtherThreads) {
        FVideo = std::make_unique<TSdlVideo>();
        return;
    }
    TConnectionPtr connection = ConnectToDisplayForSdl();
    if (!connection)
        return; // Take starts it
    FAside = std::make_unique<TAside>();
    FAside->Connection = std::move(connection);
    StartsAside().Begin();
    try {
        FStarter = std::thread([this] {
            try {
                FVideo = std::make_unique<TSdlVideo>();
            } catch (...) {
                FError = std::current_exception();
            }
            SDL_TLSCleanup(); // SDL frees what it keeps per thread only for threads of its own
            StartsAside().End();
        });
    } catch (...) {
        // No thread to spare: Take starts it, as without a display known beforehand.
        StartsAside().End();
        FAside.reset();
    }
}

TSdlVideoStart::~TSdlVideoStart()
{
    Join();
}

void TSdlVideoStart::Join()
{
    if (FStarter.joinable())
        FStarter.join();
    FAside.reset();
}

bool TSdlVideoStart::StartedAside() const
{
    return FStarter.joinable();
}

std::unique_ptr<TSdlVideo> TSdlVideoStart::Take()
{
    Join();
    if (FError)
        std::rethrow_exception(std::exchange(FError, nullptr));
    if (!FVideo && !FTaken)
        FVideo = std::make_unique<TSdlVideo>();
    FTaken = true;
    return std::move(FVideo);
}

void TSdlVideoStart::AwaitStarts()
{
    StartsAside().AwaitNone();
}

} // namespace Lumento
