#pragma once

#include <filesystem>

// Where the user's own recognition tables live: the application-data folder
// (GetAppDataFolder) + "Corvanta/Quillora Tavlo/". When asked to create, each of
// the two folders is created in turn (failures ignored: the open that follows
// reports them). Readers ask without creating, writers with.
//
// Without an application-data folder (neither XDG_DATA_HOME nor HOME set) the
// paths are empty, so nothing is read from or written to the working folder.
std::filesystem::path LexiconPath(bool createFolders);
std::filesystem::path AutoReplacementsPath(bool createFolders);

// The lexicon file of older versions, in the program folder. It is read only
// when Lexicon.txt cannot be, and deleted after the first successful save.
std::filesystem::path LegacyLexiconPath();
