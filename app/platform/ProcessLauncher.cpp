/*
 * Runs outside programs through QProcess, either detached or waited for with a time limit; opening
 * with the desktop is a waited run.
 */
#include "app/platform/ProcessLauncher.h"

#include <QProcess>

bool QtProcessLauncher::OpenWithDesktop(const QString& path)
{
    const std::optional<int> code = RunAndWait(QStringLiteral("xdg-open"), {path}, kDesktopOpenTimeoutMs);
    return code.has_value() && *code == 0;
}

bool QtProcessLauncher::StartDetached(const QString& program, const QStringList& arguments)
{
    return QProcess::startDetached(program, arguments);
}

std::optional<int> QtProcessLauncher::RunAndWait(const QString& program, const QStringList& arguments,
                                                 int timeoutMs)
{
    QProcess process;
    // The child shares this program's standard streams, so no output piles up here unread.
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.setInputChannelMode(QProcess::ForwardedInputChannel);
    process.start(program, arguments, QIODevice::ReadOnly);
    if (!process.waitForStarted()) {
        return std::nullopt;
    }
    if (!process.waitForFinished(timeoutMs < 0 ? -1 : timeoutMs)) {
        process.kill();
        // kill() does not wait, so this lets the child end before its QProcess is destroyed.
        process.waitForFinished();
        return std::nullopt;
    }
    // After a crash the exit code means nothing.
    if (process.exitStatus() != QProcess::NormalExit) {
        return std::nullopt;
    }
    return process.exitCode();
}
