#pragma once

#include <string>

#include <QString>

// stem + extension when no such file exists (FileExists: it opens for reading),
// else stem + n + extension for the first n = 1, 2, ... whose file does not
// exist, n in decimal without padding. Empty when every n up to the int range
// is taken. The extension is appended as given (callers pass ".rtf").
QString UniqueFileName(const QString& stem, const QString& extension);
// The same on 8-bit (UTF-8) names.
std::string UniqueFileNameA(const std::string& stem, const std::string& extension);

// A new, empty file in the program's private temporary folder, named as
// UniqueFileName numbers it (name, name1, name2, ... + extension), created
// exclusively with mode 0600 and never through a symbolic link. `name` is a
// plain file name. Its path; empty when no file could be made.
//
// The private folder is $XDG_RUNTIME_DIR/quillora-tavlo/ when that is a folder
// of ours with mode 0700 (made so when missing), else a folder made with
// mkdtemp in the system's temporary folder, kept for the process. Nothing is
// ever named predictably in a folder other users can write.
QString TempFileName(const QString& name, const QString& extension);
std::string TempFileNameA(const std::string& name, const std::string& extension);

// Removes everything from the last "." of the whole string to its end; without
// a "." nothing changes. (A dot in a folder name counts: callers pass titles and
// paths that end in an importable extension.)
void StripExtension(QString& path);

// True when an entry (file or folder) of that path exists.
bool FileExistsByFind(const QString& path);
