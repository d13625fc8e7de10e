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
    // The display scale the faces are painted for; above 1 the names carry it, as
    // LoadBitmaps looks for them (NAME@2x.png, NAME-over@2x.png, ...).
    float Scale = 1;
    // The contact sheet's file; empty: no sheet.
    std::string SheetFile;
    // The sheet's colours (at least one); the faces use the first.
    std::vector<TAlphaColor> SheetColors;
    bool Help = false;
};

// Largest face side the tool paints; beyond it a face is no longer a button.
inline constexpr int MaxFaceSide = 2048;

// Raises ECommandLineError for anything it cannot act on.
[[nodiscard]] TFacesOptions ParseFacesOptions(const std::vector<std::string>& arguments);

[[nodiscard]] const char* FacesUsage();

// NAME.png, NAME-over.png and NAME-down.png, with the scale in the names above 1.
struct TFaceFileNames {
    std::string Normal, Over, Down;
};
[[nodiscard]] TFaceFileNames FaceFileNames(const TFacesOptions& options);

} // namespace Lumento
