// SPDX-License-Identifier: MIT
#pragma once
// The command line of lumento-view.
#include <string>
#include <vector>

namespace Lumento {

struct TViewOptions {
    std::string FormFile;
    std::string SnapshotFile; // empty: show the form in a window
    std::string HoverName; // a control to put the pointer over first
    std::string PressName; // a control to press (and hold) first
    float Scale = 0; // device pixels per unit; 0: the window's own, 1 for a snapshot
    bool Help = false;
};

// Raises ECommandLineError for anything it cannot act on.
[[nodiscard]] TViewOptions ParseViewOptions(const std::vector<std::string>& arguments);

[[nodiscard]] const char* ViewUsage();

} // namespace Lumento
