// SPDX-License-Identifier: MIT
#pragma once
// Comparison of painted pictures with stored reference images ("goldens"), tolerant of
// antialiasing. With LUMENTO_UPDATE_GOLDENS=1 in the environment the references are
// written instead of compared.
#include <string>

namespace Lumento {
class TBitmap;
}

namespace Lumento::Testing {

struct ImageDifference {
    bool SameSize = false;
    int MaxChannel = 0; // largest difference of one channel of one pixel (0-255)
    double Mean = 0; // sum of all channel differences over the number of channels
};

// Compares the stored (premultiplied) channel values of two pictures.
[[nodiscard]] ImageDifference CompareImages(const TBitmap& a, const TBitmap& b);

// A test failure when `actual` differs from the PNG at goldenPath by more than
// maxChannelDiff in any channel or maxMeanDiff on average. On failure it writes
// <name>-out.png (the picture) and <name>-diff.png (where they differ, amplified) into
// the current folder and names both in the message.
void ExpectMatchesGolden(
    const TBitmap& actual, const std::string& goldenPath, int maxChannelDiff, double maxMeanDiff);

} // namespace Lumento::Testing
