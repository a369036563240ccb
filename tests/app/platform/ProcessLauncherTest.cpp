/*
 * Runs real shell commands through the process launcher to check exit codes, argument passing and
 * detached starts, then checks the mail sender against a recording launcher and the nesting of the
 * busy cursor. Results of real processes come back through files in the test's folder.
 */
#include <gtest/gtest.h>

#include <QCursor>
#include <QGuiApplication>

#include "app/platform/BusyCursor.h"
#include "app/platform/MailSender.h"
#include "app/platform/ProcessLauncher.h"
#include "fakes/RecordingLauncher.h"
#include "support/ShellTestFolders.h"

namespace {

using ProcessLauncherTest = ShellTestFolders;

TEST_F(ProcessLauncherTest, RunAndWaitGivesTheExitCode)
{
    QtProcessLauncher launcher;
    EXPECT_EQ(launcher.RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("exit 3")}, 10000),
              std::optional<int>(3));
    // No value means that there was no exit code: the program could not start or, as in the next
    // check, a signal ended it. In that script $$ is the shell's own process id.
    EXPECT_EQ(launcher.RunAndWait(Text(Root() / "no-such-program"), {}, 10000), std::nullopt);
    EXPECT_EQ(launcher.RunAndWait(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("kill -9 $$")},
                                  10000),
              std::nullopt);
}

TEST_F(ProcessLauncherTest, AnArgumentReachesTheProgramAsExactlyOneArgument)
{
    const std::filesystem::path out = Root() / "arguments.txt";
    const QString tricky = QStringLiteral("a b \"c\" $HOME; `x` 'y' \\ 문서");
    QtProcessLauncher launcher;
    // After -c and the script, sh takes the next word as $0, so the tricky text is $1 and the
    // output path $2. An intact call therefore prints a count of 2; splitting the text would raise
    // it.
    const std::optional<int> code = launcher.RunAndWait(
        QStringLiteral("/bin/sh"),
        {QStringLiteral("-c"), QStringLiteral("printf '%s|%s' \"$#\" \"$1\" > \"$2\""), QStringLiteral("sh"), tricky,
         Text(out)},
        10000);
    ASSERT_EQ(code, std::optional<int>(0));
    EXPECT_EQ(QString::fromStdString(ReadBytes(out)), QStringLiteral("2|") + tricky);
}

TEST_F(ProcessLauncherTest, StartDetachedStartsWithoutWaiting)
{
    const std::filesystem::path out = Root() / "started";
    QtProcessLauncher launcher;
    ASSERT_TRUE(launcher.StartDetached(QStringLiteral("/bin/sh"),
                                       {QStringLiteral("-c"), QStringLiteral("echo > \"$0\""), Text(out)}));
    // The detached process finishes in its own time, so the file is polled for up to 500 times 10
    // ms, five seconds.
    for (int i = 0; i < 500 && !std::filesystem::exists(out); ++i) {
        ::usleep(10000);
    }
    EXPECT_TRUE(std::filesystem::exists(out));
    EXPECT_FALSE(launcher.StartDetached(Text(Root() / "no-such-program"), {}));
}

TEST(XdgMailSender, HandsTheBodyOrTheAttachmentToXdgEmailWithoutRecipient)
{
    RecordingLauncher launcher;
    // Used in order by the three sends: success, a failing exit code and no exit code. Only 0
    // counts as sent.
    launcher.runResults = {0, 1, std::nullopt};
    XdgMailSender mail(launcher);
    EXPECT_TRUE(mail.SendBody(QStringLiteral("line 1\r\nline 2")));
    EXPECT_FALSE(mail.SendAttachment(QStringLiteral("/run/x/content.txt")));
    EXPECT_FALSE(mail.SendBody(QStringLiteral("too long")));
    ASSERT_EQ(launcher.calls.size(), 3u);
    EXPECT_EQ(launcher.calls[0].program, QStringLiteral("xdg-email"));
    EXPECT_EQ(launcher.calls[0].arguments,
              QStringList({QStringLiteral("--utf8"), QStringLiteral("--body"), QStringLiteral("line 1\r\nline 2")}));
    EXPECT_EQ(launcher.calls[1].arguments,
              QStringList({QStringLiteral("--attach"), QStringLiteral("/run/x/content.txt")}));
}

TEST(BusyCursor, ShowsTheWaitCursorWhileItLivesNested)
{
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        // Qt keeps override cursors on a stack, so the end of the inner object removes only its
        // own entry and the wait cursor stays until the outer one ends.
        const BusyCursor outer;
        {
            const BusyCursor inner;
            ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
            EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
