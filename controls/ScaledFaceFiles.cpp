// SPDX-License-Identifier: MIT
#include "lumento/ScaledFaceFiles.h"

#include <cmath>
#include <cstdio>

#include "lumento/platform/rtl/FileNames.h"

namespace Lumento {

std::string ScaledFileName(const std::string& fileName, float scale)
{
    if (scale == 1)
        return fileName;
    // Up to two decimals, without trailing zeros: 2, 1.5, 1.25.
    char number[32];
    std::snprintf(number, sizeof number, "%.2f", static_cast<double>(scale));
    std::string text = number;
    // "1.50" becomes "1.5"; "2.00" becomes "2.", whose point is then dropped.
    text.erase(text.find_last_not_of('0') + 1);
    if (text.back() == '.')
        text.pop_back();
    const std::string extension = ExtractFileExt(fileName);
    return ChangeFileExt(fileName, "@" + text + "x" + extension);
}

TScaledFile PickScaledFile(
    const std::string& fileName, float displayScale, const std::function<bool(const std::string&)>& exists)
{
    // Written as a negation so that NaN also gets the plain file.
    if (!(displayScale > 1))
        return { fileName, 1 };
    TScaledFile below { fileName, 1 };
    for (const float scale : FaceFileScales) {
        const std::string candidate = ScaledFileName(fileName, scale);
        if (!exists(candidate))
            continue;
        // The first existing scale that covers the display wins, so the order of FaceFileScales
        // matters.
        if (scale >= displayScale)
            return { candidate, scale };
        below = { candidate, scale };
    }
    return below;
}

} // namespace Lumento
