/*
 * Tests the scripted prompts themselves: steps queued beforehand answer prompts in order, and a
 * prompt that departs from the script fails the running test. Those failures are caught here with
 * gtest's own checking macros, so an expected failure counts as a pass.
 */
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QDialog>

#include "fakes/ScriptedPrompts.h"

namespace {

TEST(ScriptedPrompts, AnUnscriptedPromptFailsTheTestAndIsCancelled)
{
    // The macro wants exactly one non-fatal failure containing the text, so the inner EXPECT must
    // hold: the prompt is reported and still answered with Cancel.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            EXPECT_EQ(prompts.Message(nullptr, QStringLiteral("Save?"), UserPrompts::Buttons::YesNoCancel,
                                      UserPrompts::Icon::Question),
                      UserPrompts::Answer::Cancel);
        },
        "unscripted message box");
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            QDialog dialog;
            EXPECT_EQ(prompts.Exec(dialog), QDialog::Rejected);
            EXPECT_FALSE(dialog.isVisible());
        },
        "unscripted modal dialog");
}

TEST(ScriptedPrompts, APromptOfAnotherKindOrAnUnusedStepFailsTheTest)
{
    // One failure only, so the step that did not match is not reported again as unused.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.AnswerSaveFile(QStringLiteral("/x.tavlo"));
            EXPECT_TRUE(prompts.ChooseFolder(nullptr, {}, QStringLiteral("/")).isEmpty());
        },
        "where the script expects a save-file dialog");
    // The unused step is reported when the prompts object is destroyed, so it has to live inside
    // the macro's block.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.AnswerMessage(UserPrompts::Answer::Yes);
        },
        "never came");
}

TEST(ScriptedPrompts, PlaysDialogsShownAsWhenOpenedAndAnswersTheirResult)
{
    ScriptedPrompts prompts;
    bool shown = false;
    // Runs from within Exec once the dialog is visible, and its accept becomes the result of Exec.
    prompts.PlayDialog([&shown](QDialog& dialog) {
        shown = dialog.isVisible();
        dialog.accept();
    });
    prompts.AnswerMessage(UserPrompts::Answer::No);
    QDialog dialog;
    EXPECT_EQ(prompts.Exec(dialog), QDialog::Accepted);
    EXPECT_TRUE(shown);
    EXPECT_EQ(prompts.Message(nullptr, QStringLiteral("q"), UserPrompts::Buttons::YesNo, UserPrompts::Icon::Warning),
              UserPrompts::Answer::No);
    // Dialogs and message boxes share one record in the order asked, so entry 1 is the message.
    ASSERT_EQ(prompts.asked.size(), 2u);
    EXPECT_EQ(prompts.asked[1].icon, UserPrompts::Icon::Warning);
}

// The step does nothing to the dialog; it is then rejected so that Exec returns instead of
// waiting.
TEST(ScriptedPrompts, ADialogLeftOpenFailsTheTestAndIsRejected)
{
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedPrompts prompts;
            prompts.PlayDialog([](QDialog&) {});
            QDialog dialog;
            EXPECT_EQ(prompts.Exec(dialog), QDialog::Rejected);
        },
        "left the dialog");
}

} // namespace
