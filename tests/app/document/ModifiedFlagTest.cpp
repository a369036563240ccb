/*
 * Checks when the document counts as modified, by running lists of user steps and comparing
 * IsModified after each one. The steps of a list share one document, so each result depends on all
 * the steps before it. The cases cover the save point within the undo history, the editor's own
 * flag, and appended files, which change the document without an undo step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "DocumentFixture.h"

namespace {

// One step of the user, and whether the document counts as modified after it.
struct FlagStep {
    std::string what;
    // Must return void, since ASSERT_TRUE inside a step returns from the lambda. A failed
    // assertion therefore ends that step only, and Run goes on to the next.
    std::function<void(DocumentTest&, CQuilloraTavloDoc&)> act;
    bool modified;
};

class ModifiedFlagTest : public DocumentTest {
protected:
    void Run(const std::vector<FlagStep>& steps)
    {
        for (const FlagStep& step : steps) {
            step.act(*this, *doc);
            // EXPECT rather than ASSERT, so one wrong step still lets the later ones report; the
            // step's text tells which one failed.
            EXPECT_EQ(doc->IsModified(), step.modified) << step.what;
        }
    }

    QString SavedPath() const { return Text(Root() / "note.tavlo"); }
};

const auto kPush = [](DocumentTest&, CQuilloraTavloDoc& doc) { doc.InsertPageAfterCurrent(); };
const auto kUndo = [](DocumentTest&, CQuilloraTavloDoc& doc) { doc.OnUndo(); };
const auto kRedo = [](DocumentTest&, CQuilloraTavloDoc& doc) { doc.OnRedo(); };

TEST_F(ModifiedFlagTest, NewDocumentFollowsTheHistoryStart)
{
    // A new document is unmodified with nothing done, so undoing its only action makes it
    // unmodified again.
    Run({{"new", [](DocumentTest&, CQuilloraTavloDoc& doc) { doc.OnNewDocument(); }, false},
         {"push", kPush, true},
         {"undo to the start", kUndo, false},
         {"redo", kRedo, true}});
}

TEST_F(ModifiedFlagTest, FollowsTheSavePointNotTheHistoryStart)
{
    const QString path = SavedPath();
    // The save comes with one action done. Undo leaves zero and redo returns to one, so only the
    // redo matches the saved state; the second push makes two, and its undo gets back to one.
    Run({{"load",
          [&](DocumentTest&, CQuilloraTavloDoc& doc) {
              ASSERT_TRUE(doc.ReadDocument(Text(UnipenSample()), false));
          },
          false},
         {"push", kPush, true},
         {"save", [&](DocumentTest&, CQuilloraTavloDoc& doc) { ASSERT_TRUE(doc.DoSave(path, true)); }, false},
         {"undo past the save point", kUndo, true},
         {"redo back to it", kRedo, false},
         {"push again", kPush, true},
         {"undo to the save point", kUndo, false}});
}

TEST_F(ModifiedFlagTest, DroppingTheRedoTailLosesTheSavePoint)
{
    const QString path = SavedPath();
    // Saved with two actions done. The push after the undo also makes two, but the second is now a
    // different action, so comparing counts alone would wrongly report an unmodified document. The
    // saved state can no longer be reached, and every later undo and redo stays modified.
    Run({{"push", kPush, true},
         {"push", kPush, true},
         {"save", [&](DocumentTest&, CQuilloraTavloDoc& doc) { ASSERT_TRUE(doc.DoSave(path, true)); }, false},
         {"undo", kUndo, true},
         {"push after undo past the save point", kPush, true},
         {"undo", kUndo, true},
         {"undo", kUndo, true},
         {"redo", kRedo, true}});
}

TEST_F(ModifiedFlagTest, TheEditorsTextCountsAndIsClearedBySaveAndNew)
{
    std::vector<bool> signalled;
    QObject::connect(doc.get(), &CQuilloraTavloDoc::modifiedChanged,
                     [&signalled](bool modified) { signalled.push_back(modified); });
    const QString path = SavedPath();
    Run({{"editor edit",
          [](DocumentTest& test, CQuilloraTavloDoc& doc) {
              test.editor.modified = true;
              doc.EditorModificationChanged();
          },
          true},
         {"save", [&](DocumentTest&, CQuilloraTavloDoc& doc) { ASSERT_TRUE(doc.DoSave(path, true)); }, false},
         {"editor edit",
          [](DocumentTest& test, CQuilloraTavloDoc& doc) {
              test.editor.modified = true;
              doc.EditorModificationChanged();
          },
          true},
         {"new", [](DocumentTest&, CQuilloraTavloDoc& doc) { doc.OnNewDocument(); }, false}});
    // A new document also clears the editor's flag, otherwise the old text would still count as a
    // change.
    EXPECT_FALSE(editor.modified);
    // One signal for each of the four steps, as each of them flips the state.
    EXPECT_EQ(signalled, (std::vector<bool>{true, false, true, false}));
}

TEST_F(ModifiedFlagTest, AnAppendedDocumentIsModifiedUntilSaved)
{
    const QString path = SavedPath();
    Run({{"first file",
          [](DocumentTest&, CQuilloraTavloDoc& doc) {
              ASSERT_TRUE(doc.ReadDocument(Text(DocumentTest::UnipenSample("0000.unp")), false));
          },
          false},
         {"appended file",
          [](DocumentTest&, CQuilloraTavloDoc& doc) {
              // The second argument selects appending; with false, as above, the file replaces the
              // pages already there.
              ASSERT_TRUE(doc.ReadDocument(Text(DocumentTest::UnipenSample("0001.unp")), true));
          },
          true},
         {"save", [&](DocumentTest&, CQuilloraTavloDoc& doc) { ASSERT_TRUE(doc.DoSave(path, true)); }, false}});
    EXPECT_EQ(doc->GetPageCount(), 2);
    // Appending leaves nothing to undo, so the modified state seen above can't come from the
    // history.
    EXPECT_FALSE(doc->History().CanUndo());
}

}  // namespace
