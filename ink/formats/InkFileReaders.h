#pragma once

#include <istream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "ink/AreaSettings.h"

class PageCollection;

// How a reader's file is opened: text mode hands the reader line feeds for
// CR LF; binary mode hands it the bytes as stored. Either stream carries the
// classic locale.
enum class InkFileMode { kText, kBinary };

// A reader fills `collection`, a fresh temporary (one empty page, 2100 x 2970,
// paper style 3, language index -1, the open document's content factory), from
// the stream. It returns true only when it read well-formed content and put it
// into the collection; on false the load fails and the temporary is thrown away,
// so a reader need not undo anything. The clean-up that every loaded document
// gets (see LoadCommit.h) runs afterwards and is no reader's business.
using InkFileReader = bool (*)(PageCollection& collection, std::istream& in);
// The same for a format that names the recognition language: the reader keeps
// a language only when the test says it is installed.
using InkFileLanguageReader = bool (*)(PageCollection& collection, std::istream& in,
                                       const LanguageInstalledTest& isLanguageInstalled);

// Exactly one of the two readers is set.
struct InkFileReaderEntry {
    std::string_view extension;  // lower case, without the dot
    InkFileMode mode;
    InkFileReader read;
    InkFileLanguageReader readWithLanguages = nullptr;
};

// Every format read by a reader of its own, in the order the extensions are
// tested. Extensions not listed here but importable (the native "tavlo" and
// "nik") are read as native documents.
std::span<const InkFileReaderEntry> InkFileReaders();
// Null when the extension has no reader of its own.
const InkFileReaderEntry* FindInkFileReader(std::string_view extension);

// What the application lets the user open: "tavlo", "nik", then every
// extension of the table.
std::vector<std::string> ImportableInkFileExtensions();
