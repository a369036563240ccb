/*
 * Builds the file paths of the user's tables from a base folder, two nested folder names and a
 * file name. No file is opened here.
 */
#include "recognition/UserTablePaths.h"

#include <system_error>

#include "ink/FileUtilities.h"

namespace {

std::filesystem::path UserTableFolder(bool createFolders)
{
    std::filesystem::path folder = GetAppDataFolder();
    if (folder.empty()) {
        return {};
    }
    for (const char* part : {"Corvanta", "Quillora Tavlo"}) {
        folder /= part;
        if (createFolders) {
            // With an error code the call does not throw. It creates one level at a time, so it
            // runs after each part is appended.
            std::error_code ignored;
            std::filesystem::create_directory(folder, ignored);
        }
    }
    return folder;
}

std::filesystem::path UserTablePath(const char* fileName, bool createFolders)
{
    const std::filesystem::path folder = UserTableFolder(createFolders);
    // Appending to an empty folder would yield a relative path, so the empty path is passed on.
    return folder.empty() ? folder : folder / fileName;
}

}  // namespace

std::filesystem::path LexiconPath(bool createFolders)
{
    return UserTablePath("Lexicon.txt", createFolders);
}

std::filesystem::path AutoReplacementsPath(bool createFolders)
{
    return UserTablePath("AutoReplacements.txt", createFolders);
}

std::filesystem::path LegacyLexiconPath()
{
    return ProgramFilePath("Personal Dictionary.txt");
}
