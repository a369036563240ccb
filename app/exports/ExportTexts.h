#pragma once

// The texts of the export commands, by their numbers in the string table.
inline constexpr int kTextRtfSaveFilter = 32985;
inline constexpr int kTextTextSaveFilter = 32986;
inline constexpr int kTextTablesNeedNewerWord = 33001;
inline constexpr int kTextInkEditorLabel = 32977;
