// SPDX-License-Identifier: MIT
#include "support/TTempFolder.h"

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include <algorithm>

namespace Lumento::Testing {

namespace fs = std::filesystem;

TTempFolder::TTempFolder()
{
    std::string pattern = (fs::temp_directory_path() / "lumento-test-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::system_error(errno, std::generic_category(), "cannot make a temporary folder " + pattern);
    FPath = pattern;
}

TTempFolder::~TTempFolder()
{
    std::error_code ignored;
    // A test may have taken away write access to check what a tool does then.
    fs::permissions(FPath, fs::perms::owner_all, fs::perm_options::add, ignored);
    fs::remove_all(FPath, ignored);
}

std::vector<std::string> TTempFolder::Entries() const
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(FPath))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

} // namespace Lumento::Testing
