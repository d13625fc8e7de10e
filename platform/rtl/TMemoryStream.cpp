// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/TMemoryStream.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"

namespace Lumento {
namespace {

class FileCloser {
public:
    explicit FileCloser(int fd)
        : FFd(fd)
    {
    }
    ~FileCloser()
    {
        if (FFd >= 0)
            ::close(FFd);
    }
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    // Closes now, reporting the result (a delayed write error shows here).
    int Close()
    {
        const int result = ::close(FFd);
        FFd = -1;
        return result;
    }

private:
    int FFd;
};

} // namespace

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    const std::size_t available = FPosition < FData.size() ? FData.size() - FPosition : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

void TMemoryStream::Write(const void* buffer, std::size_t count)
{
    if (count == 0)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (FPosition > FData.size())
        FData.resize(FPosition); // a write past the end fills the gap with zeros
    const std::size_t overwritten = std::min(count, FData.size() - FPosition);
    if (overwritten > 0)
        std::memcpy(FData.data() + FPosition, bytes, overwritten);
    FData.insert(FData.end(), bytes + overwritten, bytes + count);
    FPosition += count;
}

std::int64_t TMemoryStream::Seek(std::int64_t offset, TSeekOrigin origin)
{
    std::int64_t base = 0;
    if (origin == TSeekOrigin::soCurrent)
        base = static_cast<std::int64_t>(FPosition);
    else if (origin == TSeekOrigin::soEnd)
        base = Size();
    FPosition = static_cast<std::size_t>(std::max<std::int64_t>(0, base + offset));
    return static_cast<std::int64_t>(FPosition);
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName)
{
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw EFOpenError(FileOpenErrorMessage(fileName, errno));
    FileCloser closer { fd };
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        throw EFOpenError(FileOpenErrorMessage(fileName, errno));
    if (S_ISDIR(info.st_mode))
        throw EFOpenError(FileOpenErrorMessage(fileName, EISDIR));
    Clear();
    if (info.st_size > 0)
        FData.reserve(static_cast<std::size_t>(info.st_size));
    std::uint8_t chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            throw EFOpenError(FileOpenErrorMessage(fileName, errno));
        if (n == 0)
            break;
        FData.insert(FData.end(), chunk, chunk + n);
    }
    FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const
{
    const auto fail = [&](int errorNumber) {
        throw EFCreateError(
            "Cannot create file \"" + ExpandFileName(fileName) + "\". " + std::strerror(errorNumber));
    };
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(errno);
    FileCloser closer { fd };
    for (std::size_t written = 0; written < FData.size();) {
        const ssize_t n = ::write(fd, FData.data() + written, FData.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        written += static_cast<std::size_t>(n);
    }
    if (closer.Close() != 0)
        fail(errno);
}

} // namespace Lumento
