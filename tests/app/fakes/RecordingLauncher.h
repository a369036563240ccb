/*
 * Takes the place of the process launcher without starting anything: each call is appended to one
 * list, so the order between opens, detached starts and runs can be checked. The answers come from
 * the flags and the queue of run results.
 */
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/platform/ProcessLauncher.h"

// Records every start; answers from the test's results (a desktop open and a
// start succeed, a run exits 0, unless told otherwise).
class RecordingLauncher final : public ProcessLauncher {
public:
    struct Call {
        enum class Kind { Open, Detached, Run } kind;
        QString program;
        QStringList arguments;
        int timeoutMs = 0;
    };

    bool OpenWithDesktop(const QString& path) override
    {
        // The program name is fixed here, as the caller passes only the path.
        calls.push_back({Call::Kind::Open, QStringLiteral("xdg-open"), {path}, 0});
        return openSucceeds;
    }

    bool StartDetached(const QString& program, const QStringList& arguments) override
    {
        calls.push_back({Call::Kind::Detached, program, arguments, 0});
        return startSucceeds;
    }

    std::optional<int> RunAndWait(const QString& program, const QStringList& arguments, int timeoutMs) override
    {
        calls.push_back({Call::Kind::Run, program, arguments, timeoutMs});
        if (runResults.empty()) {
            return 0;
        }
        // Each run uses up one result: with {3, nullopt} queued, the first run gives 3, the second
        // no exit code, and the third 0 again.
        const std::optional<int> result = runResults.front();
        runResults.pop_front();
        return result;
    }

    std::vector<Call> calls;
    bool openSucceeds = true;
    bool startSucceeds = true;
    std::deque<std::optional<int>> runResults;
};
