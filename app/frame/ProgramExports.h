#pragma once

#include <memory>

#include "app/frame/CommandTarget.h"

class CMainFrame;
class CQuilloraTavloDoc;
class ExportCommands;
class MachineStore;
class MailSender;
class ProcessLauncher;
class SettingsStore;
class UserPrompts;

// The export commands as the running program has them: files, mail, copy and
// the ink editor over the desktop's seams, with the editor pane of the frame.
class ProgramExports final : public CommandTarget {
public:
    ProgramExports(CQuilloraTavloDoc& document, CMainFrame& frame, UserPrompts& prompts, ProcessLauncher& launcher,
                   const MachineStore& machine, const SettingsStore& settings);
    ~ProgramExports() override;

    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;

private:
    std::unique_ptr<MailSender> mail_;
    std::unique_ptr<ExportCommands> commands_;
};

// Offers each command to the first of two targets that handles it.
class CommandChain final : public CommandTarget {
public:
    CommandChain(CommandTarget& first, CommandTarget& second) : first_(first), second_(second) {}

    bool HandlesCommand(int id) const override { return first_.HandlesCommand(id) || second_.HandlesCommand(id); }
    void OnCommand(int id) override
    {
        if (first_.HandlesCommand(id)) {
            first_.OnCommand(id);
        } else if (second_.HandlesCommand(id)) {
            second_.OnCommand(id);
        }
    }

private:
    CommandTarget& first_;
    CommandTarget& second_;
};
