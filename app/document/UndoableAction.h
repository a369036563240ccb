#pragma once

#include <string>

// One undoable change of the pages. The change is performed by DoRedo (also
// the first time, when the document pushes the action) and reverted by DoUndo;
// Undo and Redo add, once for all actions, the return to the action's page and
// the view update.
//
// The base knows the document only through this small interface, so the
// history and its tests need neither Qt nor a whole document.
class UndoTarget {
public:
    virtual ~UndoTarget() = default;
    virtual int PageCountForUndo() const = 0;
    virtual int CurrentPageForUndo() const = 0;
    virtual void SetCurrentPageForUndo(int page) = 0;
    // All views, with the hint and its value.
    virtual void UpdateViewsForUndo(int hint, int value) = 0;
};

class UndoableAction {
public:
    explicit UndoableAction(UndoTarget& target) : target_(&target) {}
    virtual ~UndoableAction() = default;
    UndoableAction(const UndoableAction&) = delete;
    UndoableAction& operator=(const UndoableAction&) = delete;

    // DoUndo (DoRedo); then the action's page, when it has one, becomes current,
    // kept within the pages (redoing the removal of the last page leaves its
    // index one past the end), and every view gets hint 2 with HintValue ().
    virtual void Undo();
    virtual void Redo();
    // The string-table text of LabelStringId.
    virtual std::u16string Label() const;
    virtual void DoUndo() = 0;
    virtual void DoRedo() = 0;
    // 0-based page of the action; -1 for none.
    virtual int PageIndex() const { return -1; }
    // 1 the page's areas changed, 2 its converted content, -1 anything else.
    virtual int UpdateKind() const { return -1; }
    virtual int LabelStringId() const = 0;

    // 4 x page + 5 + kind: 0 for an action without page and kind.
    int HintValue() const { return 4 * PageIndex() + 5 + UpdateKind(); }

protected:
    UndoTarget& Target() const { return *target_; }

private:
    void AfterChange();

    UndoTarget* target_;
};
