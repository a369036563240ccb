#pragma once

#include <filesystem>
#include <istream>
#include <ostream>
#include <string>
#include <string_view>

#include "ink/formats/InkFileReaders.h"

class PageCollection;
class RichTextStreamer;

// The choice of reader and writer by file extension behind
// PageCollection::LoadInkFile and PageCollection::SaveInkFile, open to streams
// so tests and fuzz targets run it without files.

// The text after the path's last dot, A to Z lowered.
std::string LoweredFileExtension(const std::filesystem::path& path);

// The mode a file of that extension is read in: its reader's, binary for the
// native document.
InkFileMode LoadModeOf(std::string_view extension);
// The mode a file of that extension is written in: text for the four exchange
// formats, binary for the native document (every other extension).
InkFileMode SaveModeOf(std::string_view extension);

// Reads a document of the extension's format from `in` (opened in
// LoadModeOf (extension)) into a temporary and commits it into `open`
// (CommitLoadedDocument). A native document's rich text goes to `richText`
// once the commit is done. False, with `open` and `richText` untouched, when
// the read failed. A reader that names a language keeps it only when
// `isLanguageInstalled` holds for it (never without a test).
bool ReadInkDocument(PageCollection& open, std::istream& in, std::string_view extension, bool append,
                     RichTextStreamer* richText, const LanguageInstalledTest& isLanguageInstalled = {});

// Writes the collection in the extension's format to `out` (opened in
// SaveModeOf (extension)); the native document ends with the rich text when a
// streamer is given and the stream is still good.
void WriteInkDocument(const PageCollection& collection, std::ostream& out, std::string_view extension,
                      RichTextStreamer* richText);
