// SPDX-License-Identifier: MIT
#pragma once
// The faces a style's button shows, painted straight by the glossy painter.
#include <string>

#include "lumento/TGlossyStyle.h"
#include "tools/common/TFaceSet.h"
#include "tools/common/TFaceStyle.h"

namespace Lumento {

// The painter's style for the tool's: its class, position, colour, radii and Default.
[[nodiscard]] TGlossyStyle GlossyStyleOf(const TFaceStyle& style);

// The normal, over and down faces at the device scale (pixels per unit), each with the
// caption, when set, where the button shows it in that state.
[[nodiscard]] TFaceSet PaintFaces(const TFaceStyle& style, float scale = 1);

} // namespace Lumento
