// SPDX-License-Identifier: MIT
#pragma once
// Face pictures drawn for a display scale sit beside the 1x file, named with "@<scale>x"
// before the extension: apple.png, apple@2x.png, apple-over@1.5x.png.
#include "lumento/platform/rtl/Export.h"
#include <array>
#include <functional>
#include <string>

namespace Lumento {

// The scales a face file may be drawn for, besides 1.
inline constexpr std::array<float, 7> FaceFileScales { 1.25f, 1.5f, 1.75f, 2.0f, 2.5f, 3.0f, 4.0f };

// "apple.png" at 2 gives "apple@2x.png", at 1.5 "apple@1.5x.png"; a name without an
// extension gets the suffix appended; at scale 1 the name is returned as it is.
[[nodiscard]] LUMENTO_EXPORT std::string ScaledFileName(const std::string& fileName, float scale);

struct LUMENTO_EXPORT TScaledFile {
    std::string FileName;
    float Scale = 1; // what the picture in it was drawn for
};

// The file to load for a display scale: at scale 1 or below the name itself; above it
// the variant of the nearest scale at or above the display scale that exists, else the
// largest one below it, else the name itself (to be scaled up).
[[nodiscard]] LUMENTO_EXPORT TScaledFile PickScaledFile(
    const std::string& fileName, float displayScale, const std::function<bool(const std::string&)>& exists);

} // namespace Lumento
