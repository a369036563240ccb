/*
 * Runs the export commands against services that record launches, mails and questions, and checks
 * the files they leave behind. A case puts lines into the page layer or hands over an editor, runs
 * a command, then follows the path given to the launcher or the mailer back to the written bytes.
 * Files for other programs go to the output folder, mail attachments to the private folder, and
 * both are numbered when a name is taken. Prompt answers and machine values have to be set before
 * the command that needs them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <QClipboard>
#include <QGuiApplication>

#include "app/editor/CEditorView.h"
#include "exports/ExportFixture.h"
#include "support/RecordingCanvas.h"

namespace {

using Kind = RecordingLauncher::Call::Kind;

TEST_F(ExportTest, WordExportsNumberTheFilesAndOpenEachOnce)
{
    SaveAs("S");
    AddLine(u"hello", 300);
    for (int i = 0; i < 3; ++i) {
        commands->OnExportWord();
    }
    // The first export takes the document's name as it is; since that file stays in the folder,
    // the next ones get 1 and 2 appended.
    const std::vector<std::string> names = {"S.rtf", "S1.rtf", "S2.rtf"};
    ASSERT_EQ(launcher.calls.size(), names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::filesystem::path file = OutputFolder() / names[i];
        EXPECT_EQ(launcher.calls[i].kind, Kind::Open);
        EXPECT_EQ(launcher.calls[i].arguments, QStringList{Text(file)});
        const std::string rtf = ReadBytes(file);
        // With position 0, rfind can match only at the very start, so a result of 0 means the file
        // begins with the RTF header.
        EXPECT_EQ(rtf.rfind("{\\rtf", 0), 0u) << names[i];
        EXPECT_NE(rtf.find("hello"), std::string::npos);
        // Written in text mode: no line feed without its carriage return.
        EXPECT_EQ(rtf.find("\n"), rtf.find("\r\n") == std::string::npos ? std::string::npos : rtf.find("\r\n") + 1);
    }
}

TEST_F(ExportTest, WordExportTellsTheViewsAboutEveryPage)
{
    doc->OnInsertPage();
    std::vector<std::pair<int, int>> hints;
    // Connected after the page is inserted, so hints caused by the insertion are not counted.
    QObject::connect(doc.get(), &CQuilloraTavloDoc::viewsUpdate,
                     [&hints](int hint, int value) { hints.emplace_back(hint, value); });
    commands->OnExportWord();
    // The comparison fixes number and order: a hint 2 followed by a hint 1, and with the added
    // page this happens twice.
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{2, 7}, {1, 0}, {2, 11}, {1, 0}}));
}

TEST_F(ExportTest, WithoutAProgramForRtfTheFileGoesAndTheSaveDialogWritesIt)
{
    SaveAs("S");
    AddLine(u"hello", 300);
    // The launcher still records the call but reports failure, which is what sends the export to
    // the save dialog.
    launcher.openSucceeds = false;
    const std::filesystem::path chosen = Root() / "kept.rtf";
    prompts.AnswerSaveFile(Text(chosen));
    commands->OnExportWord();
    // The file that could not be opened is removed from the output folder, so the user's chosen
    // copy is the one that remains.
    EXPECT_FALSE(std::filesystem::exists(OutputFolder() / "S.rtf"));
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].filter, QStringLiteral("서식 있는 파일(*.rtf)|*.rtf|모든 파일(*.*)|*.*||"));
    // The suggested name has no extension; the suffix is handed over separately.
    EXPECT_EQ(prompts.asked[0].initial, QStringLiteral("S"));
    EXPECT_EQ(prompts.asked[0].defaultSuffix, QStringLiteral("rtf"));
    EXPECT_NE(ReadBytes(chosen).find("hello"), std::string::npos);
    EXPECT_EQ(launcher.calls.size(), 1u);  // the failed open only
}

TEST_F(ExportTest, WordNinetySevenIsToldOnceAndGetsNoTables)
{
    ContentShapeGroup table = content_fixtures::GroupWith("table 0.9 3 0 100 200 2 0 50", {{0, 0}, {200, 50}});
    Layer().AddShapeGroup(table);
    const QString wordKey = QStringLiteral("SOFTWARE/Microsoft/Shared Tools/MSInfo/Categories/Applications/Word");
    // Another version: tables go out and nobody is asked.
    machine.Set(wordKey, QStringLiteral("Default"), MachineStore::Type::String, QStringLiteral("Microsoft Word 2000"));
    commands->OnExportWord();
    // No answer was queued for this first export, and the empty list shows that no question was
    // asked.
    EXPECT_TRUE(prompts.asked.empty());
    machine.Set(wordKey, QStringLiteral("Default"), MachineStore::Type::String, QStringLiteral("Microsoft Word 97"));
    prompts.AnswerMessage(UserPrompts::Answer::Ok);
    commands->OnExportWord();
    // The list covers both exports, so the one question belongs to the second.
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_TRUE(prompts.asked[0].text.startsWith(QStringLiteral("손으로 쓴 메모에서 표 구조가 감지되었습니다.\n")));
    ASSERT_EQ(launcher.calls.size(), 2u);
    // \trowd starts a table row in RTF. It tells whether the table went out as a table: it did in
    // the first file and not in the second.
    EXPECT_NE(ReadBytes(launcher.calls[0].arguments[0].toStdString()).find("\\trowd"), std::string::npos);
    EXPECT_EQ(ReadBytes(launcher.calls[1].arguments[0].toStdString()).find("\\trowd"), std::string::npos);
}

TEST_F(ExportTest, WithTheEditorShownItsRichTextIsExportedWithoutTheWordQuestion)
{
    CEditorView editor(prompts);
    editor.setPlainText(QStringLiteral("from the editor"));
    // The callback tells the commands whether the editor is shown. While it returns true, the
    // export takes the editor's text instead of the pages.
    commands->SetEditor(&editor, [] { return true; });
    machine.Set(QStringLiteral("SOFTWARE/Microsoft/Shared Tools/MSInfo/Categories/Applications/Word"),
                QStringLiteral("Default"), MachineStore::Type::String, QStringLiteral("Microsoft Word 97"));
    // Page text is present as well, so an export from the wrong source would be seen.
    AddLine(u"from the pages", 300);
    commands->OnExportWord();
    ASSERT_EQ(launcher.calls.size(), 1u);
    const std::string written = ReadBytes(launcher.calls[0].arguments[0].toStdString());
    EXPECT_NE(written.find("from the editor"), std::string::npos);
    EXPECT_EQ(written.find("from the pages"), std::string::npos);
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(ExportTest, TheEditorsTextExportsAsUtf8WithAMarkAndCrLf)
{
    CEditorView editor(prompts);
    editor.setPlainText(QStringLiteral("a\nb"));
    commands->SetEditor(&editor, [] { return true; });
    commands->OnExportText();
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].kind, Kind::Open);
    // The literal is split after the mark because the letter a is a hex digit and would otherwise
    // be read as part of the \xBF escape. The last line gets no line end.
    EXPECT_EQ(ReadBytes(launcher.calls[0].arguments[0].toStdString()), "\xEF\xBB\xBF" "a\r\nb");
}

TEST_F(ExportTest, ThePagesTextExportStartsWithTheMark)
{
    AddLine(u"한글", 300);
    commands->OnExportText();
    ASSERT_EQ(launcher.calls.size(), 1u);
    const std::string bytes = ReadBytes(launcher.calls[0].arguments[0].toStdString());
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF" "\xED\x95\x9C\xEA\xB8\x80", 0), 0u);
    // This also demands that a line end exists: without one, the left side would be npos and the
    // right side npos + 1, which is 0.
    EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
}

// Each export into a folder it cannot write tells the user and starts nothing.
TEST_F(ExportTest, AnOutputFolderThatCannotTakeFilesIsReportedAndNothingStarts)
{
    SaveAs("S");
    // Both converters are registered so that an export which carried on after the failed write
    // would leave a launcher call behind.
    machine.Set(QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/RtfCvTaro"), QStringLiteral("Run"),
                MachineStore::Type::String, QStringLiteral("/bin/true"));
    machine.Set(QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/TxtCvNeta"), QStringLiteral("RUN"),
                MachineStore::Type::String, QStringLiteral("/bin/true"));
    // A file where the folder should be: no file can be made in it, not even by
    // the superuser.
    std::filesystem::remove(OutputFolder());
    WriteBytes(OutputFolder(), "in the way");
    struct Case {
        void (ExportCommands::*command)();
        const char* name;
    };
    for (const Case& c : {Case{&ExportCommands::OnExportWord, "S.rtf"}, Case{&ExportCommands::OnExportIchitaro, "S.rtf"},
                          Case{&ExportCommands::OnExportText, "S.txt"}, Case{&ExportCommands::OnExportNetaNoTane, "S.txt"}}) {
        // Each command uses up one answer, so a new one is queued on every turn.
        prompts.AnswerMessage(UserPrompts::Answer::Ok);
        (commands.get()->*c.command)();
        ASSERT_FALSE(prompts.asked.empty());
        // Questions pile up over the loop and the last is the current one. The names stay without
        // a number, since no earlier command managed to create a file.
        EXPECT_EQ(prompts.asked.back().text,
                  QStringLiteral("파일을 열 수 없음 \"") + Text(OutputFolder() / c.name) + QStringLiteral("\"!"));
    }
    EXPECT_EQ(prompts.asked.size(), 4u);
    EXPECT_TRUE(launcher.calls.empty());
}

TEST_F(ExportTest, TheConvertersGetThePathAndIchitaroFallsBackToTheWordProcessor)
{
    SaveAs("S");
    const QString key = QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/");
    // The word processor is found in two steps: the application name leads to the class id {1},
    // and that id leads to the command line. The switch after the program path is dropped, as the
    // expected calls show.
    machine.Set(QStringLiteral("Classes/JXW.Application/CLSID"), QStringLiteral("Default"), MachineStore::Type::String,
                QStringLiteral("{1}"));
    machine.Set(QStringLiteral("Classes/CLSID/{1}/LocalServer32"), QStringLiteral("Default"),
                MachineStore::Type::String, QStringLiteral("/opt/jxw/jxw -Automation"));
    // No converter: the word processor.
    commands->OnExportIchitaro();
    // A converter that does not start: the word processor too.
    machine.Set(key + QStringLiteral("RtfCvTaro"), QStringLiteral("Run"), MachineStore::Type::String,
                QStringLiteral("/opt/taro"));
    // The attempt is recorded although it fails, so this export contributes two calls.
    launcher.startSucceeds = false;
    commands->OnExportIchitaro();
    launcher.startSucceeds = true;
    commands->OnExportIchitaro();
    machine.Set(key + QStringLiteral("TxtCvNeta"), QStringLiteral("RUN"), MachineStore::Type::String,
                QStringLiteral("/opt/neta"));
    commands->OnExportNetaNoTane();
    // The first export has no converter and sends S.rtf to the word processor. The second tries
    // the converter with S1.rtf, fails and passes the same file on. The third reaches the
    // converter with S2.rtf and stops there. The text file has another extension, so its name
    // starts without a number.
    const std::vector<std::pair<QString, std::string>> expected = {
        {QStringLiteral("/opt/jxw/jxw"), "S.rtf"}, {QStringLiteral("/opt/taro"), "S1.rtf"},
        {QStringLiteral("/opt/jxw/jxw"), "S1.rtf"}, {QStringLiteral("/opt/taro"), "S2.rtf"},
        {QStringLiteral("/opt/neta"), "S.txt"}};
    ASSERT_EQ(launcher.calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Converters and the word processor are started as programs of their own, not through the
        // system's open action.
        EXPECT_EQ(launcher.calls[i].kind, Kind::Detached);
        EXPECT_EQ(launcher.calls[i].program, expected[i].first) << i;
        EXPECT_EQ(launcher.calls[i].arguments, QStringList{Text(OutputFolder() / expected[i].second)}) << i;
    }
}

TEST_F(ExportTest, APathWithBlanksQuotesAndDollarReachesAConverterAsOneArgument)
{
    // A shell would split this name at the blanks, strip the quotes and expand the variable, so
    // any shell between the export and the converter would change the path.
    const std::filesystem::path folder = Root() / "out \"q\" $HOME 'x'";
    std::filesystem::create_directories(folder);
    settings.WriteString(QStringLiteral("Preferences"), QStringLiteral("OutputFolder"), Text(folder));
    const std::filesystem::path log = Root() / "arguments.txt";
    const std::filesystem::path script = ProgramFolder() / "neta.sh";
    // The script prints the argument count and then each argument, with a bar after each. It
    // writes to a .part file and renames it, so the wait below cannot find a log that is only half
    // written.
    WriteScript(script, "printf '%s|' \"$#\" \"$@\" > '" + log.string() + ".part' && mv '" + log.string() + ".part' '" +
                            log.string() + "'");
    machine.Set(QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/TxtCvNeta"), QStringLiteral("RUN"),
                MachineStore::Type::String, Text(script));
    // Takes the place of the recording launcher, because the argument passing of a real process is
    // what is tested; the other services remain the fixture's.
    QtProcessLauncher real;
    ExportCommands exports(*doc, ExportServices{prompts, real, mail, machine, settings});
    exports.OnExportNetaNoTane();
    // The converter runs on its own; wait until it has written its answer.
    for (int i = 0; i < 1000 && !std::filesystem::exists(log); ++i) {
        ::usleep(10000);
    }
    // The 1 is the argument count. The name of the unsaved document contains a blank too. If the
    // script never answers, the wait ends after 1000 turns of 10 ms, about ten seconds, and this
    // comparison fails.
    EXPECT_EQ(ReadBytes(log), "1|" + (folder / "제목 없음.txt").string() + "|");
}

TEST_F(ExportTest, AsciiTextIsMailedAsTheBody)
{
    AddLine(u"plain", 300);
    commands->OnExportMail();
    ASSERT_EQ(mail.bodies.size(), 1u);
    // Only the beginning is compared, which leaves room for a line end after the text.
    EXPECT_TRUE(mail.bodies[0].startsWith(QStringLiteral("plain")));
    EXPECT_TRUE(mail.attachments.empty());
}

TEST_F(ExportTest, KoreanTextIsAttachedUnderALatinStem)
{
    SaveAs("memo");
    AddLine(u"첫째", 300);
    AddLine(u"둘째", 600);
    commands->OnExportMail();
    ASSERT_EQ(mail.attachments.size(), 1u);
    const std::filesystem::path file = PrivateFolder() / "memo.txt";
    EXPECT_EQ(mail.attachments[0], Text(file));
    const std::string bytes = ReadBytes(file);
    EXPECT_EQ(bytes.rfind("\xEC\xB2\xAB", 0), 0u);  // no byte-order mark
    // A doubled CR would mean that text already ending in CR LF had its line ends converted a
    // second time.
    EXPECT_EQ(bytes.find("\r\r"), std::string::npos);
    EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask removes the file type bits. Only the owner may read or write the attachment.
    EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST_F(ExportTest, TheEditorsCrLfTextIsAttachedWithOneCrLfPerLine)
{
    CEditorView editor(prompts);
    editor.setPlainText(QStringLiteral("가\n나"));
    commands->SetEditor(&editor, [] { return true; });
    commands->OnExportMail();
    ASSERT_EQ(mail.attachments.size(), 1u);
    // The editor already separates lines with CR LF, and the pair must reach the file unchanged.
    // Unlike text from the pages, nothing follows the last line.
    EXPECT_EQ(ReadBytes(mail.attachments[0].toStdString()), "\xEA\xB0\x80\r\n\xEB\x82\x98");
}

TEST_F(ExportTest, AKoreanStemAttachesAsNumberedContentFiles)
{
    SaveAs("메모");
    AddLine(u"한글", 300);
    commands->OnExportMail();
    commands->OnExportMail();
    ASSERT_EQ(mail.attachments.size(), 2u);
    EXPECT_EQ(mail.attachments[0], Text(PrivateFolder() / "content.txt"));
    // The first attachment still occupies the plain name, so the second mail gets a number.
    EXPECT_EQ(mail.attachments[1], Text(PrivateFolder() / "content1.txt"));
    // Kept after sending.
    EXPECT_TRUE(std::filesystem::exists(PrivateFolder() / "content.txt"));
}

TEST_F(ExportTest, AFailedSendOffersTheTextForSaving)
{
    SaveAs("memo");
    AddLine(u"한글", 300);
    AddLine(u"둘", 600);
    // Mailing fails without an exception, and the command then asks for a place to keep the text.
    mail.succeeds = false;
    const std::filesystem::path chosen = Root() / "saved.txt";
    prompts.AnswerSaveFile(Text(chosen));
    commands->OnExportMail();
    ASSERT_EQ(prompts.asked.size(), 1u);
    EXPECT_EQ(prompts.asked[0].filter, QStringLiteral("텍스트 파일(*.txt)|*.txt|모든 파일(*.*)|*.*||"));
    // Here the suggestion includes the extension, unlike the one for RTF.
    EXPECT_EQ(prompts.asked[0].initial, QStringLiteral("memo.txt"));
    EXPECT_EQ(prompts.asked[0].defaultSuffix, QStringLiteral("txt"));
    const std::string bytes = ReadBytes(chosen);
    // The saved copy starts with a byte-order mark, which the mailed attachment does not have.
    EXPECT_EQ(bytes.rfind("\xEF\xBB\xBF" "\xED\x95\x9C", 0), 0u);
    EXPECT_NE(bytes.find("\r\n"), std::string::npos);
    EXPECT_EQ(bytes.find("\n"), bytes.find("\r\n") + 1);
}

TEST_F(ExportTest, CopyPutsTheSelectedLinesOnTheClipboard)
{
    AddLine(u"line1", 300);
    AddLine(u"line2", 600);
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));
    commands->OnCopy();
    // With nothing selected the copy command leaves the clipboard as it was, instead of emptying
    // it.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("before"));
    RecordingCanvas canvas;
    Layer().DrawTypeset(canvas);
    // Nothing was selected before, so inverting selects both lines.
    ASSERT_TRUE(Layer().Layout().InvertSelection());
    commands->OnCopy();
    // Every copied line ends in CR LF, the last one included.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("line1\r\nline2\r\n"));
}

} // namespace

namespace {

// The frame routes by command number; while a job runs every export waits.
TEST_F(ExportTest, CommandsRouteByNumberAndWaitForARunningJob)
{
    // A job whose running state the test can switch by hand; the commands learn of it through the
    // document.
    struct Job final : RecognitionJobOwner {
        bool IsConverting() const override { return converting; }
        void StopAndWait() override { converting = false; }
        bool converting = false;
    } job;
    doc->SetJobOwner(&job);
    EXPECT_TRUE(commands->OnCommand(32915));
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_TRUE(launcher.calls[0].arguments[0].endsWith(QStringLiteral(".txt")));
    // A number that is not an export is declined: OnCommand returns false and IsEnabled gives no
    // value, which is different from a known command that is disabled.
    EXPECT_FALSE(commands->OnCommand(32776));
    EXPECT_EQ(commands->IsEnabled(32776), std::nullopt);
    for (const int id : {32835, 32836, 32837, 32915, 32916, 32775}) {
        EXPECT_EQ(commands->IsEnabled(id), true) << id;
    }
    // No selection in a page without lines.
    EXPECT_EQ(commands->IsEnabled(57634), false);
    job.converting = true;
    // While the job runs, the commands remain known and answer false rather than no value.
    for (const int id : {32835, 32836, 32837, 32915, 32916, 32775, 57634}) {
        EXPECT_EQ(commands->IsEnabled(id), false) << id;
    }
    // The job is a local object and is destroyed before the fixture's document, so the document
    // must not keep its pointer.
    doc->SetJobOwner(nullptr);
}

TEST_F(ExportTest, TheConverterButtonsFollowTheMachineValues)
{
    EXPECT_FALSE(commands->HasIchitaro());
    EXPECT_FALSE(commands->HasNetaNoTane());
    machine.Set(QStringLiteral("Classes/JXW.Application/CLSID"), QStringLiteral("Default"), MachineStore::Type::String,
                QStringLiteral("{1}"));
    machine.Set(QStringLiteral("Classes/CLSID/{1}/LocalServer32"), QStringLiteral("Default"),
                MachineStore::Type::String, QStringLiteral("/opt/jxw/jxw"));
    machine.Set(QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/TxtCvNeta"), QStringLiteral("RUN"),
                MachineStore::Type::String, QStringLiteral("/opt/neta"));
    // The word processor's two values are enough here, although no RtfCvTaro converter is set.
    EXPECT_TRUE(commands->HasIchitaro());
    EXPECT_TRUE(commands->HasNetaNoTane());
}

} // namespace
