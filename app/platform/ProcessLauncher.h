#pragma once

#include <optional>

#include <QString>
#include <QStringList>

// Starts outside programs. Arguments always travel as a vector, one entry per
// argument, so no path or text can change what runs or how it is split.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher() = default;

    // Opens a file or folder with the desktop's program for it ("xdg-open"),
    // waiting a bounded time for the opener to answer. True when it exited 0.
    virtual bool OpenWithDesktop(const QString& path) = 0;
    // Starts a program without waiting for it; true when it started.
    virtual bool StartDetached(const QString& program, const QStringList& arguments) = 0;
    // Runs a program and waits for it to end (no limit when timeoutMs < 0).
    // Its exit code; none when it could not start, crashed or ran out of time
    // (then it is killed).
    virtual std::optional<int> RunAndWait(const QString& program, const QStringList& arguments,
                                          int timeoutMs) = 0;
};

class QtProcessLauncher final : public ProcessLauncher {
public:
    static constexpr int kDesktopOpenTimeoutMs = 30000;

    bool OpenWithDesktop(const QString& path) override;
    bool StartDetached(const QString& program, const QStringList& arguments) override;
    std::optional<int> RunAndWait(const QString& program, const QStringList& arguments, int timeoutMs) override;
};
