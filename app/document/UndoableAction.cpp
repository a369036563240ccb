/*
 * Wraps each action's own change with the steps shared by undo and redo: choosing the page, then
 * updating the views.
 */
#include "app/document/UndoableAction.h"

#include "app/document/ViewHints.h"
#include "res/StringTable.h"

void UndoableAction::Undo()
{
    DoUndo();
    AfterChange();
}

void UndoableAction::Redo()
{
    DoRedo();
    AfterChange();
}

std::u16string UndoableAction::Label() const
{
    return StringTableText(LabelStringId());
}

void UndoableAction::AfterChange()
{
    UndoTarget& target = Target();
    if (PageIndex() != -1) {
        target.SetCurrentPageForUndo(PageIndex());
    }
    // Read after the change: with 2 pages left, index 2 becomes 1.
    const int last = target.PageCountForUndo() - 1;
    if (target.CurrentPageForUndo() > last) {
        target.SetCurrentPageForUndo(last < 0 ? 0 : last);
    }
    target.UpdateViewsForUndo(kHintPageAction, HintValue());
}
