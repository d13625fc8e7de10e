// SPDX-License-Identifier: MIT
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "lumento/platform/rtl/Exception.h"
#include "lumento/platform/rtl/FileNames.h"
#include "lumento/platform/rtl/TMemoryStream.h"

namespace Lumento {
namespace {

std::vector<std::uint8_t> Bytes(std::initializer_list<int> values)
{
    std::vector<std::uint8_t> bytes;
    for (int v : values)
        bytes.push_back(static_cast<std::uint8_t>(v));
    return bytes;
}

TEST(TMemoryStreamTest, WritesOverwriteAppendAndFillGapsWithZeros)
{
    TMemoryStream stream;
    const std::uint8_t abc[] = { 1, 2, 3 };
    stream.Write(abc, 3);
    stream.Seek(1, TSeekOrigin::soBeginning);
    stream.Write(abc, 3); // overwrites two, appends one
    EXPECT_EQ(stream.Bytes(), Bytes({ 1, 1, 2, 3 }));
    stream.Seek(2, TSeekOrigin::soEnd);
    stream.Write(abc, 1);
    EXPECT_EQ(stream.Bytes(), Bytes({ 1, 1, 2, 3, 0, 0, 1 }));
    EXPECT_EQ(stream.Position(), 7);
    EXPECT_EQ(stream.Size(), 7);
}

TEST(TMemoryStreamTest, ReadsStopAtTheEnd)
{
    TMemoryStream stream;
    const std::uint8_t abc[] = { 1, 2, 3 };
    stream.Write(abc, 3);
    EXPECT_EQ(stream.Seek(-2, TSeekOrigin::soCurrent), 1);
    std::uint8_t out[8] = {};
    EXPECT_EQ(stream.Read(out, sizeof out), 2u);
    EXPECT_EQ(out[0], 2);
    EXPECT_EQ(stream.Read(out, sizeof out), 0u);
    stream.Seek(0, TSeekOrigin::soBeginning);
    EXPECT_THROW(stream.ReadBuffer(out, 4), EReadError);
    EXPECT_EQ(stream.Seek(-10, TSeekOrigin::soBeginning), 0) << "clamped to the start";
}

TEST(TMemoryStreamTest, ClearKeepsTheBuffer)
{
    TMemoryStream stream;
    std::vector<std::uint8_t> big(4096, 7);
    stream.Write(big.data(), big.size());
    const std::size_t capacity = stream.Bytes().capacity();
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
    EXPECT_EQ(stream.Bytes().capacity(), capacity);
}

TEST(TMemoryStreamTest, FilesRoundTripAndReportWhatFails)
{
    const std::string file = ::testing::TempDir() + "lumento-stream-" + std::to_string(::getpid()) + ".bin";
    TMemoryStream written;
    const std::uint8_t data[] = { 0, 255, 10, 13 };
    written.Write(data, sizeof data);
    written.SaveToFile(file);
    TMemoryStream read;
    read.LoadFromFile(file);
    EXPECT_EQ(read.Bytes(), written.Bytes());
    EXPECT_EQ(read.Position(), 0);
    std::remove(file.c_str());

    try {
        read.LoadFromFile(file);
        FAIL() << "nothing raised";
    } catch (const EFOpenError& error) {
        EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + file + "\". " + std::strerror(ENOENT));
    }
    EXPECT_EQ(read.Bytes(), written.Bytes()) << "a failed load keeps the content";
    try {
        written.SaveToFile("/no-such-dir/out.bin");
        FAIL() << "nothing raised";
    } catch (const EFCreateError& error) {
        EXPECT_EQ(std::string(error.what()),
            std::string("Cannot create file \"/no-such-dir/out.bin\". ") + std::strerror(ENOENT));
    }
}

// A file name in the test's temporary folder, removed afterwards.
class TScratchFile {
public:
    explicit TScratchFile(const std::string& name)
        : FName(::testing::TempDir() + "lumento-" + std::to_string(::getpid()) + "-" + name)
    {
        std::remove(FName.c_str());
    }
    ~TScratchFile() { std::remove(FName.c_str()); }
    TScratchFile(const TScratchFile&) = delete;
    TScratchFile& operator=(const TScratchFile&) = delete;
    [[nodiscard]] const std::string& Name() const { return FName; }

private:
    std::string FName;
};

struct SpecialFile {
    const char* name;
    // Makes the file (and, for a pipe, whatever writes to it); returns what to do after
    // the load (finish the writing, close what is left), or nothing.
    std::function<std::function<void()>(const std::string&)> make;
    std::size_t limit;
    std::string reason; // empty: the load succeeds
    std::size_t size; // when it succeeds
};

void WriteBytes(const std::string& name, std::size_t count)
{
    std::ofstream(name, std::ios::binary) << std::string(count, 'x');
}

TEST(TMemoryStreamTest, SpecialFilesEndInAClearErrorAtOnce)
{
    const auto fifo
        = [](const std::string& name) { ASSERT_EQ(::mkfifo(name.c_str(), 0600), 0) << std::strerror(errno); };
    const std::vector<SpecialFile> rows {
        { "FifoWithoutWriter",
            [&](const std::string& name) {
                fifo(name);
                return std::function<void()>();
            },
            MaxLoadedFileBytes, "It is a pipe that no program is writing to.", 0 },
        { "FifoWithSlowWriter",
            [&](const std::string& name) {
                fifo(name);
                // Held for writing before the load opens the file; more than a pipe holds,
                // so the writer waits for the reader.
                const int fd = ::open(name.c_str(), O_RDWR);
                EXPECT_GE(fd, 0);
                auto writer = std::make_shared<std::thread>([fd] {
                    std::this_thread::sleep_for(std::chrono::milliseconds(50));
                    const std::string bytes(100000, 'p');
                    for (std::size_t done = 0; done < bytes.size();) {
                        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
                        if (n <= 0)
                            break;
                        done += static_cast<std::size_t>(n);
                    }
                    ::close(fd);
                });
                return [writer] { writer->join(); };
            },
            MaxLoadedFileBytes, "", 100000 },
        { "PipeOfAFinishedWriter", // as the shell's <(cat file) gives it
            [&](const std::string& name) {
                int ends[2];
                EXPECT_EQ(::pipe(ends), 0);
                EXPECT_EQ(::write(ends[1], "0123456789", 10), 10);
                ::close(ends[1]);
                EXPECT_EQ(::symlink(("/proc/self/fd/" + std::to_string(ends[0])).c_str(), name.c_str()), 0);
                // The read end stays open until the load is over.
                return [fd = ends[0]] { ::close(fd); };
            },
            MaxLoadedFileBytes, "", 10 },
        { "EndlessDevice",
            [](const std::string& name) {
                EXPECT_EQ(::symlink("/dev/zero", name.c_str()), 0);
                return std::function<void()>();
            },
            1 << 20, "It holds more than 1 MiB, the limit for this file.", 0 },
        { "FileAtTheLimit",
            [](const std::string& name) {
                WriteBytes(name, 3000);
                return std::function<void()>();
            },
            3000, "", 3000 },
        { "FileOneByteOver",
            [](const std::string& name) {
                WriteBytes(name, 3001);
                return std::function<void()>();
            },
            3000, "It holds more than 3000 bytes, the limit for this file.", 0 },
    };
    for (const SpecialFile& row : rows) {
        SCOPED_TRACE(row.name);
        TScratchFile file(row.name);
        const std::function<void()> after = row.make(file.Name());
        TMemoryStream stream;
        const std::uint8_t before[] = { 9, 8, 7 };
        stream.Write(before, sizeof before);
        try {
            stream.LoadFromFile(file.Name(), row.limit);
            EXPECT_TRUE(row.reason.empty()) << "nothing raised";
            EXPECT_EQ(stream.Size(), static_cast<std::int64_t>(row.size));
            EXPECT_EQ(stream.Position(), 0);
        } catch (const EFOpenError& error) {
            EXPECT_EQ(std::string(error.what()), "Cannot open file \"" + file.Name() + "\". " + row.reason);
            EXPECT_EQ(stream.Bytes(), Bytes({ 9, 8, 7 })) << "a failed load keeps the content";
        }
        if (after)
            after();
    }
}

} // namespace
} // namespace Lumento
