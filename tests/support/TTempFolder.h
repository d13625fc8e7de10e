// SPDX-License-Identifier: MIT
#pragma once
// A fresh folder for one test, removed with everything in it afterwards.
#include <filesystem>
#include <string>
#include <vector>

namespace Lumento::Testing {

class TTempFolder {
public:
    TTempFolder();
    ~TTempFolder();
    TTempFolder(const TTempFolder&) = delete;
    TTempFolder& operator=(const TTempFolder&) = delete;

    [[nodiscard]] const std::filesystem::path& Path() const { return FPath; }
    // The full name of a file in the folder.
    [[nodiscard]] std::string File(const std::string& name) const { return (FPath / name).string(); }
    // The names in the folder (hidden ones included), sorted.
    [[nodiscard]] std::vector<std::string> Entries() const;

private:
    std::filesystem::path FPath;
};

} // namespace Lumento::Testing
