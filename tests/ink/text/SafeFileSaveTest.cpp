/*
 * Exercises a file save that hands the caller's writer a temporary path and replaces the target
 * only if the writer returns true. The fixture gives each test an empty folder and counts its
 * entries afterwards, so a leftover temporary shows up as one entry too many.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "ink/text/SafeWideFileSave.h"

namespace {

class SafeFileSave : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes running at the same time apart; the removal below
        // clears a folder left behind by an earlier process with the same id.
        folder_ = std::filesystem::temp_directory_path() / ("quillora-safe-save-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    static std::string Bytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    static void Put(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // Counts directory entries without following them, so a symbolic link counts as one.
    std::size_t EntryCount() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_), {}));
    }

    std::filesystem::path folder_;
};

TEST_F(SafeFileSave, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    const auto target = folder_ / "note.txt";
    Put(target, "old");
    // The writer leaves half a file and then reports failure, so both the old content and the
    // cleanup are put to the test.
    const bool saved = SaveFileSafely(target, [](const std::filesystem::path& temporary) {
        Put(temporary, "half");
        return false;
    });
    EXPECT_FALSE(saved);
    EXPECT_EQ(Bytes(target), "old");
    EXPECT_EQ(EntryCount(), 1u);
}

TEST_F(SafeFileSave, TheTemporaryIsFreshAndNeverAFileThatWasThere)
{
    const auto target = folder_ / "note.txt";
    const auto victim = folder_ / "victim.txt";
    Put(victim, "keep me");
    // Where a guessable temporary name would point.
    std::filesystem::create_symlink(victim, folder_ / ("note.txt.tmp" + std::to_string(::getpid())));
    std::vector<std::filesystem::path> temporaries;
    for (int save = 0; save < 2; ++save) {
        ASSERT_TRUE(SaveFileSafely(target, [&temporaries](const std::filesystem::path& temporary) {
            temporaries.push_back(temporary);
            // symlink_status does not follow links, so a link to a regular file would fail here.
            // The writer must receive a real file that already exists and is empty.
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(temporary)));
            EXPECT_EQ(std::filesystem::file_size(temporary), 0u);
            Put(temporary, "new");
            return true;
        }));
    }
    EXPECT_NE(temporaries[0], temporaries[1]);
    EXPECT_EQ(temporaries[0].parent_path(), folder_);
    EXPECT_EQ(Bytes(target), "new");
    EXPECT_EQ(Bytes(victim), "keep me");
    // The three entries are the target, the victim and the planted link; neither save left a
    // temporary.
    EXPECT_EQ(EntryCount(), 3u);
}

}  // namespace
