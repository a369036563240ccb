#pragma once

#include <cstdint>
#include <filesystem>
#include <istream>
#include <string>

// The program folder: the folder of the running executable, with a trailing
// separator. The environment variable QUILLORA_PROGRAM_FOLDER overrides it (tests
// build installed and missing resources in a temporary folder that way).
std::filesystem::path GetModuleFolder();

// A file of the program folder, by its name relative to that folder; the empty
// path when the program folder is unknown, so nothing is ever looked up in the
// working folder instead.
std::filesystem::path ProgramFilePath(const std::filesystem::path& relative);

// The user's application-data folder: $XDG_DATA_HOME, else $HOME/.local/share;
// empty when neither is set. No separator is added.
std::filesystem::path GetAppDataFolder();

// True when the file opens for binary reading; a folder is no file.
bool FileExists(const std::filesystem::path& path);

// The text after the last dot anywhere in the path (also in a folder name), in
// its own case; empty when the path holds no dot.
std::string GetFileExtension(const std::filesystem::path& path);

// Two bytes, the first the low one. At the end of the stream the value is
// meaningless and the stream's state reports the end; callers test the state.
std::uint16_t ReadUInt16LE(std::istream& in);
