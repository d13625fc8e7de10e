// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>
#include <string>

namespace Lumento {

// A file written under a temporary name in its own folder and renamed into place by
// Commit, so that the target keeps its old content (or stays absent) unless the whole
// new content was written. Without Commit the temporary file is removed.
class TAtomicFile {
public:
    // Creates the temporary file; raises EFCreateError when the folder is not writable.
    explicit TAtomicFile(std::string fileName);
    ~TAtomicFile();
    TAtomicFile(const TAtomicFile&) = delete;
    TAtomicFile& operator=(const TAtomicFile&) = delete;

    // Raises EFCreateError (disk full, I/O error).
    void Write(const void* data, std::size_t size);
    // Flushes, closes and renames the file into place; raises EFCreateError.
    void Commit();

    [[nodiscard]] const std::string& FileName() const { return FFileName; }
    [[nodiscard]] const std::string& TemporaryName() const { return FTemporaryName; }

private:
    [[noreturn]] void Fail(int errorNumber) const;

    std::string FFileName;
    std::string FTemporaryName;
    int FDescriptor = -1;
    bool FCommitted = false;
};

} // namespace Lumento
