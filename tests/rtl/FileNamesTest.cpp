// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "lumento/platform/rtl/FileNames.h"

namespace Lumento {
namespace {

TEST(FileNamesTest, ExtensionIsTheTextFromTheLastDotOfTheLastName)
{
    struct Case {
        const char* name;
        const char* extension;
        const char* changed; // with "-over.png"
    };
    const Case cases[] = {
        { "face.png", ".png", "face-over.png" },
        { "/a/b/face.JPG", ".JPG", "/a/b/face-over.png" },
        { "face.tar.gz", ".gz", "face.tar-over.png" },
        { "dir.d/face", "", "dir.d/face-over.png" },
        { "face", "", "face-over.png" },
        { "face.", ".", "face-over.png" },
        { ".hidden", ".hidden", "-over.png" },
        { "", "", "-over.png" },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ExtractFileExt(c.name), c.extension) << c.name;
        EXPECT_EQ(ChangeFileExt(c.name, "-over.png"), c.changed) << c.name;
    }
}

TEST(FileNamesTest, FileExistsOnlyForFiles)
{
    const std::string file = ::testing::TempDir() + "lumento-rtl-" + std::to_string(::getpid()) + ".txt";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(::testing::TempDir()));
    EXPECT_FALSE(FileExists(""));
    std::remove(file.c_str());
    EXPECT_FALSE(FileExists(file));
}

TEST(FileNamesTest, ExpandFileNameMakesRelativeNamesAbsolute)
{
    char cwd[4096];
    ASSERT_NE(::getcwd(cwd, sizeof cwd), nullptr);
    EXPECT_EQ(ExpandFileName("x/../chilipepper2.jpg"), std::string(cwd) + "/chilipepper2.jpg");
    EXPECT_EQ(ExpandFileName("/a/./b"), "/a/b");
}

} // namespace
} // namespace Lumento
