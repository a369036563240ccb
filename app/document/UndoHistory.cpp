/*
 * Moves a done count through a list of actions, which separates undo from redo, and tracks the
 * save point as such a count.
 */
#include "app/document/UndoHistory.h"

#include <utility>

#include "app/document/UndoableAction.h"

UndoHistory::UndoHistory() = default;

UndoHistory::~UndoHistory()
{
    DeleteFrom(0);
}

void UndoHistory::DeleteFrom(std::size_t first)
{
    while (actions_.size() > first) {
        actions_.pop_back();
    }
}

void UndoHistory::Push(std::unique_ptr<UndoableAction> action)
{
    if (!action) {
        return;
    }
    // Saved at 3 and undone to 1, a push deletes the tail, so count 3 would later mean different
    // content. A position equal to the done count survives.
    if (savedPosition_ && *savedPosition_ > doneCount_) {
        savedPosition_.reset();
    }
    DeleteFrom(doneCount_);
    actions_.push_back(std::move(action));
    ++doneCount_;
}

void UndoHistory::Undo()
{
    if (!CanUndo()) {
        return;
    }
    // The count drops first because the last done action sits at count minus one.
    --doneCount_;
    actions_[doneCount_]->Undo();
}

void UndoHistory::Redo()
{
    if (!CanRedo()) {
        return;
    }
    actions_[doneCount_]->Redo();
    ++doneCount_;
}

std::u16string UndoHistory::UndoLabel() const
{
    return CanUndo() ? actions_[doneCount_ - 1]->Label() : std::u16string();
}

std::u16string UndoHistory::RedoLabel() const
{
    return CanRedo() ? actions_[doneCount_]->Label() : std::u16string();
}

void UndoHistory::Clear()
{
    DeleteFrom(0);
    doneCount_ = 0;
    savedPosition_ = 0;
}
