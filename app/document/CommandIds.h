/*
 * Names the integer ids that key the table built by CommandStates. Each id needs its own number:
 * two equal ones would share one table entry, and the later rule would overwrite the earlier.
 */
#pragma once

// The numbers of the document's commands and status panes.
namespace command {
inline constexpr int kNew = 57600;
inline constexpr int kOpen = 57601;
inline constexpr int kSave = 57603;
inline constexpr int kSaveAs = 57604;
inline constexpr int kPrintSetup = 57606;
inline constexpr int kPrint = 57607;
// Prints on the printer as set up, without the print dialog; no menu item or
// key sends it.
inline constexpr int kPrintDirect = 57608;
inline constexpr int kPrintPreview = 57609;
inline constexpr int kCopy = 57634;
inline constexpr int kSelectAll = 57642;
inline constexpr int kUndo = 57643;
inline constexpr int kRedo = 57644;
inline constexpr int kEnlarge = 32773;
inline constexpr int kReduce = 32774;
inline constexpr int kInkEditor = 32775;
// The first and previous page commands are off on page index 0, the last and next page commands on
// the last index.
inline constexpr int kFirstPage = 32785;
inline constexpr int kLastPage = 32786;
inline constexpr int kPreviousPage = 32787;
inline constexpr int kNextPage = 32788;
inline constexpr int kInsertPage = 32789;
inline constexpr int kInvertSelection = 32791;
inline constexpr int kStartOrCancel = 32812;
inline constexpr int kRotate = 32818;
inline constexpr int kPersonalDictionary = 32834;
inline constexpr int kWordExport = 32835;
inline constexpr int kIchitaroExport = 32836;
inline constexpr int kNetaExport = 32837;
// The two area tools exclude each other: CommandInput::areaTool 0 checks this one, 1 checks
// kRemoveAreaTool.
inline constexpr int kAddAreaTool = 32866;
inline constexpr int kRemoveAreaTool = 32867;
inline constexpr int kAlternativeShape = 32871;
inline constexpr int kEditText = 32872;
// Ruled opposite to the editing commands: enabled only while a conversion runs.
inline constexpr int kCancelConversion = 32878;
inline constexpr int kStart = 32879;
inline constexpr int kGlobalSettings = 32909;
inline constexpr int kTextExport = 32915;
inline constexpr int kMailExport = 32916;
// Stays enabled during a conversion, and its check mark follows CommandInput::fitPage.
inline constexpr int kFitPage = 32923;
inline constexpr int kTextSelector = 32924;
inline constexpr int kRemovePage = 33016;
inline constexpr int kPreferences = 33017;

// Status-bar panes.
inline constexpr int kPagePane = 32945;
// This pane's text arrives ready-made in the input, whereas the number of kPagePane is also the id
// of its format text.
inline constexpr int kSettingsPane = 32948;
}  // namespace command
