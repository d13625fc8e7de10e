// SPDX-License-Identifier: MIT
#pragma once
// Messages for the user from the platform's own reports.
#include <string>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// Writes the title and the text to standard error, then shows them in a modal error box
// when the window system can show one. Without a display only standard error gets them.
LUMENTO_EXPORT void ShowErrorMessage(const std::string& title, const std::string& text);

} // namespace Lumento
