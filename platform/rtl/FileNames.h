// SPDX-License-Identifier: MIT
#pragma once
// File-name operations of the runtime library. The path separator is '/'.
#include <string>

#include "lumento/platform/rtl/Export.h"

namespace Lumento {

[[nodiscard]] LUMENTO_EXPORT bool FileExists(const std::string& fileName);
// The absolute form of a name, relative names taken from the current directory.
[[nodiscard]] LUMENTO_EXPORT std::string ExpandFileName(const std::string& fileName);
// The extension is the text from the last dot, provided no path separator ('/') follows
// that dot; it is replaced by newExtension. A name without one gets newExtension appended.
[[nodiscard]] LUMENTO_EXPORT std::string ChangeFileExt(
    const std::string& fileName, const std::string& newExtension);
// The extension as ChangeFileExt sees it, including the dot; empty when there is none.
[[nodiscard]] LUMENTO_EXPORT std::string ExtractFileExt(const std::string& fileName);
// Cannot open file "<full path>". <the system's reason for errorNumber>
[[nodiscard]] LUMENTO_EXPORT std::string FileOpenErrorMessage(const std::string& fileName, int errorNumber);

} // namespace Lumento
