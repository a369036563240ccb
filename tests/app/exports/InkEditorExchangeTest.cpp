/*
 * Runs the ink editor exchange with real shell scripts in the editor's place and checks what comes
 * back into the document. SetUp puts two strokes on the current page and keeps a copy of them. A
 * test hands RunEditor a script that edits, replaces, removes or ignores the exchanged file, then
 * looks at the page, the undo history and the files left in the private folder.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <unistd.h>

#include "app/exports/InkEditorExchange.h"
#include "app/platform/ProcessLauncher.h"
#include "exports/ExportFixture.h"

namespace {

class InkEditorTest : public ExportTest {
protected:
    void SetUp() override
    {
        ExportTest::SetUp();
        StrokeList strokes;
        strokes.strokes.push_back(content_fixtures::StrokeOf({{1234, 5678}, {1300, 5700}}));
        PenStyle pen;
        // Needs all eight digits to come back as the same float: 3.141593 would already be another
        // width.
        pen.width = 3.1415927f;
        strokes.strokes.push_back(content_fixtures::StrokeOf({{10, 20}, {30, 40}, {50, 60}}, pen));
        // Assigned straight to the page and not as an edit, so the history still counts 0 and the
        // tests count the exchange's edits alone.
        doc->GetCurrentPage().strokes = strokes;
        original = strokes;
    }

    // Runs the exchange with a shell script as the editor ("$1" is the file).
    void RunEditor(const std::string& script)
    {
        // Every call writes the script anew at the same path, so one test can run several editors
        // in turn.
        const std::filesystem::path editor = ProgramFolder() / "QuilloraEditor";
        WriteScript(editor, script);
        InkEditorExchange exchange(*doc, launcher, Text(editor));
        exchange.OnInkEditor();
    }

    std::vector<std::filesystem::path> ExchangeFilesLeft() const
    {
        // A folder that does not exist counts as nothing left; directory_iterator would throw on
        // it.
        std::vector<std::filesystem::path> left;
        if (std::filesystem::exists(PrivateFolder())) {
            for (const auto& entry : std::filesystem::directory_iterator(PrivateFolder())) {
                left.push_back(entry.path());
            }
        }
        return left;
    }

    // Hides the fixture's recording launcher, so the script really runs; the inherited commands
    // still hold the recording one.
    QtProcessLauncher launcher;
    StrokeList original;
};

TEST_F(InkEditorTest, OneMovedPointIsOneUndoableEdit)
{
    std::vector<std::pair<int, int>> hints;
    QObject::connect(doc.get(), &CQuilloraTavloDoc::viewsUpdate,
                     [&hints](int hint, int value) { hints.emplace_back(hint, value); });
    // sed -i renames a new file over the old one, so the change is found only by opening the path
    // again.
    RunEditor("sed -i 's/1234/1235/' \"$1\"");
    ASSERT_EQ(doc->History().DoneCount(), 1u);
    EXPECT_EQ(doc->History().UndoLabel(), u"잉크 편집기");
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{0, 0}}));
    EXPECT_EQ(doc->GetCurrentPage().strokes.strokes[0].Points()[0].x, 1235);
    EXPECT_TRUE(doc->IsModified());
    doc->OnUndo();
    EXPECT_EQ(doc->GetCurrentPage().strokes, original);
    EXPECT_TRUE(ExchangeFilesLeft().empty());
}

TEST_F(InkEditorTest, AnUntouchedFileIsNoEdit)
{
    RunEditor("exit 0");
    EXPECT_EQ(doc->History().DoneCount(), 0u);
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(doc->GetCurrentPage().strokes, original);
}

TEST_F(InkEditorTest, ACountOfZeroEmptiesThePageInOneEdit)
{
    // Page size, then the stroke count, with CRLF line ends: a count of 0 is a valid file, unlike
    // the ones refused below.
    RunEditor("printf '20000 30000\\r\\n0\\r\\n' > \"$1\"");
    EXPECT_EQ(doc->History().DoneCount(), 1u);
    EXPECT_TRUE(doc->GetCurrentPage().strokes.IsEmpty());
}

TEST_F(InkEditorTest, MalformedFilesAndAMissingEditorChangeNothing)
{
    // In turn: no numbers at all, a count of two billion with no strokes behind it, a count of 1
    // followed by a letter, and no file to read back.
    for (const std::string& script : {std::string("printf 'garbage' > \"$1\""),
                                     std::string("printf '1 1\\n2000000000\\n' > \"$1\""),
                                     std::string("printf '1 1\\n1\\nx' > \"$1\""), std::string("rm \"$1\"")}) {
        RunEditor(script);
        EXPECT_EQ(doc->History().DoneCount(), 0u) << script;
        EXPECT_EQ(doc->GetCurrentPage().strokes, original) << script;
        EXPECT_TRUE(ExchangeFilesLeft().empty()) << script;
    }
    InkEditorExchange missing(*doc, launcher, Text(ProgramFolder() / "no-such-editor"));
    missing.OnInkEditor();
    EXPECT_EQ(doc->History().DoneCount(), 0u);
    EXPECT_TRUE(ExchangeFilesLeft().empty());
}

TEST_F(InkEditorTest, TheFileHoldsThePageSizeAndTheStrokesAndItsNameIsReused)
{
    const std::filesystem::path log = Root() / "seen.txt";
    for (int i = 0; i < 2; ++i) {
        // echo ends the path with a bare LF, while head passes on the file's own CRLF; the
        // expected text below has both.
        RunEditor("echo \"$1\" >> '" + log.string() + "'; head -n 1 \"$1\" >> '" + log.string() + "'");
    }
    const std::filesystem::path file = PrivateFolder() / "qln-ink.fpd";
    const std::string size = std::to_string(doc->GetPageWidth()) + " " + std::to_string(doc->GetPageHeight());
    const std::string once = file.string() + "\n" + size + "\r\n";
    // The same path twice shows that the first round gave its name free again.
    EXPECT_EQ(ReadBytes(log), once + once);
}

TEST_F(InkEditorTest, ALinkAtTheSharedTemporaryFoldersOldNameIsNeverTouched)
{
    const std::filesystem::path planted = std::filesystem::temp_directory_path() / "qln-ink.fpd";
    // symlink_status looks at the name itself, so even a link to nothing counts as taken.
    if (std::filesystem::exists(std::filesystem::symlink_status(planted))) {
        GTEST_SKIP() << "the name is taken already";
    }
    const std::filesystem::path target = Root() / "victim.txt";
    WriteBytes(target, "precious");
    std::filesystem::create_symlink(target, planted);
    RunEditor("sed -i 's/1234/1235/' \"$1\"");
    EXPECT_EQ(ReadBytes(target), "precious");
    EXPECT_TRUE(std::filesystem::is_symlink(planted));
    // The link lies outside the test's own folders and must go by hand; the EXPECT checks above do
    // not stop the test before this line.
    std::filesystem::remove(planted);
    EXPECT_EQ(doc->History().DoneCount(), 1u);
}

} // namespace
