/*
 * Checks the table that CommandStates derives from a CommandInput: for each command id whether it
 * is enabled, whether it is checked and what text it shows. The function takes the whole state as
 * plain values, so the tests fill in an input, change single fields and compare the result, with
 * no document or window involved. Ids without a rule are absent from the table.
 */
#include <gtest/gtest.h>

#include <map>

#include "app/document/CommandIds.h"
#include "app/document/CommandStates.h"

namespace {

using namespace command;

// An idle document in the middle of its pages, so that moving both ways is possible. currentPage
// counts from zero: 2 of 7 is shown as "3/7".
CommandInput ThirdOfSeven()
{
    CommandInput input;
    input.currentPage = 2;
    input.pageCount = 7;
    input.hasTextLines = true;
    input.canUndo = true;
    input.undoLabel = QString::fromUtf8("변환 영역 추가");
    input.conversionSettingsText = QStringLiteral("text");
    return input;
}

TEST(CommandStatesTest, IdleDocumentFollowsItsState)
{
    CommandInput input = ThirdOfSeven();
    // The tool numbers select the checked item of each pair: correction tool 1 checks kEditText
    // and area tool 1 checks kRemoveAreaTool.
    input.correctionTool = 1;
    input.areaTool = 1;
    const auto states = CommandStates(input);

    for (const int id : {kNew, kOpen, kSave, kSaveAs, kPrint, kRotate, kInsertPage, kMailExport, kFirstPage,
                         kPreviousPage, kNextPage, kLastPage, kRemovePage, kEditText, kTextSelector, kSelectAll,
                         kInvertSelection, kUndo, kFitPage}) {
        EXPECT_TRUE(states.at(id).enabled) << id;
    }
    // These depend on shape groups, a selection, something to redo and a running job, and the
    // input has none of them.
    for (const int id : {kAlternativeShape, kCopy, kRedo, kCancelConversion}) {
        EXPECT_FALSE(states.at(id).enabled) << id;
    }
    EXPECT_TRUE(states.at(kRemoveAreaTool).checked);
    EXPECT_FALSE(states.at(kAddAreaTool).checked);
    EXPECT_TRUE(states.at(kEditText).checked);
    EXPECT_FALSE(states.at(kTextSelector).checked);
    EXPECT_TRUE(states.at(kFitPage).checked);
    EXPECT_EQ(states.at(kUndo).text, QString::fromUtf8("변환 영역 추가 취소(&U)\tCtrl+Z"));
    // With an empty redo label the blank that separates it from the command name stays in front.
    EXPECT_EQ(states.at(kRedo).text, QString::fromUtf8(" 다시 실행(&R)\tCtrl+Y"));
    EXPECT_EQ(states.at(kPagePane).text, QString::fromUtf8("3/7 페이지"));
    EXPECT_EQ(states.at(kSettingsPane).text, QStringLiteral("text"));
    // No rule: never in the table, so the frame leaves them enabled.
    for (const int id : {kEnlarge, kReduce, kStartOrCancel}) {
        EXPECT_EQ(states.count(id), 0u) << id;
    }
}

TEST(CommandStatesTest, AJobDisablesEverythingButFitPageAndCancel)
{
    // Undo, redo, a selection and shape groups are all present, so the commands below can be off
    // for no other reason than the running job.
    CommandInput input = ThirdOfSeven();
    input.converting = true;
    input.canRedo = true;
    input.selectionEmpty = false;
    input.hasShapeGroups = true;
    input.fitPage = false;
    const auto states = CommandStates(input);

    for (const auto& [id, state] : states) {
        // The two panes show text and stay enabled as well. With fitPage false, kFitPage can still
        // be used but isn't checked.
        if (id == kFitPage || id == kCancelConversion || id == kPagePane || id == kSettingsPane) {
            EXPECT_TRUE(state.enabled) << id;
        } else {
            EXPECT_FALSE(state.enabled) << id;
        }
    }
    EXPECT_FALSE(states.at(kFitPage).checked);
    // The label stays, only the item is off.
    EXPECT_EQ(states.at(kUndo).text, QString::fromUtf8("변환 영역 추가 취소(&U)\tCtrl+Z"));
}

TEST(CommandStatesTest, PageEndsAndSinglePage)
{
    CommandInput input;
    input.pageCount = 1;
    auto states = CommandStates(input);
    // With one page there is nowhere to go, and the last remaining page can't be removed.
    for (const int id : {kFirstPage, kPreviousPage, kNextPage, kLastPage, kRemovePage}) {
        EXPECT_FALSE(states.at(id).enabled) << id;
    }
    input.pageCount = 2;
    // Index 1 of 2 is the last page, so moving back and removing work while moving on does not.
    input.currentPage = 1;
    states = CommandStates(input);
    EXPECT_TRUE(states.at(kFirstPage).enabled);
    EXPECT_FALSE(states.at(kNextPage).enabled);
    EXPECT_TRUE(states.at(kRemovePage).enabled);
}

TEST(CommandStatesTest, InvertSelectionNeedsTheCorrectionViewBelow)
{
    CommandInput input;
    input.hasTextLines = true;
    input.lowerPaneShowsCorrection = false;
    // The text lines alone are enough for kSelectAll, but inverting also needs the correction view
    // in the lower pane.
    EXPECT_FALSE(CommandStates(input).at(kInvertSelection).enabled);
    EXPECT_TRUE(CommandStates(input).at(kSelectAll).enabled);
}

}  // namespace
