/*
 * Checks the undo history and the base action apart from the document, with a target and actions
 * that write what happens to them into a log. The history decides which action runs and when it is
 * deleted; the action then runs its own step, sets the target's current page and sends one view
 * update. Actions log their own deletion to the target, so a target must outlive the history that
 * holds them and is declared before it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/document/UndoHistory.h"
#include "app/document/UndoableAction.h"
#include "app/document/ViewHints.h"

namespace {

struct RecordingTarget final : UndoTarget {
    int PageCountForUndo() const override { return pageCount; }
    int CurrentPageForUndo() const override { return currentPage; }
    void SetCurrentPageForUndo(int page) override { currentPage = page; }
    void UpdateViewsForUndo(int hint, int value) override { updates.emplace_back(hint, value); }

    // Five pages, so the last valid index is 4.
    int pageCount = 5;
    int currentPage = 1;
    std::vector<std::pair<int, int>> updates;
    std::vector<std::string> log;
};

class NamedAction final : public UndoableAction {
public:
    // A page or kind of -1 means the action belongs to none.
    NamedAction(RecordingTarget& target, std::string name, int page = -1, int kind = -1, int label = 59396)
        : UndoableAction(target), target_(target), name_(std::move(name)), page_(page), kind_(kind), label_(label)
    {
    }
    // Logging the deletion makes the order in which the history frees its actions visible.
    ~NamedAction() override { target_.log.push_back("delete " + name_); }
    void DoUndo() override { target_.log.push_back("undo " + name_); }
    void DoRedo() override { target_.log.push_back("redo " + name_); }
    int PageIndex() const override { return page_; }
    int UpdateKind() const override { return kind_; }
    int LabelStringId() const override { return label_; }

private:
    // Kept next to the base's target because the log exists only on RecordingTarget.
    RecordingTarget& target_;
    std::string name_;
    int page_;
    int kind_;
    int label_;
};

TEST(UndoHistoryTest, PushAfterTwoUndosDeletesTheRedoTailLastFirst)
{
    RecordingTarget target;
    UndoHistory history;
    history.Push(std::make_unique<NamedAction>(target, "A", -1, -1, 59396));
    history.Push(std::make_unique<NamedAction>(target, "B", -1, -1, 59397));
    history.Push(std::make_unique<NamedAction>(target, "C", -1, -1, 32976));
    // After two undos only A is done. UndoLabel therefore comes from A and RedoLabel from B, the
    // next one to redo, not from C.
    history.Undo();
    history.Undo();
    EXPECT_EQ(history.UndoLabel(), u"페이지 제거");
    EXPECT_EQ(history.RedoLabel(), u"새 페이지 삽입");

    target.log.clear();
    history.Push(std::make_unique<NamedAction>(target, "D", -1, -1, 32978));

    // The undone actions are freed from the newest back, C before B, as later actions may build on
    // earlier ones.
    EXPECT_EQ(target.log, (std::vector<std::string>{"delete C", "delete B"}));
    EXPECT_FALSE(history.CanRedo());
    EXPECT_EQ(history.RedoLabel(), u"");
    EXPECT_EQ(history.UndoLabel(), u"변환 영역 추가");
    // A and D remain.
    EXPECT_EQ(history.Size(), 2u);
}

TEST(UndoHistoryTest, UndoAndRedoAtTheEndsDoNothing)
{
    RecordingTarget target;
    UndoHistory history;
    history.Undo();
    history.Redo();
    EXPECT_EQ(history.UndoLabel(), u"");
    history.Push(std::make_unique<NamedAction>(target, "A"));
    history.Redo();
    history.Undo();
    history.Undo();
    // The first redo finds nothing undone and the second undo finds nothing done, so neither logs
    // anything. Push itself runs no DoRedo, or a redo entry would stand here.
    EXPECT_EQ(target.log, (std::vector<std::string>{"undo A"}));
    EXPECT_EQ(history.DoneCount(), 0u);
}

TEST(UndoHistoryTest, ClearAndDestructionDeleteTheLastFirst)
{
    RecordingTarget target;
    {
        UndoHistory history;
        history.Push(std::make_unique<NamedAction>(target, "A"));
        history.Push(std::make_unique<NamedAction>(target, "B"));
        history.Clear();
        EXPECT_EQ(target.log, (std::vector<std::string>{"delete B", "delete A"}));
        history.Push(std::make_unique<NamedAction>(target, "C"));
        history.Push(std::make_unique<NamedAction>(target, "D"));
        // D is now undone and C still done, so the destructor is checked on both sides of the
        // history at once.
        history.Undo();
        target.log.clear();
    }
    // Read after the inner block has destroyed the history, while target is still alive.
    EXPECT_EQ(target.log, (std::vector<std::string>{"delete D", "delete C"}));
}

struct HintCase {
    int page;
    int kind;
    int expectedValue;
    int expectedCurrent;  // the target starts on page 1
};

class ActionHintTest : public ::testing::TestWithParam<HintCase> {};

TEST_P(ActionHintTest, UndoAndRedoGoToThePageAndSendThePageActionHint)
{
    const HintCase c = GetParam();
    for (const bool undo : {true, false}) {
        // A fresh target for each direction, so the redo also starts from page 1 and sees only its
        // own update.
        RecordingTarget target;
        NamedAction action(target, "A", c.page, c.kind);
        undo ? action.Undo() : action.Redo();
        // Undo and Redo call the DoUndo and DoRedo hooks, then add the page change and the hint.
        EXPECT_EQ(target.log.front(), undo ? "undo A" : "redo A");
        ASSERT_EQ(target.updates.size(), 1u);
        EXPECT_EQ(target.updates[0], std::make_pair(kHintPageAction, c.expectedValue));
        EXPECT_EQ(target.currentPage, c.expectedCurrent);
    }
}

// The value is 4 * (page + 1) + (kind + 1): page 3 with kind 2 gives 16 + 3 = 19. With page -1 the
// current page stays at 1. For page 5 the value keeps the 5, giving 24, while the current page is
// held to 4.
INSTANTIATE_TEST_SUITE_P(Cases, ActionHintTest,
                         ::testing::Values(HintCase{3, 2, 19, 3}, HintCase{-1, -1, 0, 1}, HintCase{0, 1, 6, 0},
                                           HintCase{4, -1, 20, 4},
                                           // one past the last page (a removed last page): the last page
                                           HintCase{5, -1, 24, 4}));

}  // namespace
