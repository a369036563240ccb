#pragma once

#include <string>
#include <string_view>

// The recognition languages by index 0..21: each one's code, the two engine data
// files (relative to the program folder, forward slashes), the settings value
// naming its active trained profile, and the file name of a trained profile.
//
// The getters give the empty text for an index outside 0..21. The narrow texts
// are views of static storage and never dangle.

inline constexpr int kLanguageCount = 22;

std::string_view LanguageCode(int index);
std::string_view FirstDataFileName(int index);
std::string_view SecondDataFileName(int index);

// The settings value (section "Data") that holds the name of the language's
// active trained profile. Reading and writing it is the application's job.
std::string_view ActiveProfileValueName(int index);

// The language's file inside a trained profile's folder: the code and
// "-ak-hpr.res" for ja_JP, zh_CN, zh_TW and ko_KR, "-ak-cur.res" otherwise.
std::u16string TrainedProfileFileName(int index);

// The trainer program's folder below the maker folder.
std::u16string TrainerFolderName();

// True when the language's first data file lies in the program folder
// (GetModuleFolder, overridable through QUILLORA_PROGRAM_FOLDER). An index
// outside 0..21 is false without touching the disk.
bool IsLanguageInstalled(int index);
