#pragma once

#include <QString>

// Numbers of the shell's texts in the string table (res/strings/app.tsv).
// Texts without a number of their own use 60000 to 60999 (res/README.md).
inline constexpr int kTextProgramTitle = 57344;
inline constexpr int kTextOpenFilterDescriptions = 32964;
inline constexpr int kTextCannotOpenFile = 32989;
inline constexpr int kTextOutputFolderQuestion = 59398;
inline constexpr int kTextOutputFolderName = 59399;
inline constexpr int kTextConfirmDelete = 33009;
inline constexpr int kTextNewEntry = 33010;
inline constexpr int kTextConfirmOverwriteEntry = 33015;

inline constexpr int kTextButtonYes = 60000;
inline constexpr int kTextButtonNo = 60001;
inline constexpr int kTextButtonCancel = 60002;
inline constexpr int kTextButtonOk = 60003;

inline constexpr int kTextDictionaryCaption = 60100;
inline constexpr int kTextLexiconGroup = 60101;
inline constexpr int kTextNewButton = 60102;
inline constexpr int kTextEditButton = 60103;
inline constexpr int kTextDeleteButton = 60104;
inline constexpr int kTextReplacementGroup = 60105;
inline constexpr int kTextReplaceWhatLabel = 60106;
inline constexpr int kTextReplaceWithLabel = 60107;
inline constexpr int kTextSymbolGroup = 60108;
inline constexpr int kTextVocabularyEntryCaption = 60109;

inline constexpr int kTextPreferencesCaption = 60200;
inline constexpr int kTextConversionGroup = 60201;
inline constexpr int kTextKeepLineReturns = 60202;
inline constexpr int kTextOutputFolderGroup = 60203;
inline constexpr int kTextBrowseButton = 60204;
inline constexpr int kTextProgressCaption = 60205;
inline constexpr int kTextFolderBrowserDefaultInstruction = 60206;

inline constexpr int kTextEditTextCaption = 60600;

// "파일을 열 수 없음" followed by a blank and the quoted path with "!": what the
// user is told when a file cannot be written or read.
QString CannotOpenFileText(const QString& path);
