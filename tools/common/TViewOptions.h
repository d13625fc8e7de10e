// SPDX-License-Identifier: MIT
#pragma once
// The command line of lumento-view.
#include <optional>
#include <string>
#include <vector>

#include "lumento/platform/graphics/GraphicsTypes.h"

namespace Lumento {

struct TViewOptions {
    std::string FormFile;
    std::string SnapshotFile; // empty: show the form in a window
    std::string HoverName; // a control to put the pointer over first
    std::string PressName; // a control to press (and hold) first
    float Scale = 0; // device pixels per unit; 0: the window's own, 1 for a snapshot
    bool AccessibilityTree = false; // print the accessible tree instead of showing the form
    std::optional<TAlphaColor> Fill; // the form's fill instead of its own or the backdrop
    bool Help = false;
    bool Version = false;
};

// Raises ECommandLineError for anything it cannot act on.
[[nodiscard]] TViewOptions ParseViewOptions(const std::vector<std::string>& arguments);

[[nodiscard]] const char* ViewUsage();

} // namespace Lumento
