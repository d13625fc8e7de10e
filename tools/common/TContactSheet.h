// SPDX-License-Identifier: MIT
#pragma once
// A labelled picture of every state (normal, over, down) of every glossy class and tab
// position, for one or more base colours: one row per class and position, three
// columns per colour, each face over a checkerboard so that its transparency shows.
#include <memory>
#include <vector>

#include "lumento/platform/graphics/TBitmap.h"
#include "tools/common/TFaceStyle.h"

namespace Lumento {

struct TSheetSize {
    long long Width = 0;
    long long Height = 0;
};

// The sheet's size for faces of the style's size and `colorCount` colours.
[[nodiscard]] TSheetSize ContactSheetSize(const TFaceStyle& style, std::size_t colorCount);

// Raises ECommandLineError when the sheet would be larger than a bitmap may be.
void CheckContactSheetSize(const TFaceStyle& style, std::size_t colorCount);

// The style gives size, radii, Default and caption; its class, position and colour are
// replaced by each row's and column's.
[[nodiscard]] std::unique_ptr<TBitmap> PaintContactSheet(
    const TFaceStyle& style, const std::vector<TAlphaColor>& colors);

} // namespace Lumento
