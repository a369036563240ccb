#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

// Saves one of the system's UTF-8 text files (text mode: U+FEFF written by the
// caller becomes the byte-order mark, line feeds become CR LF) without putting
// the old file at risk: the text goes to a temporary file in the same folder,
// which replaces the old file by a rename only when every write succeeded. On
// any failure the temporary file is removed and the old file stays as it was.
//
// `write` puts the text into the stream; true when the file was replaced.
bool SaveWideTextFile(const std::filesystem::path& path,
                      const std::function<void(std::basic_ostream<char16_t>&)>& write);
