// SPDX-License-Identifier: MIT
#pragma once
// The display scale a window shows its form at (device pixels per unit), and where it
// comes from. The window back ends ask here and nowhere else.
#include "lumento/platform/rtl/Export.h"
#include <optional>
#include <string_view>

struct SDL_Window;

namespace Lumento {

// The scale for a window: LUMENTO_SCALE when it holds a usable scale, else what the
// window system reports for the window (on X11 the Xft.dpi resource; on Wayland the
// output's scale, as PixelsPerWindowCoordinate), else 1.
[[nodiscard]] LUMENTO_EXPORT float WindowScale(SDL_Window* window);
// The window's drawable pixels per SDL window coordinate: 1 on X11; on Wayland the
// scale of the output the window is on (the window asks for a high-density drawable).
[[nodiscard]] LUMENTO_EXPORT float PixelsPerWindowCoordinate(SDL_Window* window);

// LUMENTO_SCALE's value as a scale: a number from MinWindowScale to MaxWindowScale;
// nothing for anything else (unset, empty, not a number, out of range), which leaves
// the window system's scale in force.
[[nodiscard]] LUMENTO_EXPORT std::optional<float> ParseScaleOverride(std::string_view text);
// Xft.dpi as a scale: 96 dots per inch is 1, rounded to the nearest quarter (120 ->
// 1.25, 144 -> 1.5, 192 -> 2) and kept within MinWindowScale to MaxWindowScale; nothing
// for a value that is not a positive number.
[[nodiscard]] LUMENTO_EXPORT std::optional<float> ScaleOfXftDpi(std::string_view dpi);

inline constexpr float MinWindowScale = 0.5f;
inline constexpr float MaxWindowScale = 8.0f;

} // namespace Lumento
