/*
 * Gives a test its own directory tree under the system temp folder and points two environment
 * variables at it. SetUp empties and builds the tree before setting them; TearDown unsets them and
 * deletes it. The path helpers build on the same root, so they are meaningful only after SetUp.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

// A fresh application-data folder (XDG_DATA_HOME) and program folder
// (QUILLORA_PROGRAM_FOLDER) for each test, removed afterwards.
class UserTableFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test processes that run side by side apart, and the test name keeps
        // tests of one process apart.
        root_ = std::filesystem::temp_directory_path() /
                ("quillora-user-tables-" + std::to_string(::getpid()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(root_);
        std::filesystem::create_directories(root_ / "data");
        std::filesystem::create_directories(root_ / "program");
        ::setenv("XDG_DATA_HOME", (root_ / "data").c_str(), 1);
        ::setenv("QUILLORA_PROGRAM_FOLDER", (root_ / "program").c_str(), 1);
    }

    void TearDown() override
    {
        ::unsetenv("XDG_DATA_HOME");
        ::unsetenv("QUILLORA_PROGRAM_FOLDER");
        std::filesystem::remove_all(root_);
    }

    std::filesystem::path UserFolder() const { return root_ / "data" / "Corvanta" / "Quillora Tavlo"; }
    std::filesystem::path LegacyFile() const { return root_ / "program" / "Personal Dictionary.txt"; }
    std::filesystem::path Root() const { return root_; }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // The unnamed stream is closed at the end of this statement, so the bytes can be read back
        // at once.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    std::filesystem::path root_;
};
