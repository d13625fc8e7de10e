// SPDX-License-Identifier: MIT
#include "tools/common/TAtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"

namespace Lumento {

namespace {

// ".NAME.XXXXXX" beside NAME, hidden so a half-finished run is not mistaken for output.
std::string TemporaryPattern(const std::string& fileName)
{
    // The folder part keeps its slash: "out/a.png" gives "out/.a.png.XXXXXX", and a bare "a.png"
    // gives ".a.png.XXXXXX" in the current folder. Sharing the folder matters, as rename cannot
    // cross file systems.
    const auto slash = fileName.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : fileName.substr(0, slash + 1);
    const std::string leaf = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
    return folder + "." + leaf + ".XXXXXX";
}

} // namespace

// A constructor that throws gets no destructor call, so Fail is used here only while no temporary
// file exists.
TAtomicFile::TAtomicFile(std::string fileName)
    : FFileName(std::move(fileName))
{
    if (FFileName.empty() || FFileName.back() == '/')
        Fail(EISDIR);
    // Finds a directory now rather than at the rename in Commit, after all the work. stat follows
    // links, so a link to a directory is refused too.
    struct stat info { };
    if (::stat(FFileName.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        Fail(EISDIR);
    std::string pattern = TemporaryPattern(FFileName);
    // mkostemp writes the chosen name over the X's, so it needs a writable buffer that ends in a
    // null.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FDescriptor = ::mkostemp(name.data(), O_CLOEXEC);
    if (FDescriptor < 0)
        Fail(errno);
    FTemporaryName = name.data();
    // mkstemp makes the file private (0600); the output is an ordinary file.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(FDescriptor, 0666 & ~mask);
}

// After a successful Commit there is nothing left to do here; after a failed one the temporary
// file is still removed.
TAtomicFile::~TAtomicFile()
{
    if (FDescriptor >= 0)
        ::close(FDescriptor);
    if (!FCommitted && !FTemporaryName.empty())
        ::unlink(FTemporaryName.c_str());
}

void TAtomicFile::Write(const void* data, std::size_t size)
{
    const auto* bytes = static_cast<const char*>(data);
    // write may take only part of the data: if 60 of 100 bytes go out, the next pass sends the
    // other 40. A call interrupted by a signal is simply repeated.
    while (size > 0) {
        const ssize_t written = ::write(FDescriptor, bytes, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            Fail(errno);
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
}

void TAtomicFile::Commit()
{
    // The data must reach the disk before the rename, or a crash could leave the target name on
    // incomplete content.
    if (::fsync(FDescriptor) != 0)
        Fail(errno);
    const int descriptor = FDescriptor;
    // Cleared before close, so that the destructor does not close the same number again when close
    // reports an error.
    FDescriptor = -1;
    if (::close(descriptor) != 0)
        Fail(errno);
    if (::rename(FTemporaryName.c_str(), FFileName.c_str()) != 0)
        Fail(errno);
    FCommitted = true;
}

// The error number comes in by value, so the string building here cannot change it as it could
// change errno.
void TAtomicFile::Fail(int errorNumber) const
{
    throw EFCreateError(
        "Cannot create file \"" + ExpandFileName(FFileName) + "\". " + std::strerror(errorNumber));
}

} // namespace Lumento
