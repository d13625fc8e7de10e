// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"
#include <string>

namespace Lumento {

// SDL's message for the call that just failed, or a plain statement that it gave none
// (some drivers fail without saying why), so that a report never ends in an empty reason.
[[nodiscard]] LUMENTO_EXPORT std::string SdlReason();

} // namespace Lumento
