#pragma once

#include <filesystem>
#include <istream>

class PersonalLexicon;

// Adds the character data of every "string" element (exact, case-sensitive
// name) of an XML word list, read as UTF-8, to the lexicon.
void AddWordListWords(std::istream& xml, PersonalLexicon& lexicon);

// Loads the user's lexicon, adds the words of the file (none when it cannot be
// opened) and saves the lexicon all the same.
void ImportWordList(const std::filesystem::path& path);
