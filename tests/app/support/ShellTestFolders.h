/*
 * Gives every test its own folder tree and points the process environment at it. SetUp builds the
 * tree before setting the variables; TearDown unsets them and deletes the tree. The paths are
 * usable only after SetUp, so a derived fixture that overrides these calls the base SetUp first
 * and the base TearDown last.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include <QString>

// A fresh home for each test: HOME, the XDG configuration, data and runtime
// folders and the program folder all below one temporary folder, removed
// afterwards, so no test reads or writes the user's own files.
class ShellTestFolders : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Parameterised tests are named "Test/0": one folder level, not two.
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(name.begin(), name.end(), '/', '_');
        // The process id keeps test programs running in parallel apart. The suite name is not
        // included, so tests of the same name in one process share this path.
        root_ = std::filesystem::temp_directory_path() / ("quillora-shell-" + std::to_string(::getpid()) + "-" + name);
        // Clears what an earlier run with the same process id and test name may have left.
        std::filesystem::remove_all(root_);
        for (const char* folder : {"home", "config", "data", "runtime", "program"}) {
            std::filesystem::create_directories(root_ / folder);
        }
        ::chmod((root_ / "runtime").c_str(), 0700);
        Set("HOME", root_ / "home");
        Set("XDG_CONFIG_HOME", root_ / "config");
        Set("XDG_DATA_HOME", root_ / "data");
        Set("XDG_RUNTIME_DIR", root_ / "runtime");
        Set("QUILLORA_PROGRAM_FOLDER", root_ / "program");
    }

    void TearDown() override
    {
        // The variables are removed, not put back to their former values.
        for (const char* name : {"HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_RUNTIME_DIR", "QUILLORA_PROGRAM_FOLDER"}) {
            ::unsetenv(name);
        }
        std::error_code error;
        // A test may have taken rights away from the root folder, and its entries cannot be
        // deleted without them. The error code overloads keep a failed clean-up from throwing.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add,
                                     error);
        std::filesystem::remove_all(root_, error);
    }

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path DataFolder() const { return root_ / "data"; }
    std::filesystem::path RuntimeFolder() const { return root_ / "runtime"; }
    std::filesystem::path ProgramFolder() const { return root_ / "program"; }
    std::filesystem::path UserTablesFolder() const { return root_ / "data" / "Corvanta" / "Quillora Tavlo"; }

    static QString Text(const std::filesystem::path& path) { return QString::fromStdString(path.string()); }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::filesystem::create_directories(path.parent_path());
        // The temporary stream closes here, so the file can be read straight afterwards.
        std::ofstream(path, std::ios::binary) << bytes;
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty string, just like an empty file.
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    static void Set(const char* name, const std::filesystem::path& value) { ::setenv(name, value.c_str(), 1); }

    std::filesystem::path root_;
};
