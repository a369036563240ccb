/*
 * Exercises the file helpers with literal paths, an in-memory byte stream, a folder under the
 * system's temporary folder and an environment variable. The last two outlive a test body, so
 * those tests remove or restore what they changed as their final step.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "ink/FileUtilities.h"

namespace {

TEST(GetFileExtension, TextAfterTheLastDotAnywhere)
{
    struct Case {
        const char* path;
        const char* extension;
    };
    // The search for the last dot does not stop at a slash, so "/x.y/file" gives "y/file".
    const Case cases[] = {
        {"/notes/page.tavlo", "tavlo"},
        {"/notes/Page.NPD", "NPD"},
        {"/notes/file", ""},
        {"/x.y/file", "y/file"},
        {"archive.tar.gz", "gz"},
        {"ends.", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetFileExtension(c.path), c.extension) << c.path;
    }
}

TEST(ReadUInt16LE, LowByteFirstAndEndReported)
{
    // Five bytes make two full values and leave the third read one byte short.
    std::istringstream in(std::string("\x34\x12\xff\x80\x01", 5));
    EXPECT_EQ(ReadUInt16LE(in), 0x1234);
    // Bytes ff 80 give 0x80ff only if both are taken as unsigned.
    EXPECT_EQ(ReadUInt16LE(in), 0x80ff);
    EXPECT_TRUE(in.good());
    (void)ReadUInt16LE(in);
    EXPECT_TRUE(in.eof());
}

TEST(FileExists, FilesYesFoldersAndMissingNo)
{
    const auto folder = std::filesystem::temp_directory_path() / "quillora-file-exists-test";
    std::filesystem::create_directories(folder);
    const auto path = folder / "present.bin";
    // The temporary stream closes at the end of this statement, so the file exists in full before
    // the check.
    std::ofstream(path) << "x";
    EXPECT_TRUE(FileExists(path));
    EXPECT_FALSE(FileExists(folder));
    std::filesystem::remove(path);
    EXPECT_FALSE(FileExists(path));
    std::filesystem::remove_all(folder);
}

TEST(GetModuleFolder, EnvironmentOverridesAndEndsWithSeparator)
{
    const char* previous = std::getenv("QUILLORA_PROGRAM_FOLDER");
    // Copied, because setenv may invalidate the pointer that getenv returned.
    const std::string saved = previous != nullptr ? previous : "";
    ::setenv("QUILLORA_PROGRAM_FOLDER", "/opt/quillora", 1);
    // Path equality counts the trailing separator, so this also checks that one was added.
    EXPECT_EQ(GetModuleFolder(), std::filesystem::path("/opt/quillora/"));
    EXPECT_EQ(ProgramFilePath("data/data0.bin"), std::filesystem::path("/opt/quillora/data/data0.bin"));
    ::unsetenv("QUILLORA_PROGRAM_FOLDER");
    const std::filesystem::path own = GetModuleFolder();
    EXPECT_TRUE(own.native().ends_with('/'));
    EXPECT_TRUE(std::filesystem::is_directory(own));
    if (previous != nullptr) {
        ::setenv("QUILLORA_PROGRAM_FOLDER", saved.c_str(), 1);
    }
}

}  // namespace
