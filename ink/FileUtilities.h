#pragma once

#include <filesystem>

// The program folder: the folder of the running executable, with a trailing
// separator. The environment variable QUILLORA_PROGRAM_FOLDER overrides it (tests
// build installed and missing resources in a temporary folder that way).
std::filesystem::path GetModuleFolder();

// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share;
// empty when neither is set. No separator is added.
std::filesystem::path GetAppDataFolder();

// True when the file opens for binary reading; a folder is no file.
bool FileExists(const std::filesystem::path& path);
