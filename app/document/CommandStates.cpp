/*
 * Turns one snapshot of the document's situation into a new table of command states, and changes
 * nothing else. Most rules start from idle, so a running conversion switches those commands off
 * together; fitting the page, cancelling and the two panes do not depend on it that way.
 */
#include "app/document/CommandStates.h"

#include "app/document/CommandIds.h"
#include "app/platform/UiText.h"

namespace {

constexpr int kUndoTextId = 32987;
constexpr int kRedoTextId = 32988;

}  // namespace

// With a default input (one page, index 0, no text lines) all four page-turning commands and
// kRemovePage are off, and kTextSelector is checked but disabled, since check marks do not depend
// on enabling.
std::map<int, CommandState> CommandStates(const CommandInput& in)
{
    using namespace command;
    std::map<int, CommandState> states;
    const bool idle = !in.converting;
    // Creates the entry on first use and leaves its text alone, so ids that need a text get it in
    // a separate assignment.
    const auto set = [&states](int id, bool enabled, bool checked = false) {
        CommandState& state = states[id];
        state.enabled = enabled;
        state.checked = checked;
    };

    // Printing without the dialog moves the current page as printing does.
    for (const int id : {kNew, kOpen, kSave, kSaveAs, kPrintSetup, kPrint, kPrintDirect, kPrintPreview,
                         kPersonalDictionary, kPreferences, kGlobalSettings, kStart, kInkEditor, kRotate,
                         kInsertPage, kWordExport, kIchitaroExport, kNetaExport, kTextExport, kMailExport}) {
        set(id, idle);
    }
    set(kFirstPage, idle && in.currentPage != 0);
    set(kPreviousPage, idle && in.currentPage != 0);
    set(kLastPage, idle && in.currentPage + 1 != in.pageCount);
    set(kNextPage, idle && in.currentPage + 1 != in.pageCount);
    set(kRemovePage, idle && in.pageCount >= 2);
    set(kAddAreaTool, idle, in.areaTool == 0);
    set(kRemoveAreaTool, idle, in.areaTool == 1);
    set(kAlternativeShape, idle && in.hasShapeGroups, in.correctionTool == 0);
    set(kEditText, idle && in.hasTextLines, in.correctionTool == 1);
    set(kTextSelector, idle && in.hasTextLines, in.correctionTool == 2);
    set(kSelectAll, idle && in.hasTextLines);
    set(kInvertSelection, idle && in.lowerPaneShowsCorrection && in.hasTextLines);
    set(kCopy, idle && !in.selectionEmpty);
    set(kUndo, idle && in.canUndo);
    set(kRedo, idle && in.canRedo);
    // The label goes in only when there is something to undo, so a leftover undoLabel does not
    // show; the redo text works alike.
    states[kUndo].text = FormatUiText(UiText(kUndoTextId), {in.canUndo ? in.undoLabel : QString()});
    states[kRedo].text = FormatUiText(UiText(kRedoTextId), {in.canRedo ? in.redoLabel : QString()});
    set(kFitPage, true, in.fitPage);
    set(kCancelConversion, in.converting);

    set(kPagePane, true);
    // currentPage counts from 0 and the display from 1: index 2 of 5 pages fills in 3 and 5.
    states[kPagePane].text = FormatUiText(UiText(kPagePane), {in.currentPage + 1, in.pageCount});
    set(kSettingsPane, true);
    states[kSettingsPane].text = in.conversionSettingsText;
    return states;
}
