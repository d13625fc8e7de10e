// SPDX-License-Identifier: MIT
#pragma once
#include "lumento/platform/rtl/Export.h"

namespace Lumento {

// SDL's video subsystem for the lifetime of the object, on the software drawing path.
// Raises EDisplayError at once when there is no display to show windows on.
class LUMENTO_EXPORT TSdlVideo {
public:
    TSdlVideo();
    ~TSdlVideo();
    TSdlVideo(const TSdlVideo&) = delete;
    TSdlVideo& operator=(const TSdlVideo&) = delete;
};

} // namespace Lumento
