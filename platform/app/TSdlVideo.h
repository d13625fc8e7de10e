// SPDX-License-Identifier: MIT
#pragma once

namespace Lumento {

// SDL's video subsystem for the lifetime of the object, on the software drawing path.
// Raises EDisplayError at once when there is no display to show windows on.
class TSdlVideo {
public:
    TSdlVideo();
    ~TSdlVideo();
    TSdlVideo(const TSdlVideo&) = delete;
    TSdlVideo& operator=(const TSdlVideo&) = delete;
};

} // namespace Lumento
