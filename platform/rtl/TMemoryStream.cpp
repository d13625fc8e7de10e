// SPDX-License-Identifier: MIT
#include "lumento/platform/rtl/TMemoryStream.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <new>

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"

namespace Lumento {
namespace {

// Keeps a byte buffer with one position that Read, Write and Seek share, and moves whole files in
// and out of it. LoadFromFile fills a separate buffer and moves it into the stream only after the
// last check, so a failed load leaves the old contents and position as they were. SaveToFile
// writes the whole buffer, wherever the position is. FileCloser owns the descriptor in both, so an
// exception on the way still closes it.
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
    // A copy would close the same descriptor a second time.
    FileCloser(const FileCloser&) = delete;
    FileCloser& operator=(const FileCloser&) = delete;
    // Closes now, reporting the result (a delayed write error shows here).
    int Close()
    {
        const int result = ::close(FFd);
        // Cleared even when close failed, so that the destructor does not close a number the
        // system may have given to another file since.
        FFd = -1;
        return result;
    }

private:
    int FFd;
};

// "64 MiB" for whole mebibytes, "1000 bytes" otherwise.
std::string ByteCount(std::size_t bytes)
{
    constexpr std::size_t Mebibyte = std::size_t { 1024 } * 1024;
    // 67108864 gives "64 MiB", while 1572864, one and a half mebibytes, stays "1572864 bytes".
    if (bytes >= Mebibyte && bytes % Mebibyte == 0)
        return std::to_string(bytes / Mebibyte) + " MiB";
    return std::to_string(bytes) + (bytes == 1 ? " byte" : " bytes");
}

} // namespace

std::size_t TMemoryStream::Read(void* buffer, std::size_t count)
{
    // Seek may have left the position past the end. The unsigned subtraction would then wrap to a
    // huge count, so that case yields 0.
    const std::size_t available = FPosition < FData.size() ? FData.size() - FPosition : 0;
    const std::size_t n = std::min(count, available);
    if (n > 0)
        std::memcpy(buffer, FData.data() + FPosition, n);
    FPosition += n;
    return n;
}

void TMemoryStream::Write(const void* buffer, std::size_t count)
{
    // Returning before the gap is filled means that an empty write past the end does not grow the
    // stream.
    if (count == 0)
        return;
    const auto* bytes = static_cast<const std::uint8_t*>(buffer);
    if (FPosition > FData.size())
        FData.resize(FPosition); // a write past the end fills the gap with zeros
    // With 10 bytes held, position 8 and count 5, 2 bytes are overwritten, 3 are appended and the
    // position ends at 13.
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
    // A target before the start stops at 0. One past the end is kept as it is, and the buffer
    // grows only when something is written there.
    FPosition = static_cast<std::size_t>(std::max<std::int64_t>(0, base + offset));
    return static_cast<std::int64_t>(FPosition);
}

void TMemoryStream::Clear()
{
    FData.clear();
    FPosition = 0;
}

void TMemoryStream::LoadFromFile(const std::string& fileName, std::size_t maxBytes)
{
    // For failures that have no system error number of their own; it always throws.
    const auto fail = [&](const std::string& reason) {
        throw EFOpenError("Cannot open file \"" + ExpandFileName(fileName) + "\". " + reason);
    };
    // Without O_NONBLOCK, opening a FIFO waits for a writer, possibly for ever.
    const int fd = ::open(fileName.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0)
        throw EFOpenError(FileOpenErrorMessage(fileName, errno));
    FileCloser closer { fd };
    struct stat info { };
    if (::fstat(fd, &info) != 0)
        throw EFOpenError(FileOpenErrorMessage(fileName, errno));
    if (S_ISDIR(info.st_mode))
        throw EFOpenError(FileOpenErrorMessage(fileName, EISDIR));
    const bool isPipe = S_ISFIFO(info.st_mode);
    // Only the open needed O_NONBLOCK, so other files go back to blocking reads. A pipe keeps it,
    // because the loop below must tell a silent writer (EAGAIN) from no writer at all (a read of
    // 0).
    if (!isPipe && ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0)
        throw EFOpenError(FileOpenErrorMessage(fileName, errno));
    const auto tooLarge
        = [&] { fail("It holds more than " + ByteCount(maxBytes) + ", the limit for this file."); };
    // A file that states its size fails here before anything is allocated. A source that reports 0
    // meets the limit in the loop instead.
    if (info.st_size > 0 && static_cast<std::uintmax_t>(info.st_size) > maxBytes)
        tooLarge();

    std::vector<std::uint8_t> bytes;
    std::size_t used = 0;
    bool writerSeen = false;
    try {
        // One byte past the limit tells a file of exactly maxBytes from a longer one.
        const std::size_t ceiling = maxBytes < SIZE_MAX ? maxBytes + 1 : maxBytes;
        // The extra byte leaves room for the final read that returns 0: a file of 100 bytes gets a
        // buffer of 101 and need not grow. Without a stated size the buffer starts at 64 KiB.
        bytes.resize(std::min<std::size_t>(
            info.st_size > 0 ? static_cast<std::size_t>(info.st_size) + 1 : 65536, ceiling));
        for (;;) {
            if (used == bytes.size()) {
                // A full buffer at the ceiling proves the file too long: with a limit of 100 the
                // ceiling is 101, and 101 bytes have arrived.
                if (used >= ceiling)
                    tooLarge();
                // Doubling keeps the number of reallocations low; the ceiling caps the last step.
                bytes.resize(std::min(std::max<std::size_t>(used * 2, 65536), ceiling));
            }
            const ssize_t n = ::read(fd, bytes.data() + used, bytes.size() - used);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0 && isPipe && (errno == EAGAIN || errno == EWOULDBLOCK)) {
                // A writer holds the pipe open but has sent nothing yet.
                writerSeen = true;
                pollfd wait { fd, POLLIN, 0 };
                // Waits without a time limit. After a signal the loop simply tries the read again.
                if (::poll(&wait, 1, -1) < 0 && errno != EINTR)
                    throw EFOpenError(FileOpenErrorMessage(fileName, errno));
                continue;
            }
            if (n < 0)
                throw EFOpenError(FileOpenErrorMessage(fileName, errno));
            // For a pipe, 0 means that no writer holds it open, either because all have closed it
            // or because none was there. writerSeen tells the two apart.
            if (n == 0)
                break;
            writerSeen = true;
            used += static_cast<std::size_t>(n);
        }
        // Drops the unused tail, which would otherwise count as contents.
        bytes.resize(used);
    } catch (const std::bad_alloc&) {
        fail("There is not enough memory to read it (" + ByteCount(used) + " read).");
    }
    if (isPipe && !writerSeen)
        fail("It is a pipe that no program is writing to.");
    FData = std::move(bytes);
    FPosition = 0;
}

void TMemoryStream::SaveToFile(const std::string& fileName) const
{
    // The error number arrives by value, so calls made while the message is built cannot change
    // it.
    const auto fail = [&](int errorNumber) {
        throw EFCreateError(
            "Cannot create file \"" + ExpandFileName(fileName) + "\". " + std::strerror(errorNumber));
    };
    // An existing file is emptied here, before the first byte is written. The process's umask
    // narrows the 0666 permissions.
    const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        fail(errno);
    FileCloser closer { fd };
    // write may take fewer bytes than offered, so each round continues after those already taken.
    // An empty stream skips the loop and leaves an empty file.
    for (std::size_t written = 0; written < FData.size();) {
        const ssize_t n = ::write(fd, FData.data() + written, FData.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            fail(errno);
        written += static_cast<std::size_t>(n);
    }
    // Closed by hand because the destructor would discard the result.
    if (closer.Close() != 0)
        fail(errno);
}

} // namespace Lumento
