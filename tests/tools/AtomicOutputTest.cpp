// SPDX-License-Identifier: MIT
// Writing output files: a set of PNG files appears whole or not at all.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "lumento/platform/graphics/TBitmap.h"
#include "lumento/platform/rtl/Exception.h"
#include "tests/tools/ToolTestSupport.h"
#include "tools/common/SavePngFiles.h"
#include "tools/common/TAtomicFile.h"

namespace Lumento {
namespace {

namespace fs = std::filesystem;

// Checks TAtomicFile and SavePngFiles in fresh temporary folders, by the bytes of the target and
// by the exact folder listing, since a leftover temporary shows only in the listing. ReadAll reads
// in binary and gives an empty string for a file it cannot open, so a missing target fails a
// comparison with expected text.
std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return { std::istreambuf_iterator<char>(in), {} };
}

TEST(AtomicFile, TargetKeepsItsOldContentUntilCommit)
{
    const TTempFolder folder;
    const fs::path target = folder.Path() / "out.txt";
    std::ofstream(target) << "old";
    {
        // The inner block ends this file's life without a Commit, so its destructor has run before
        // the checks that follow the block.
        TAtomicFile file(target.string());
        file.Write("new", 3);
        EXPECT_EQ(ReadAll(target), "old");
        EXPECT_EQ(folder.Entries().size(), 2u); // the target and one temporary beside it
    }
    EXPECT_EQ(ReadAll(target), "old"); // not committed: the temporary is gone
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "out.txt" }));

    TAtomicFile file(target.string());
    file.Write("new", 3);
    file.Commit();
    EXPECT_EQ(ReadAll(target), "new");
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "out.txt" }));
    struct stat info { };
    ASSERT_EQ(::stat(target.c_str(), &info), 0);
    EXPECT_NE(info.st_mode & S_IRGRP, 0u) << "an ordinary file, not a private temporary";
}

TEST(AtomicFile, UnwritablePlacesRaiseCreateErrorsNamingThePath)
{
    const TTempFolder folder;
    fs::create_directory(folder.Path() / "sub");
    // The first target lacks its parent folder; the second is itself an existing folder, whose
    // name a file cannot take.
    for (const fs::path& target : { folder.Path() / "missing" / "out.png", folder.Path() / "sub" }) {
        try {
            TAtomicFile file(target.string());
            FAIL() << target;
        } catch (const EFCreateError& error) {
            EXPECT_NE(std::string(error.what()).find(target.string()), std::string::npos) << error.what();
        }
    }
}

TEST(SavePngFiles, OneUnwritableTargetLeavesNoneOfTheSet)
{
    const TTempFolder folder;
    const TBitmap picture(3, 2);
    const std::string good = (folder.Path() / "face.png").string();
    const std::string bad = (folder.Path() / "no-such-folder" / "face-over.png").string();
    // The writable target stands first: a saver that finished its files one by one would leave
    // face.png behind when the second fails.
    EXPECT_THROW(SavePngFiles({ { good, &picture }, { bad, &picture } }), EFCreateError);
    EXPECT_TRUE(folder.Entries().empty());

    // The same good entry succeeds alone, so the failure above came from its companion.
    SavePngFiles({ { good, &picture } });
    TBitmap back;
    back.LoadFromFile(good);
    EXPECT_EQ(back.Width(), 3);
    EXPECT_EQ(back.Height(), 2);
    EXPECT_EQ(folder.Entries(), (std::vector<std::string> { "face.png" }));
}

} // namespace
} // namespace Lumento
