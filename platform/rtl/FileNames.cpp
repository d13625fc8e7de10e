// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/FileNames.h"

#include <sys/stat.h>

#include <cstring>
#include <filesystem>

namespace Lumento {

// Tests, expands and edits file names. FileExists asks the file system, while the extension
// functions work on the text alone. ChangeFileExt cuts exactly what ExtractFileExt finds, and
// FileOpenErrorMessage takes its full path from ExpandFileName.
bool FileExists(const std::string& fileName)
{
    struct stat info { };
    // stat follows symbolic links, so a link whose target is gone counts as absent.
    return !fileName.empty() && ::stat(fileName.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

std::string ExpandFileName(const std::string& fileName)
{
    std::error_code error;
    auto absolute = std::filesystem::absolute(fileName, error);
    // On failure the name comes back as given. Otherwise "/a/../b" becomes "/b" by text alone,
    // without resolving links.
    return error ? fileName : absolute.lexically_normal().string();
}

std::string ExtractFileExt(const std::string& fileName)
{
    const auto dot = fileName.rfind('.');
    // In "dir.d/file" the last dot belongs to the directory, so there is no extension.
    if (dot == std::string::npos || fileName.find('/', dot) != std::string::npos)
        return {};
    return fileName.substr(dot);
}

std::string ChangeFileExt(const std::string& fileName, const std::string& newExtension)
{
    const std::string extension = ExtractFileExt(fileName);
    return fileName.substr(0, fileName.size() - extension.size()) + newExtension;
}

std::string FileOpenErrorMessage(const std::string& fileName, int errorNumber)
{
    return "Cannot open file \"" + ExpandFileName(fileName) + "\". " + std::strerror(errorNumber);
}

} // namespace Lumento
