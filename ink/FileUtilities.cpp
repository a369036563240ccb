/*
 * Finds the program and data folders from the environment or the running executable, and offers
 * small helpers for paths and binary input. Unknown folders come back as empty paths rather than
 * exceptions, so callers test for empty.
 */
#include "ink/FileUtilities.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace {

std::filesystem::path WithTrailingSeparator(std::filesystem::path folder)
{
    // An empty folder stays empty; adding the separator would turn "unknown" into the root folder.
    if (!folder.empty() && !folder.native().ends_with('/')) {
        folder += '/';
    }
    return folder;
}

}  // namespace

std::filesystem::path GetModuleFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* override = std::getenv("QUILLORA_PROGRAM_FOLDER"); override != nullptr && *override != '\0') {
        return WithTrailingSeparator(override);
    }
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        return {};
    }
    return WithTrailingSeparator(executable.parent_path());
}

std::filesystem::path ProgramFilePath(const std::filesystem::path& relative)
{
    const std::filesystem::path folder = GetModuleFolder();
    // An absolute argument would replace the folder, as operator/ does for paths.
    return folder.empty() ? folder : folder / relative;
}

std::filesystem::path GetAppDataFolder()
{
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') {
        return data;
    }
    if (const char* home = std::getenv("HOME"); home != nullptr && *home != '\0') {
        return std::filesystem::path(home) / ".local/share";
    }
    return {};
}

bool FileExists(const std::filesystem::path& path)
{
    // A folder opens for reading here, but it is no file.
    std::error_code error;
    if (std::filesystem::is_directory(path, error)) {
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    return file.is_open();
}

std::string GetFileExtension(const std::filesystem::path& path)
{
    const std::string& text = path.native();
    const std::size_t dot = text.rfind('.');
    if (dot == std::string::npos) {
        return {};
    }
    // "a.tar.gz" gives "gz", a trailing dot gives an empty string, and "notes.d/readme" gives
    // "d/readme".
    return text.substr(dot + 1);
}

std::uint16_t ReadUInt16LE(std::istream& in)
{
    // Two statements fix the order of the reads, which a single expression would not. Bytes 0x34
    // 0x12 give 0x1234.
    const int low = in.get();
    const int high = in.get();
    return static_cast<std::uint16_t>((low & 0xFF) | ((high & 0xFF) << 8));
}
