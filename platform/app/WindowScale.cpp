// SPDX-License-Identifier: MIT
#include "lumento/platform/app/WindowScale.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <type_traits>

namespace Lumento {
namespace {

// Works out how many device pixels a unit takes for a window. WindowScale tries the LUMENTO_SCALE
// override first, then the Xft.dpi resource of the window's X display, and settles for 1. Both
// texts go through the same strict number parser, which allows blanks around the number but
// nothing else, and an empty optional at each step means that the next source is tried.
[[nodiscard]] std::optional<double> ParseNumber(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    double value = 0;
    const char* end = text.data() + text.size();
    // Unlike strtod, from_chars ignores the locale, so "1.5" reads the same everywhere. It also
    // accepts "inf" and "nan", hence the finite check below.
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc {} || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

struct TXrmDatabaseDeleter {
    void operator()(XrmDatabase database) const { XrmDestroyDatabase(database); }
};

// The Xft.dpi resource of the display the window is on, as xrdb set it.
[[nodiscard]] std::optional<float> X11Scale(SDL_Window* window)
{
    SDL_SysWMinfo info;
    // SDL checks this version before it fills in the rest, so it must be set first.
    SDL_VERSION(&info.version);
    if (window == nullptr || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE
        || info.subsystem != SDL_SYSWM_X11)
        return std::nullopt;
    // Xlib owns this string and read it when the connection was opened, so a later xrdb change
    // does not show here.
    const char* resources = XResourceManagerString(info.info.x11.display);
    if (resources == nullptr)
        return std::nullopt;
    XrmInitialize();
    const std::unique_ptr<std::remove_pointer_t<XrmDatabase>, TXrmDatabaseDeleter> database(
        XrmGetStringDatabase(resources));
    char* type = nullptr;
    XrmValue value {};
    if (!database || XrmGetResource(database.get(), "Xft.dpi", "Xft.Dpi", &type, &value) != True
        || value.addr == nullptr)
        return std::nullopt;
    // The value points into the database, so it is parsed before the database is destroyed on
    // return.
    return ScaleOfXftDpi(value.addr);
}

} // namespace

std::optional<float> ParseScaleOverride(std::string_view text)
{
    const std::optional<double> scale = ParseNumber(text);
    // Out of range is refused, not clamped: 9 counts as no override.
    if (!scale || *scale < MinWindowScale || *scale > MaxWindowScale)
        return std::nullopt;
    return static_cast<float>(*scale);
}

std::optional<float> ScaleOfXftDpi(std::string_view dpi)
{
    const std::optional<double> dots = ParseNumber(dpi);
    if (!dots || !(*dots > 0))
        return std::nullopt;
    // 110 dots give 4.58 quarters, rounded to 5, so 1.25; 30 dots give 0.25, which the clamp
    // raises to 0.5.
    const double quarters = std::round(*dots / 96.0 * 4.0) / 4.0;
    return static_cast<float>(std::clamp<double>(quarters, MinWindowScale, MaxWindowScale));
}

float WindowScale(SDL_Window* window)
{
    if (const char* forced = std::getenv("LUMENTO_SCALE"); forced != nullptr) {
        if (const std::optional<float> scale = ParseScaleOverride(forced))
            return *scale;
    }
    if (const std::optional<float> scale = X11Scale(window))
        return *scale;
    return 1.0f;
}

} // namespace Lumento
