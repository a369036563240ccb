#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// Where one recognition language's data comes from.
struct LanguageSource {
    const char* code;                    // en_GB ...
    int firstDataNumber;                 // data/dataN.bin = the model, N + 1 = the word list
    const char* tesseractModel;          // eng ...
    std::vector<const char*> wordLists;  // file names below the word-list folder, first found wins
    bool onlineRecognizer = false;       // its letters are those the on-line recogniser was trained on
};

// The 22 languages in index order.
const std::vector<LanguageSource>& LanguageSources();

struct BuildFolders {
    std::filesystem::path programFolder;  // gets res/ and data/
    std::filesystem::path tessdataFolder;
    std::filesystem::path wordListFolder;
    // Holds online-latin.net and online-latin.clm; empty: every language reads
    // through Tesseract.
    std::filesystem::path onlineModelFolder;
};

struct BuildReport {
    std::vector<std::string> languagesBuilt;  // codes
    std::vector<std::string> problems;        // unreadable or unwritable files
};

// Writes res/ISO-10646-UCS-2.charset and each installed language's data files;
// a language whose model is missing gets no data file (a stale one is removed),
// one without word list no second file. With an on-line model folder, the
// languages it serves get the on-line recogniser as their first data file.
BuildReport BuildProgramFolder(const BuildFolders& folders);

// Writes bytes to a file through a temporary renamed over it.
bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes);
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes);

}  // namespace engine
