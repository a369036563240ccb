#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class UndoableAction;

// The undoable changes of the pages in order. Actions below the done count are
// done; those at and above it are undone and form the redo tail, which the next
// push deletes. There is no limit on the number of actions.
//
// The history also remembers where the document was last saved (or loaded, or
// made new), so the modified flag can follow the save point: the document is
// unmodified exactly while the done count equals that position. Dropping the
// redo tail that holds the position loses it for good.
class UndoHistory {
public:
    UndoHistory();
    ~UndoHistory();
    UndoHistory(const UndoHistory&) = delete;
    UndoHistory& operator=(const UndoHistory&) = delete;

    // Deletes the redo tail, the last first, then appends the action as done.
    // Performing it is the caller's (the document's PushAction).
    void Push(std::unique_ptr<UndoableAction> action);
    // Each does nothing when there is nothing to undo (redo).
    void Undo();
    void Redo();
    bool CanUndo() const { return doneCount_ > 0; }
    bool CanRedo() const { return doneCount_ < actions_.size(); }
    // Empty when there is nothing to undo (redo).
    std::u16string UndoLabel() const;
    std::u16string RedoLabel() const;
    // Deletes every action, the last first; the empty history is the save point.
    void Clear();

    void MarkSaved() { savedPosition_ = doneCount_; }
    void ForgetSavedPosition() { savedPosition_.reset(); }
    bool IsAtSavedPosition() const { return savedPosition_ == doneCount_; }

    std::size_t Size() const { return actions_.size(); }
    std::size_t DoneCount() const { return doneCount_; }

private:
    void DeleteFrom(std::size_t first);

    std::vector<std::unique_ptr<UndoableAction>> actions_;
    std::size_t doneCount_ = 0;
    std::optional<std::size_t> savedPosition_ = 0;
};
