/*
 * Covers the stored preferences, the dialog that edits them and the folder browser it uses. The
 * getters read a FakeSettingsStore, which counts its writes, so a test can tell reading a default
 * from storing one. The dialog takes its controls from the same store whenever it is opened and
 * writes back on OK. Folder questions go through ScriptedPrompts, whose log shows the start folder
 * that was passed on.
 */
#include <gtest/gtest.h>

#include <QCheckBox>

#include "app/dialogs/FolderBrowser.h"
#include "app/dialogs/Preferences.h"
#include "dialogs/DialogDriving.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/ScriptedPrompts.h"
#include "support/ShellTestFolders.h"

namespace {

using PreferencesTest = ShellTestFolders;

const QString kSection = QStringLiteral("Preferences");

// The second argument of GetOutputFolder decides whether the folder is created. The path returned
// is the same both ways, but with false the disk stays untouched, which is why the missing
// "Documents" is checked between the two calls.
TEST_F(PreferencesTest, TheDefaultOutputFolderIsMadeWithItsMissingParents)
{
    FakeSettingsStore settings;
    const QString expected = Text(Root() / "home" / "Documents") + QStringLiteral("/Quillora 문서");
    EXPECT_EQ(GetOutputFolder(settings, false), expected);
    EXPECT_FALSE(std::filesystem::exists(Root() / "home" / "Documents"));
    EXPECT_EQ(GetOutputFolder(settings, true), expected);
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "home" / "Documents" / "Quillora 문서"));
    // The stored value stays as it was.
    EXPECT_EQ(settings.writes, 0);
    // Nothing was stored, so this is the default.
    EXPECT_EQ(GetKeepLineReturns(settings), 0);
}

TEST_F(PreferencesTest, AStoredOutputFolderIsUsedAsItIs)
{
    FakeSettingsStore settings;
    const QString folder = Text(Root() / "out" / "deep");
    settings.WriteString(kSection, QStringLiteral("OutputFolder"), folder);
    settings.WriteInt(kSection, QStringLiteral("KeepLineReturns"), 1);
    // A stored path replaces the default completely, with no subfolder appended, and its missing
    // parent "out" is created along with it.
    EXPECT_EQ(GetOutputFolder(settings, true), folder);
    EXPECT_TRUE(std::filesystem::is_directory(Root() / "out" / "deep"));
    EXPECT_EQ(GetKeepLineReturns(settings), 1);
}

TEST_F(PreferencesTest, OkStoresBothValuesAsShownAndCancelNothing)
{
    FakeSettingsStore settings;
    ScriptedPrompts prompts;
    {
        // One dialog object is executed twice, to show that every opening reloads the controls
        // from the settings.
        PreferencesDialog dialog(nullptr, settings, prompts);
        prompts.PlayDialog([](QDialog& shown) {
            EXPECT_FALSE(Control<QCheckBox>(shown, "keepLineReturns").isChecked());
            Control<QCheckBox>(shown, "keepLineReturns").setChecked(true);
            Type(shown, "outputFolder", QStringLiteral("/elsewhere"));
            ClickCancel(shown);
        });
        EXPECT_EQ(prompts.Exec(dialog), QDialog::Rejected);
        EXPECT_EQ(settings.writes, 0);

        prompts.PlayDialog([](QDialog& shown) {
            // Opened again: the stored state, not what was typed before "취소".
            EXPECT_FALSE(Control<QCheckBox>(shown, "keepLineReturns").isChecked());
            ClickOk(shown);
        });
        EXPECT_EQ(prompts.Exec(dialog), QDialog::Accepted);
    }
    // Nobody chose this folder. The dialog showed the default, and OK stores what is shown, so
    // from then on the default is a stored value.
    const QString expected = Text(Root() / "home" / "Documents") + QStringLiteral("/Quillora 문서");
    EXPECT_EQ(settings.values.at({kSection, QStringLiteral("KeepLineReturns")}), FakeSettingsStore::Value(0));
    EXPECT_EQ(settings.values.at({kSection, QStringLiteral("OutputFolder")}), FakeSettingsStore::Value(expected));
}

TEST_F(PreferencesTest, BrowseStartsAtTheShownFolderAndTakesTheChosenOne)
{
    FakeSettingsStore settings;
    // The trailing slash and blank are deliberate: the browser has to start at "/data/exports".
    settings.WriteString(kSection, QStringLiteral("OutputFolder"), QStringLiteral("/data/exports/ "));
    ScriptedPrompts prompts;
    PreferencesDialog dialog(nullptr, settings, prompts);
    prompts.PlayDialog([&prompts](QDialog& shown) {
        prompts.AnswerChooseFolder(QStringLiteral("/chosen"));
        Control<QPushButton>(shown, "browse").click();
        EXPECT_EQ(Control<QLineEdit>(shown, "outputFolder").text(), QStringLiteral("/chosen"));
        // An empty answer stands for a cancelled folder dialog and must leave "/chosen" in the
        // box.
        prompts.AnswerChooseFolder(QString());
        Control<QPushButton>(shown, "browse").click();
        EXPECT_EQ(Control<QLineEdit>(shown, "outputFolder").text(), QStringLiteral("/chosen"));
        ClickOk(shown);
    });
    prompts.Exec(dialog);
    // The preferences dialog and the two folder questions, so index 1 is the first browse.
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[1].initial, QStringLiteral("/data/exports"));
    EXPECT_EQ(prompts.asked[1].text, QStringLiteral("내보낸 파일을 어디에 저장하시겠습니까?"));
    EXPECT_EQ(settings.GetString(kSection, QStringLiteral("OutputFolder"), {}), QStringLiteral("/chosen"));
}

// The order of the trimming matters: white space goes first, then a single slash or backslash.
// "/data/ " thus becomes "/data/" and then "/data", while "/data//" keeps one of its two slashes
// and a bare "/" ends up empty.
TEST(FolderBrowser, TheInitialFolderLosesTrailingSpaceAndOneSeparator)
{
    const struct {
        const char* given;
        const char* start;
    } cases[] = {
        {"/data/ ", "/data"},     {"/data/", "/data"},   {"C:\\Data\\", "C:\\Data"}, {"C:\\Data/", "C:\\Data"},
        {"/data//", "/data/"},    {"/data \t", "/data"}, {"/", ""},                  {"", ""},
    };
    for (const auto& c : cases) {
        ScriptedPrompts prompts;
        // Browse returns false for this empty answer, but the start folder has been logged by
        // then.
        prompts.AnswerChooseFolder(QString());
        FolderBrowser browser;
        browser.initialFolder = QString::fromUtf8(c.given);
        EXPECT_FALSE(browser.Browse(prompts, nullptr));
        EXPECT_EQ(prompts.asked.at(0).initial, QString::fromUtf8(c.start)) << c.given;
        // No title was set on the browser, so this is its default text.
        EXPECT_EQ(prompts.asked.at(0).text, QStringLiteral("Open"));
    }
}

} // namespace
