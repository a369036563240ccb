/*
 * Covers the way of a document to and from disk: opening, saving, saving under another name, and
 * the question about unsaved changes. The tests drive the document of DocumentTest and script the
 * file dialogs and messages in `prompts`, whose log `asked` proves which questions came and in
 * which order. A failed operation must leave both the open document and the existing files as they
 * were. Files are written below the test's own Root().
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <string>

#include <QFileInfo>

#include "DocumentFixture.h"
#include "support/NameWithoutRoomForATemporary.h"
#include "app/document/DocumentFileNames.h"
#include "ink/formats/InkFileReaders.h"

namespace {

// Adds ready-made files and a comparable picture of the open document to the general document
// fixture.
class DocumentFilesTest : public DocumentTest {
protected:
    // A copy of a sample below the test's own folder, so saving beside it
    // writes nothing into the shared samples.
    std::filesystem::path CopyOfSample(const std::filesystem::path& sample, const std::string& name)
    {
        const std::filesystem::path copy = Root() / "notes" / name;
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy_file(sample, copy, std::filesystem::copy_options::overwrite_existing);
        return copy;
    }

    // A document of two pages with an area, saved as a native file.
    std::filesystem::path SavedNote(const std::string& name = "note.tavlo")
    {
        // The area is added after the insertion, so it lies on the new second page, where the
        // snapshot below counts it. After the save the document stays open under the new path.
        doc->OnInsertPage();
        EXPECT_TRUE(doc->AddArea(IntRect(0, 0, 100, 100), AreaSettings(1, 0, 2)));
        const std::filesystem::path path = Root() / name;
        EXPECT_TRUE(doc->DoSave(Text(path), true));
        return path;
    }

    // What the open document holds, to see that a failed open kept it.
    struct Snapshot {
        // The defaulted comparison takes in every field, so one EXPECT_EQ covers them all and a
        // field added here is compared without further work.
        int pages;
        QString path;
        std::size_t history;
        bool modified;
        std::string richText;
        std::size_t areas;
        friend bool operator==(const Snapshot&, const Snapshot&) = default;
    };
    Snapshot Take() const
    {
        // Page(1) may be null, since a document can have a single page; the area count is 0 then.
        return {doc->GetPageCount(), doc->Path(), doc->History().Size(), doc->IsModified(), editor.text.Bytes(),
                doc->Pages().Page(1) ? doc->Pages().Page(1)->areas.Count() : 0};
    }
};

// Two rules with different strictness: recognising a native file depends on case, adding the
// extension doesn't. "b.TAVLO" is not native, yet "y.TAVLO" gets no second extension.
// SaveNameFromTitle replaces a foreign extension, so "0000.unp" becomes "0000.tavlo" and not
// "0000.unp.tavlo".
TEST(DocumentFileNamesTest, NativePathsAndTheExtensionRule)
{
    EXPECT_TRUE(IsNativeDocumentPath("/a/b.tavlo"));
    EXPECT_FALSE(IsNativeDocumentPath("/a/b.TAVLO"));
    EXPECT_FALSE(IsNativeDocumentPath("tavlo"));
    EXPECT_EQ(WithNativeExtension("y.TAVLO"), "y.TAVLO");
    EXPECT_EQ(WithNativeExtension("y.txt"), "y.txt.tavlo");
    EXPECT_EQ(WithNativeExtension("y"), "y.tavlo");
    EXPECT_EQ(WithNativeExtension(".tavl"), ".tavl.tavlo");
    EXPECT_EQ(SaveNameFromTitle("0000.unp"), "0000.tavlo");
    EXPECT_EQ(SaveNameFromTitle(QString::fromUtf8("제목 없음")), QString::fromUtf8("제목 없음.tavlo"));
}

TEST_F(DocumentFilesTest, OpeningAPenFileResetsTheDocument)
{
    // Changes everything the load has to reset: a second page, a history to undo, and both tools.
    // Without this the checks below could pass on a fresh document.
    doc->InsertPageAfterCurrent();
    doc->OnAddAreaTool();
    doc->OnRemoveAreaTool();
    doc->SetCorrectionTool(2);
    // Drops the hints caused by the preparation.
    hints.clear();
    ASSERT_TRUE(doc->ReadDocument(Text(UnipenSample()), false));
    EXPECT_EQ(doc->GetPageCount(), 1);
    EXPECT_FALSE(doc->GetCurrentPage().strokes.strokes.empty());
    EXPECT_FALSE(doc->History().CanUndo());
    EXPECT_EQ(doc->CorrectionTool(), 1);
    EXPECT_EQ(doc->AreaTool(), 0);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
    EXPECT_EQ(doc->Title(), "0000.unp");
    EXPECT_EQ(hints.back(), std::make_pair(0, 0));
    EXPECT_EQ(recent.Entries().front(), QFileInfo(Text(UnipenSample())).absoluteFilePath());
}

TEST_F(DocumentFilesTest, ALoadPreparesTheConversionDialogs)
{
    struct RecordingDialogs final : ConversionDialogsSetup {
        // Stores the arguments of each call, so that the values and the number of calls can be
        // checked together.
        void PrepareForLoadedDocument(int currentPage, int pageCount, int languageIndex) override
        {
            calls.push_back({currentPage, pageCount, languageIndex});
        }
        std::vector<std::vector<int>> calls;
    } dialogs;
    doc->SetConversionDialogs(&dialogs);
    SavedNote();  // two pages
    doc->OnFirstPage();  // the load makes the first page current again
    doc->OnNextPage();
    ASSERT_TRUE(doc->ReadDocument(Text(Root() / "note.tavlo"), false));
    EXPECT_EQ(dialogs.calls, (std::vector<std::vector<int>>{{0, 2, PageCollection::kNoLanguage}}));
    // The failed open shows its message and must not prepare the dialogs a second time.
    prompts.AnswerMessage(UserPrompts::Answer::Ok);
    EXPECT_FALSE(doc->ReadDocument(Text(Root() / "missing.tavlo"), false));
    EXPECT_EQ(dialogs.calls.size(), 1u);
    // `dialogs` is a local of this test while the document belongs to the fixture and lives on, so
    // the pointer has to be taken back.
    doc->SetConversionDialogs(nullptr);
}

TEST_F(DocumentFilesTest, OpeningADeviceFile)
{
    const std::filesystem::path sample = Samples() / "devices" / "dhw" / "PAGE_001.DHW";
    const auto& extensions = ImportableInkFileExtensions();
    // Skips instead of failing where no reader for this format is registered.
    if (std::find(extensions.begin(), extensions.end(), "dhw") == extensions.end()) {
        GTEST_SKIP() << "no reader for .dhw files is registered in this tree yet";
    }
    ASSERT_TRUE(doc->ReadDocument(Text(sample), false));
    EXPECT_FALSE(doc->GetCurrentPage().strokes.strokes.empty());
}

TEST_F(DocumentFilesTest, SavingAPenFileProposesItsStemAndWritesANativeFile)
{
    const std::filesystem::path pen = CopyOfSample(UnipenSample(), "0000.unp");
    ASSERT_TRUE(doc->ReadDocument(Text(pen), false));
    doc->InsertPageAfterCurrent();
    const QString stem = Text(Root() / "notes" / "0000");
    // The answer has no extension, so the document has to add ".tavlo" itself.
    prompts.AnswerSaveFile(stem);

    ASSERT_TRUE(doc->OnSave());
    // No second question: the final name is not in use yet.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].initial, stem);
    EXPECT_EQ(prompts.asked[0].defaultSuffix, "tavlo");
    EXPECT_EQ(prompts.asked[0].text, QString::fromUtf8("다른 이름으로 저장"));
    EXPECT_EQ(doc->Path(), stem + ".tavlo");
    EXPECT_TRUE(std::filesystem::exists(Root() / "notes" / "0000.tavlo"));
    EXPECT_FALSE(doc->IsModified());

    // The native path now saves in place, without a dialog.
    doc->InsertPageAfterCurrent();
    EXPECT_TRUE(doc->OnSave());
    EXPECT_EQ(prompts.asked.size(), 1u);
}

TEST_F(DocumentFilesTest, AnUpperCaseExtensionIsNotNativeForTheSaveCommand)
{
    // The file is in the native format, but its name fails the case-sensitive check, so OnSave
    // goes through the save-as dialog and proposes the name without its extension.
    const std::filesystem::path note = SavedNote("NOTE.TAVLO");
    ASSERT_EQ(doc->Path(), Text(note));  // the typed name keeps its own extension
    doc->InsertPageAfterCurrent();
    // The existing file is chosen again. No question about replacing it is scripted, since the
    // typed name is already the final one and nothing was appended.
    prompts.AnswerSaveFile(Text(Root() / "NOTE.TAVLO"));
    ASSERT_TRUE(doc->OnSave());
    EXPECT_EQ(prompts.asked.at(0).initial, Text(Root() / "NOTE"));
    EXPECT_EQ(doc->Path(), Text(note));
}

// What is typed in the save dialog and the file name that must result.
struct SaveNameCase {
    const char* typed;
    const char* written;
};

// Combines the document fixture with the parameter, so every case starts with a new untitled
// document.
class SaveAsNameTest : public DocumentFilesTest, public ::testing::WithParamInterface<SaveNameCase> {};

TEST_P(SaveAsNameTest, TheExtensionIsAddedOnlyWhenMissing)
{
    prompts.AnswerSaveFile(Text(Root() / GetParam().typed));
    ASSERT_TRUE(doc->OnSaveAs());
    EXPECT_EQ(doc->Path(), Text(Root() / GetParam().written));
    EXPECT_TRUE(std::filesystem::exists(Root() / GetParam().written));
    // A document without a path proposes its title with the extension added.
    EXPECT_EQ(prompts.asked.at(0).initial, QString::fromUtf8("제목 없음.tavlo"));
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveAsNameTest,
                         ::testing::Values(SaveNameCase{"y.TAVLO", "y.TAVLO"}, SaveNameCase{"y.txt", "y.txt.tavlo"},
                                           SaveNameCase{"y.tavlo", "y.tavlo"}));

TEST_F(DocumentFilesTest, AnExistingFinalNameAsksBeforeItIsReplaced)
{
    WriteBytes(Root() / "y.txt.tavlo", "keep");
    // No comes first because it has to leave the file in place for the second round to ask again.
    // The question is needed as the user typed "y.txt" and the file in danger is "y.txt.tavlo", a
    // name that was never typed.
    for (const auto answer : {UserPrompts::Answer::No, UserPrompts::Answer::Yes}) {
        prompts.AnswerSaveFile(Text(Root() / "y.txt"));
        prompts.AnswerMessage(answer);
        EXPECT_EQ(doc->OnSaveAs(), answer == UserPrompts::Answer::Yes);
    }
    EXPECT_NE(ReadBytes(Root() / "y.txt.tavlo"), "keep");
    EXPECT_EQ(prompts.asked.at(1).buttons, UserPrompts::Buttons::YesNo);
    EXPECT_TRUE(prompts.asked.at(1).text.contains(Text(Root() / "y.txt.tavlo")));
}

TEST_F(DocumentFilesTest, AFailingSaveLeavesTheOldFileAndTheFlag)
{
    // The open document's own file, beside which no temporary can be made, as
    // in a read-only folder.
    const std::filesystem::path note = Root() / NameWithoutRoomForATemporary(".tavlo");
    // The copy is opened afterwards, so the save that fails is one over the document's own file.
    std::filesystem::copy_file(SavedNote(), note);
    const std::string before = ReadBytes(note);
    ASSERT_TRUE(doc->ReadDocument(Text(note), false));
    ASSERT_EQ(doc->Path(), Text(note));
    ASSERT_FALSE(doc->IsModified());
    doc->InsertPageAfterCurrent();
    prompts.AnswerMessage(UserPrompts::Answer::Ok);
    EXPECT_FALSE(doc->DoSave(Text(note), true));

    EXPECT_EQ(prompts.asked.at(0).text, QString::fromUtf8("문서 저장 실패."));
    // The old bytes survive because the new content would first go to a temporary file, and that
    // is the step that fails here. The document stays modified under the same path, so the save
    // can be tried again.
    EXPECT_EQ(ReadBytes(note), before);
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(doc->Path(), Text(note));
}

// Works whatever the rights: a file cannot replace a folder that holds files.
TEST_F(DocumentFilesTest, AFailingSaveOverAFolderKeepsItAndShowsTheError)
{
    // Creates a folder with the name of the document and a file in it.
    WriteBytes(Root() / "taken.tavlo" / "inside", "keep");
    doc->InsertPageAfterCurrent();
    prompts.AnswerSaveFile(Text(Root() / "taken.tavlo"));
    prompts.AnswerMessage(UserPrompts::Answer::Ok);
    EXPECT_FALSE(doc->OnSaveAs());
    EXPECT_EQ(prompts.asked.at(1).text, QString::fromUtf8("문서 저장 실패."));
    EXPECT_EQ(ReadBytes(Root() / "taken.tavlo" / "inside"), "keep");
    EXPECT_TRUE(doc->IsModified());
    EXPECT_TRUE(doc->Path().isEmpty());
    // Counts the direct entries of the root: the folder made above and those the fixture sets up.
    // The number has to follow if the fixture creates more or fewer.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(Root()), {}), 6);  // no temporary left
}

TEST_F(DocumentFilesTest, FailedOpensLeaveTheOpenDocumentUntouched)
{
    SavedNote();
    // Gives the open document unsaved changes and its own text, so that a load that fails halfway
    // would be seen in the page count, the flag or the text.
    doc->InsertPageAfterCurrent();
    editor.text.SetBytes("{\\rtf1 kept}");
    const Snapshot before = Take();

    WriteBytes(Root() / "bad.tavlo", "this is no document\n");
    WriteBytes(Root() / "empty.tavlo", "");
    WriteBytes(Root() / "note.xyz", "1 2 3\n");
    // Four ways to fail: content that can't be parsed, an empty file, an extension without a
    // reader and a file that doesn't exist. All show the same message, and the snapshot is
    // compared after each one.
    for (const char* name : {"bad.tavlo", "empty.tavlo", "note.xyz", "missing.unp"}) {
        prompts.AnswerMessage(UserPrompts::Answer::Ok);
        EXPECT_FALSE(doc->ReadDocument(Text(Root() / name), false)) << name;
        EXPECT_EQ(prompts.asked.back().text, QString::fromUtf8("문서 열기 실패.")) << name;
        EXPECT_EQ(Take(), before) << name;
    }
}

// SaveModified returns whether the caller may go on. Cancel stops it. No lets it go on with the
// document still marked as modified. Yes depends on the save that follows: false if the save
// dialog is cancelled, true once the file is written.
TEST_F(DocumentFilesTest, SaveModifiedAnswers)
{
    EXPECT_TRUE(doc->SaveModified());  // unmodified: no question
    doc->InsertPageAfterCurrent();

    prompts.AnswerMessage(UserPrompts::Answer::Cancel);
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(prompts.asked.at(0).text, QString::fromUtf8("변경 내용을 제목 없음에 저장할까요?"));
    EXPECT_EQ(prompts.asked.at(0).buttons, UserPrompts::Buttons::YesNoCancel);

    prompts.AnswerMessage(UserPrompts::Answer::No);
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_TRUE(doc->IsModified());

    prompts.AnswerMessage(UserPrompts::Answer::Yes);
    prompts.AnswerSaveFile(QString());  // the save-as dialog cancelled
    EXPECT_FALSE(doc->SaveModified());

    prompts.AnswerMessage(UserPrompts::Answer::Yes);
    prompts.AnswerSaveFile(Text(Root() / "kept"));
    EXPECT_TRUE(doc->SaveModified());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(std::filesystem::exists(Root() / "kept.tavlo"));
}

TEST_F(DocumentFilesTest, ClosingAModifiedPenDocumentAsksWithTheTitleAndSavesAs)
{
    const std::filesystem::path pen = CopyOfSample(UnipenSample(), "0000.unp");
    ASSERT_TRUE(doc->ReadDocument(Text(pen), false));
    // Marks the document as modified, so that SaveModified has a reason to ask.
    doc->InsertPageAfterCurrent();
    prompts.AnswerMessage(UserPrompts::Answer::Cancel);
    EXPECT_FALSE(doc->SaveModified());
    EXPECT_EQ(prompts.asked.at(0).text, QString::fromUtf8("변경 내용을 0000.unp에 저장할까요?"));
    EXPECT_EQ(doc->Path(), Text(pen));  // cancelling keeps where the note came from

    prompts.AnswerMessage(UserPrompts::Answer::Yes);
    prompts.AnswerSaveFile(Text(Root() / "notes" / "0000"));
    EXPECT_TRUE(doc->SaveModified());
    // Index 0 is the cancelled question and 1 the one answered Yes. The document came from a pen
    // file, so Yes leads to the save dialog instead of overwriting that file.
    EXPECT_EQ(prompts.asked.at(2).kind, ScriptedPrompts::Kind::SaveFile);
    EXPECT_TRUE(std::filesystem::exists(Root() / "notes" / "0000.tavlo"));
}

TEST_F(DocumentFilesTest, ARowOfGoodBadGoodKeepsTheGoodOnesAndAsksOnce)
{
    doc->InsertPageAfterCurrent();  // modified: the row asks once
    WriteBytes(Root() / "bad.tavlo", "garbage");
    prompts.AnswerMessage(UserPrompts::Answer::No);
    prompts.AnswerMessage(UserPrompts::Answer::Ok);  // the failed open
    // The bad file in the middle is reported and skipped. The second good file adds its page to
    // the first instead of replacing it, which gives two pages under the title of the file opened
    // last.
    const int opened = doc->OpenDocuments({Text(UnipenSample("0000.unp")), Text(Root() / "bad.tavlo"),
                                           Text(UnipenSample("0002.unp"))});
    EXPECT_EQ(opened, 2);
    EXPECT_EQ(doc->GetPageCount(), 2);
    EXPECT_EQ(doc->Title(), "0002.unp");
    // The combined pages exist in no file yet, so the document counts as modified although it has
    // just been opened.
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(prompts.asked.size(), 2u);

    // Closing now asks, so the combined note is not dropped silently.
    prompts.AnswerMessage(UserPrompts::Answer::Cancel);
    EXPECT_FALSE(doc->SaveModified());
}

TEST_F(DocumentFilesTest, SaveReloadSaveGivesIdenticalBytes)
{
    editor.text.SetBytes("{\\rtf1 hello}");
    const std::filesystem::path first = SavedNote("first.tavlo");
    // Empties the document between save and load, so that the text and the pages checked next can
    // only come from the file.
    ASSERT_TRUE(doc->OnNewDocument());
    EXPECT_EQ(editor.text.Bytes(), "");
    ASSERT_TRUE(doc->ReadDocument(Text(first), false));
    EXPECT_EQ(doc->GetPageCount(), 2);
    EXPECT_EQ(editor.text.Bytes(), "{\\rtf1 hello}");
    const std::filesystem::path second = Root() / "second.tavlo";
    ASSERT_TRUE(doc->DoSave(Text(second), true));
    // Equal bytes mean that loading lost nothing and that writing adds nothing that differs from
    // one save to the next.
    EXPECT_EQ(ReadBytes(first), ReadBytes(second));
}

TEST_F(DocumentFilesTest, ReadingWritingAndClosingStopTheJobFirst)
{
    // Pretends that a conversion is running. Each of the three operations must then stop it
    // exactly once, so the counter goes up by one at every step.
    job.converting = true;
    ASSERT_TRUE(doc->ReadDocument(Text(UnipenSample()), false));
    EXPECT_EQ(job.stops, 1);
    ASSERT_TRUE(doc->DoSave(Text(Root() / "n.tavlo"), true));
    EXPECT_EQ(job.stops, 2);
    doc->OnCloseDocument();
    EXPECT_EQ(job.stops, 3);
}

}  // namespace
