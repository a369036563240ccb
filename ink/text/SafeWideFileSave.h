#pragma once

#include <filesystem>
#include <functional>
#include <ostream>

// Saving without putting the old file at risk: the new content goes to a fresh
// temporary file in the target's folder (an unpredictable name, created
// exclusively), which replaces the target by a rename only when every write
// succeeded. On any failure the temporary file is removed and the old file
// stays byte for byte. A replaced file keeps its permission bits.

// `write` opens, fills and closes the file at the temporary path it is given
// and returns true when all of that succeeded. True when the target was replaced.
bool SaveFileSafely(const std::filesystem::path& path,
                    const std::function<bool(const std::filesystem::path& temporary)>& write);

// One of the system's UTF-8 text files (text mode: U+FEFF written by the caller
// becomes the byte-order mark, line feeds become CR LF), saved as above.
// `write` puts the text into the stream; true when the file was replaced.
bool SaveWideTextFile(const std::filesystem::path& path,
                      const std::function<void(std::basic_ostream<char16_t>&)>& write);
