/*
 * Exercises the personal dictionary dialog from the tables on disk to the tables on disk. A test
 * seeds the word list and the replacement pairs with SaveWords and SavePairs, plays the dialog
 * through Run, and reads back what was stored with SavedWords and SavedPairs. Entry dialogs and
 * questions open while a button's click() is still running, so their answers have to be queued in
 * `prompts` before the click, in the order in which they will appear. The same `prompts` object
 * logs all of them in `asked`, with the dictionary dialog itself at index 0.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "app/dialogs/PersonalDictionaryDialog.h"
#include "app/files/PathText.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"
#include "dialogs/DialogDriving.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/AutoReplacementTable.h"
#include "recognition/PersonalLexicon.h"
#include "recognition/UserTablePaths.h"
#include "support/ShellTestFolders.h"

namespace {

// Builds on ShellTestFolders and adds the helpers that fill the user tables, play the dialog and
// read the tables again.
class PersonalDictionaryDialogTest : public ShellTestFolders {
protected:
    static void SaveWords(const QStringList& words)
    {
        PersonalLexicon lexicon;
        for (const QString& word : words) {
            lexicon.Add(word.toStdU16String());
        }
        ASSERT_TRUE(lexicon.Save());
    }

    static void SavePairs(const std::map<QString, QString>& pairs)
    {
        AutoReplacementTable table;
        for (const auto& [key, value] : pairs) {
            table.Set(key.toStdU16String(), value.toStdU16String());
        }
        ASSERT_TRUE(table.Save());
    }

    // Loads into a fresh lexicon, so the result shows what was saved and not what the dialog still
    // holds in its lists.
    static QStringList SavedWords()
    {
        PersonalLexicon lexicon;
        lexicon.Load();
        QStringList words;
        for (const std::u16string& word : lexicon.Words()) {
            words += QString::fromStdU16String(word);
        }
        return words;
    }

    // Collects the pairs in a sorted map, so a comparison with an expected map doesn't depend on
    // the order in which the table stores them.
    static std::map<QString, QString> SavedPairs()
    {
        AutoReplacementTable table;
        table.LoadFrom(AutoReplacementsPath(false), false);
        std::map<QString, QString> pairs;
        for (const auto& [key, value] : table.AllPairs()) {
            pairs[QString::fromStdU16String(key)] = QString::fromStdU16String(value);
        }
        return pairs;
    }

    // Opens the dialog; `user` plays it and scripts what it asks meanwhile.
    void Run(const std::function<void(QDialog&)>& user)
    {
        // Each run builds a new dialog, so a second Run in one test shows what the first one
        // saved.
        PersonalDictionaryDialog dialog(nullptr, prompts);
        prompts.PlayDialog(user);
        prompts.Exec(dialog);
    }

    // Works for the new and the edit button alike, since both open the same entry dialog. The
    // callback is queued before the click because click() returns only after the entry dialog has
    // been closed.
    void EnterWord(QDialog& dictionary, const char* button, const QString& word)
    {
        prompts.PlayDialog([word](QDialog& entry) {
            Type(entry, "word", word);
            ClickOk(entry);
        });
        Control<QPushButton>(dictionary, button).click();
    }

    void EnterPair(QDialog& dictionary, const char* button, const QString& key, const QString& value)
    {
        prompts.PlayDialog([key, value](QDialog& entry) {
            Type(entry, "key", key);
            Type(entry, "value", value);
            ClickOk(entry);
        });
        Control<QPushButton>(dictionary, button).click();
    }

    // Relies on a convention of the calling test: the value is "v-" plus the key in lower case, so
    // key "Z" must stand beside "v-z". A row that moved in one list but not in the other then
    // shows up as a mismatch. Unequal sizes end the check before `values` is indexed.
    static void ExpectRowsInStep(QDialog& dialog)
    {
        const QStringList keys = Rows(dialog, "keys");
        const QStringList values = Rows(dialog, "values");
        ASSERT_EQ(keys.size(), values.size());
        for (qsizetype i = 0; i < keys.size(); ++i) {
            EXPECT_EQ(values[i], QStringLiteral("v-") + keys[i].toLower()) << i;
        }
    }

    // Lives as long as the test, so the indexes into `asked` keep counting if the dialog is run
    // twice.
    ScriptedPrompts prompts;
};

TEST_F(PersonalDictionaryDialogTest, ThirtyWordsAreTheMostThatCanBeAdded)
{
    QStringList words;
    // Starts one word below the limit, so that a single addition reaches it. The numbers are
    // padded to two digits ("w01" to "w29"), which makes the sorted order the numeric order and
    // puts "w01" in row 0.
    for (int i = 1; i <= 29; ++i) {
        words += QStringLiteral("w%1").arg(i, 2, 10, QLatin1Char('0'));
    }
    SaveWords(words);
    Run([this](QDialog& dialog) {
        QPushButton& add = Control<QPushButton>(dialog, "lexiconNew");
        EXPECT_TRUE(add.isEnabled());
        // There are words to delete, but no row is selected yet; selecting row 0 further down is
        // what enables the button.
        EXPECT_FALSE(Control<QPushButton>(dialog, "lexiconDelete").isEnabled());
        EnterWord(dialog, "lexiconNew", QStringLiteral("w30"));
        EXPECT_EQ(Rows(dialog, "lexicon").size(), 30);
        EXPECT_FALSE(add.isEnabled());

        Control<QListWidget>(dialog, "lexicon").setCurrentRow(0);
        EXPECT_TRUE(Control<QPushButton>(dialog, "lexiconDelete").isEnabled());
        // The click below asks for confirmation before it returns, so the answer has to be waiting
        // already.
        prompts.AnswerMessage(UserPrompts::Answer::Yes);
        Control<QPushButton>(dialog, "lexiconDelete").click();
        EXPECT_EQ(Rows(dialog, "lexicon").size(), 29);
        EXPECT_TRUE(add.isEnabled());
        ClickOk(dialog);
    });
    ASSERT_EQ(prompts.asked.size(), 3u);  // the dictionary, the entry, the question
    EXPECT_EQ(prompts.asked[2].text, UiText(kTextConfirmDelete));
    EXPECT_EQ(prompts.asked[2].buttons, UserPrompts::Buttons::YesNo);
    EXPECT_EQ(prompts.asked[2].icon, UserPrompts::Icon::Warning);
    // 29 words, one added and one deleted, leave 29; the two checks that follow tell which one
    // went and which one came.
    EXPECT_EQ(SavedWords().size(), 29);
    EXPECT_FALSE(SavedWords().contains(QStringLiteral("w01")));
    EXPECT_TRUE(SavedWords().contains(QStringLiteral("w30")));
}

TEST_F(PersonalDictionaryDialogTest, NewWordsAreNormalisedAndNotAddedTwiceInAnyCase)
{
    SaveWords({QStringLiteral("zeta")});
    Run([this](QDialog& dialog) {
        prompts.PlayDialog([](QDialog& entry) {
            EXPECT_EQ(Control<QLineEdit>(entry, "word").text(), UiText(kTextNewEntry));
            // Outer blanks are removed and the inner run of three shrinks to one, giving "hello
            // world".
            Type(entry, "word", QStringLiteral("  hello   world "));
            ClickOk(entry);
        });
        Control<QPushButton>(dialog, "lexiconNew").click();
        // Equals the stored word except for case, so no second row appears, and the spelling
        // entered first is the one that stays.
        EnterWord(dialog, "lexiconNew", QStringLiteral("HELLO WORLD"));
        EXPECT_EQ(Rows(dialog, "lexicon"), QStringList({QStringLiteral("hello world"), QStringLiteral("zeta")}));
        ClickOk(dialog);
    });
    EXPECT_EQ(SavedWords(), QStringList({QStringLiteral("hello world"), QStringLiteral("zeta")}));
}

TEST_F(PersonalDictionaryDialogTest, EditingAWordIntoAnotherInAnotherCaseLeavesOne)
{
    SaveWords({QStringLiteral("a"), QStringLiteral("b")});
    Run([this](QDialog& dialog) {
        Control<QListWidget>(dialog, "lexicon").setCurrentRow(0);
        prompts.PlayDialog([](QDialog& entry) {
            EXPECT_EQ(Control<QLineEdit>(entry, "word").text(), QStringLiteral("a"));
            // "B" matches the other word "b" when case is ignored. Unlike adding a duplicate,
            // editing lets the new spelling win: both "a" and "b" go and the single row "B"
            // remains.
            Type(entry, "word", QStringLiteral("B"));
            ClickOk(entry);
        });
        Control<QPushButton>(dialog, "lexiconEdit").click();
        EXPECT_EQ(Rows(dialog, "lexicon"), QStringList({QStringLiteral("B")}));
        ClickOk(dialog);
    });
    EXPECT_EQ(SavedWords(), QStringList({QStringLiteral("B")}));
}

// One click on the new button runs through the whole chain: entry, question answered No, entry
// again, question answered Yes. All four steps are therefore queued before the click, and the
// first question ends up at index 2 of `asked`, after the dictionary and the first entry.
TEST_F(PersonalDictionaryDialogTest, AnExistingKeyIsReplacedOnlyAfterYes)
{
    SavePairs({{QStringLiteral("abc"), QStringLiteral("x")}});
    Run([this](QDialog& dialog) {
        prompts.PlayDialog([](QDialog& entry) {
            EXPECT_EQ(Control<QLineEdit>(entry, "key").text(), UiText(kTextNewEntry));
            EXPECT_TRUE(Control<QLineEdit>(entry, "value").text().isEmpty());
            // Finds the stored "abc" although case and outer blanks differ, which is what triggers
            // the question.
            Type(entry, "key", QStringLiteral(" ABC "));
            Type(entry, "value", QStringLiteral("y"));
            ClickOk(entry);
        });
        prompts.AnswerMessage(UserPrompts::Answer::No);
        prompts.PlayDialog([](QDialog& entry) {
            // Again, with what was typed.
            EXPECT_EQ(Control<QLineEdit>(entry, "key").text(), QStringLiteral(" ABC "));
            EXPECT_EQ(Control<QLineEdit>(entry, "value").text(), QStringLiteral("y"));
            ClickOk(entry);
        });
        prompts.AnswerMessage(UserPrompts::Answer::Yes);
        Control<QPushButton>(dialog, "replacementNew").click();
        // The replaced row takes the new spelling of the key as well as the new value, and the
        // blanks around "ABC" are gone. The saved table must not keep the old "abc" beside it.
        EXPECT_EQ(Rows(dialog, "keys"), QStringList({QStringLiteral("ABC")}));
        EXPECT_EQ(Rows(dialog, "values"), QStringList({QStringLiteral("y")}));
        ClickOk(dialog);
    });
    EXPECT_EQ(prompts.asked[2].text, UiText(kTextConfirmOverwriteEntry));
    EXPECT_EQ(prompts.asked[2].icon, UserPrompts::Icon::Warning);
    EXPECT_EQ(SavedPairs().count(QStringLiteral("ABC")), 1u);
    EXPECT_EQ(SavedPairs().count(QStringLiteral("abc")), 0u);
}

TEST_F(PersonalDictionaryDialogTest, KeysAndValuesStayRowByRowAndDeletingMovesTheSelection)
{
    Run([this](QDialog& dialog) {
        EXPECT_FALSE(Control<QPushButton>(dialog, "replacementEdit").isEnabled());
        EXPECT_FALSE(Control<QPushButton>(dialog, "replacementDelete").isEnabled());
        // The order is mixed on purpose, so that rows are inserted at the front, in the middle and
        // at the end: "c" goes before "m", "x" after it, "a" to the top and "e" between "c" and
        // "m". The two lists are compared after every insertion.
        for (const char* key : {"m", "c", "x", "a", "e"}) {
            EnterPair(dialog, "replacementNew", QString::fromLatin1(key), QStringLiteral("v-") + QString::fromLatin1(key));
            ExpectRowsInStep(dialog);
        }
        QListWidget& keys = Control<QListWidget>(dialog, "keys");
        QListWidget& values = Control<QListWidget>(dialog, "values");
        EXPECT_EQ(Rows(dialog, "keys"), QStringList({"a", "c", "e", "m", "x"}));
        // Editing a key re-sorts its row and takes its value along.
        values.setCurrentRow(0);
        EXPECT_EQ(keys.currentRow(), 0);
        // Row 0, "a", becomes "Z". Upper case sorts before lower case here, so it stays on top of
        // "c" instead of moving behind "x".
        EnterPair(dialog, "replacementEdit", QStringLiteral("Z"), QStringLiteral("v-z"));
        ExpectRowsInStep(dialog);
        EXPECT_EQ(Rows(dialog, "keys"), QStringList({"Z", "c", "e", "m", "x"}));

        // Row 4 is the last one, "x". No row follows it, so after the deletion the selection has
        // to move up to row 3 in both lists.
        keys.setCurrentRow(4);
        EXPECT_EQ(values.currentRow(), 4);
        prompts.AnswerMessage(UserPrompts::Answer::Yes);
        Control<QPushButton>(dialog, "replacementDelete").click();
        EXPECT_EQ(keys.currentRow(), 3);  // the new last row
        EXPECT_EQ(values.currentRow(), 3);

        // Row 1 is "c". The rows below move up by one, so the selection keeps its index and now
        // stands on "e".
        keys.setCurrentRow(1);
        prompts.AnswerMessage(UserPrompts::Answer::Yes);
        Control<QPushButton>(dialog, "replacementDelete").click();
        EXPECT_EQ(Rows(dialog, "keys"), QStringList({"Z", "e", "m"}));
        EXPECT_EQ(keys.currentItem()->text(), QStringLiteral("e"));  // the next row
        EXPECT_EQ(values.currentRow(), 1);
        ExpectRowsInStep(dialog);

        // Refusing the question leaves all three rows in place.
        prompts.AnswerMessage(UserPrompts::Answer::No);
        Control<QPushButton>(dialog, "replacementDelete").click();
        EXPECT_EQ(Rows(dialog, "keys").size(), 3);
        ClickOk(dialog);
    });
    EXPECT_EQ(SavedPairs().at(QStringLiteral("Z")), QStringLiteral("v-z"));
    EXPECT_EQ(SavedPairs().at(QStringLiteral("m")), QStringLiteral("v-m"));
}

TEST_F(PersonalDictionaryDialogTest, SymbolsLiveInTheirOwnBoxesAndAreWrittenAfterTheRows)
{
    SavePairs({{QStringLiteral("teh"), QStringLiteral("the")}, {QStringLiteral("\u2460"), QStringLiteral("(1)")}});
    const char* builtIn[] = {"<-", "->", "->", "<=", "=>", "(1)", "2)", "3)", "4)", "5)", "6)", "7)", "8)", "9)",
                             "\u2022"};
    Run([&builtIn](QDialog& dialog) {
        for (int i = 0; i < PersonalDictionaryDialog::kSymbolCount; ++i) {
            const QByteArray name = "symbol" + QByteArray::number(i);
            EXPECT_EQ(Control<QLineEdit>(dialog, name.constData()).text(), QString::fromUtf8(builtIn[i])) << i;
        }
        EXPECT_EQ(Rows(dialog, "keys"), QStringList({QStringLiteral("teh")}));
        // Covers two edits that are easy to lose: a box that is emptied, and a text whose line
        // break has to be removed before it reaches the line-based file.
        Type(dialog, "symbol0", QString());
        Type(dialog, "symbol14", QStringLiteral("v\r\n"));
        ClickOk(dialog);
    });
    std::map<QString, QString> expected = {{QStringLiteral("teh"), QStringLiteral("the")}};
    for (int i = 0; i < PersonalDictionaryDialog::kSymbolCount; ++i) {
        expected[PersonalDictionaryDialog::Symbols()[static_cast<std::size_t>(i)]] = QString::fromUtf8(builtIn[i]);
    }
    expected[QStringLiteral("\u2190")] = QString();
    expected[QStringLiteral("\u2713")] = QStringLiteral("v");
    EXPECT_EQ(SavedPairs(), expected);
    EXPECT_NE(ReadBytes(AutoReplacementsPath(false)).find("\xE2\x86\x90\t\r\n"), std::string::npos);

    // Opened again, the same table comes back.
    Run([](QDialog& dialog) {
        EXPECT_TRUE(Control<QLineEdit>(dialog, "symbol0").text().isEmpty());
        EXPECT_EQ(Rows(dialog, "keys"), QStringList({QStringLiteral("teh")}));
        ClickOk(dialog);
    });
    EXPECT_EQ(SavedPairs(), expected);
}

TEST_F(PersonalDictionaryDialogTest, CancelWritesNothing)
{
    SaveWords({QStringLiteral("one")});
    SavePairs({{QStringLiteral("k"), QStringLiteral("v")}});
    // Taken before the dialog runs. Comparing raw bytes also notices a rewrite that changes
    // nothing but the order or format of the entries.
    const std::string words = ReadBytes(LexiconPath(false));
    const std::string pairs = ReadBytes(AutoReplacementsPath(false));
    Run([this](QDialog& dialog) {
        // Touches the word list, the pairs and a symbol box, so that each kind of pending change
        // is discarded by the cancel.
        EnterWord(dialog, "lexiconNew", QStringLiteral("two"));
        EnterPair(dialog, "replacementNew", QStringLiteral("x"), QStringLiteral("y"));
        Type(dialog, "symbol3", QStringLiteral("changed"));
        ClickCancel(dialog);
    });
    EXPECT_EQ(ReadBytes(LexiconPath(false)), words);
    EXPECT_EQ(ReadBytes(AutoReplacementsPath(false)), pairs);
}

TEST_F(PersonalDictionaryDialogTest, AFileThatCannotBeWrittenIsShownAndTheDialogStays)
{
    // Something that is no folder where the user's tables belong.
    WriteBytes(UserTablesFolder(), "not a folder");
    Run([this](QDialog& dialog) {
        // Two answers, because a failure to write the word list doesn't stop the attempt to write
        // the replacements; each file reports its own error, the lexicon first.
        prompts.AnswerMessage(UserPrompts::Answer::Ok);
        prompts.AnswerMessage(UserPrompts::Answer::Ok);
        ClickOk(dialog);
        EXPECT_TRUE(dialog.isVisible());
        // OK left the dialog open after the errors, so the callback has to close it in another way
        // for Exec to return.
        ClickCancel(dialog);
    });
    ASSERT_EQ(prompts.asked.size(), 3u);
    EXPECT_EQ(prompts.asked[1].text, CannotOpenFileText(FromPath(LexiconPath(false))));
    EXPECT_EQ(prompts.asked[2].text, CannotOpenFileText(FromPath(AutoReplacementsPath(false))));
    EXPECT_TRUE(prompts.asked[1].text.contains(QStringLiteral("Lexicon.txt\"!")));
}

} // namespace
