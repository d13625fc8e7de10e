// SPDX-License-Identifier: MIT
#pragma once
// Reading option values. Each raises ECommandLineError naming the option and the
// expected form when the text does not fit.
#include <string>

#include "lumento/platform/graphics/GraphicsTypes.h"

namespace Lumento {

// A whole number from min to max, decimal digits only ("12", not "12.0", "+12" or "1e3").
[[nodiscard]] int ParseWholeNumber(const std::string& option, const std::string& text, int min, int max);
// A finite decimal number ("4", "4.5", "-2").
[[nodiscard]] float ParseNumber(const std::string& option, const std::string& text);
// Eight hex digits, alpha first: "FF7FE0F8".
[[nodiscard]] TAlphaColor ParseColor(const std::string& option, const std::string& text);
// "top", "left", "bottom", "right", or the member names "sdTop" ... without regard to case.
[[nodiscard]] TSide ParseSide(const std::string& option, const std::string& text);

[[nodiscard]] std::string SideName(TSide side); // "top" ...
[[nodiscard]] std::string ColorText(TAlphaColor color); // "FF7FE0F8"

// Whether a file name ends in ".png", without regard to case.
[[nodiscard]] bool HasPngExtension(const std::string& fileName);

} // namespace Lumento
