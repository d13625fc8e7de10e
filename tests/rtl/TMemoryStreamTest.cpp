// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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

} // namespace
} // namespace Lumento
