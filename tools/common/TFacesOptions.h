// SPDX-License-Identifier: MIT
#pragma once
// The command line of lumento-faces.
#include <string>
#include <vector>

#include "tools/common/TFaceStyle.h"

namespace Lumento {

struct TFacesOptions {
    TFaceStyle Style;
    // Where the faces go: NAME.png, NAME-over.png, NAME-down.png. Empty: no faces.
    std::string OutputBase;
    // The contact sheet's file; empty: no sheet.
    std::string SheetFile;
    // The sheet's colours (at least one); the faces use the first.
    std::vector<TAlphaColor> SheetColors;
    bool Help = false;
    bool Version = false;
};

// Largest face side the tool paints; beyond it a face is no longer a button.
inline constexpr int MaxFaceSide = 2048;

// Raises ECommandLineError for anything it cannot act on.
[[nodiscard]] TFacesOptions ParseFacesOptions(const std::vector<std::string>& arguments);

[[nodiscard]] const char* FacesUsage();

} // namespace Lumento
