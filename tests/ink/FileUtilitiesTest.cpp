#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "ink/FileUtilities.h"

namespace {

TEST(FileExists, FilesYesFoldersAndMissingNo)
{
    const auto folder = std::filesystem::temp_directory_path() / "quillora-file-exists-test";
    std::filesystem::create_directories(folder);
    const auto file = folder / "present.bin";
    std::ofstream(file) << "x";
    EXPECT_TRUE(FileExists(file));
    EXPECT_FALSE(FileExists(folder));
    EXPECT_FALSE(FileExists(folder / "missing.bin"));
    std::filesystem::remove_all(folder);
}

TEST(GetModuleFolder, OverrideEndsWithSeparator)
{
    ::setenv("QUILLORA_PROGRAM_FOLDER", "/tmp/quillora-program", 1);
    EXPECT_EQ(GetModuleFolder(), std::filesystem::path("/tmp/quillora-program/"));
    ::unsetenv("QUILLORA_PROGRAM_FOLDER");
    const auto folder = GetModuleFolder();
    EXPECT_TRUE(folder.native().ends_with('/'));
    EXPECT_TRUE(std::filesystem::is_directory(folder));
}

}  // namespace
