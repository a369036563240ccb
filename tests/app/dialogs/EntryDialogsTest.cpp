/*
 * Plays the word entry dialog and the key-and-value entry dialog the way a user would. A test
 * queues a callback with PlayDialog and then calls Exec, which runs that callback against the open
 * dialog. The results are read from the dialog's public members, which take over the typed text on
 * OK and keep their old text on cancel.
 */
#include <gtest/gtest.h>

#include "app/dialogs/EntryDialogs.h"
#include "dialogs/DialogDriving.h"
#include "fakes/ScriptedPrompts.h"

namespace {

TEST(EntryDialogs, OkNeedsMoreThanWhiteSpaceInTheFirstBox)
{
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {{"   ", false}, {"", false}, {" x ", true}, {"\t", false}};
    for (const auto& c : cases) {
        VocabularyEntryDialog word(nullptr);
        word.text = QString::fromUtf8(c.text);
        ReplacementEntryDialog pair(nullptr);
        pair.key = QStringLiteral("k");
        ScriptedPrompts prompts;
        prompts.PlayDialog([&c](QDialog& dialog) {
            EXPECT_EQ(Control<QPushButton>(dialog, "ok").isEnabled(), c.enabled) << c.text;
            Type(dialog, "word", QStringLiteral("y"));
            EXPECT_TRUE(Control<QPushButton>(dialog, "ok").isEnabled());
            ClickCancel(dialog);
        });
        // Both callbacks are queued before the first Exec, so their order has to match the Exec
        // calls below: the first is for `word`, this one for `pair`.
        prompts.PlayDialog([&c](QDialog& dialog) {
            EXPECT_TRUE(Control<QPushButton>(dialog, "ok").isEnabled());
            // The value box is emptied first, so the key alone decides: with " x " as key, OK
            // stays enabled although the value is empty.
            Type(dialog, "value", QString());
            Type(dialog, "key", QString::fromUtf8(c.text));
            EXPECT_EQ(Control<QPushButton>(dialog, "ok").isEnabled(), c.enabled) << c.text;
            ClickCancel(dialog);
        });
        EXPECT_EQ(prompts.Exec(word), QDialog::Rejected);
        EXPECT_EQ(prompts.Exec(pair), QDialog::Rejected);
        // "취소" leaves the members as they were.
        EXPECT_EQ(word.text, QString::fromUtf8(c.text));
        EXPECT_EQ(pair.key, QStringLiteral("k"));
    }
}

TEST(EntryDialogs, OpenWithTheTextSelectedAndTakeItWithoutLineBreaks)
{
    ReplacementEntryDialog pair(nullptr);
    pair.key = QStringLiteral("old key");
    pair.value = QStringLiteral("old value");
    ScriptedPrompts prompts;
    prompts.PlayDialog([](QDialog& dialog) {
        QLineEdit& key = Control<QLineEdit>(dialog, "key");
        EXPECT_EQ(key.text(), QStringLiteral("old key"));
        EXPECT_EQ(key.selectedText(), QStringLiteral("old key"));
        EXPECT_EQ(Control<QLineEdit>(dialog, "value").text(), QStringLiteral("old value"));
        // Both characters of a line break are dropped and nothing is put in their place: "a\r\nb"
        // comes back as "ab", not as "a b".
        Type(dialog, "key", QStringLiteral("a\r\nb"));
        Type(dialog, "value", QStringLiteral("c\nd"));
        ClickOk(dialog);
    });
    ASSERT_EQ(prompts.Exec(pair), QDialog::Accepted);
    EXPECT_EQ(pair.key, QStringLiteral("ab"));
    EXPECT_EQ(pair.value, QStringLiteral("cd"));
}

} // namespace
