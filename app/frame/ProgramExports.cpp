/*
 * Connects the export commands to the program's services, the frame and its editor, and passes
 * command ids on to them. The mail sender is made first, since the commands hold a reference to
 * it.
 */
#include "app/frame/ProgramExports.h"

#include "app/editor/CEditorView.h"
#include "app/exports/ExportCommands.h"
#include "app/frame/MainFrame.h"
#include "app/platform/MailSender.h"

ProgramExports::ProgramExports(CQuilloraTavloDoc& document, CMainFrame& frame, UserPrompts& prompts,
                               ProcessLauncher& launcher, const MachineStore& machine, const SettingsStore& settings)
    : mail_(std::make_unique<XdgMailSender>(launcher))
{
    commands_ = std::make_unique<ExportCommands>(document,
                                                 ExportServices{prompts, launcher, *mail_, machine, settings});
    commands_->SetDialogParent(&frame);
    if (auto* editor = frame.findChild<CEditorView*>()) {
        // The callback compares at each call, so swapping the right half's views changes the
        // answer.
        commands_->SetEditor(editor, [&frame, editor] { return frame.ShownRightView() == editor; });
    }
}

ProgramExports::~ProgramExports() = default;

bool ProgramExports::HandlesCommand(int id) const
{
    // No value and false are both declined.
    const std::optional<bool> enabled = commands_->IsEnabled(id);
    return enabled.value_or(false);
}

void ProgramExports::OnCommand(int id) { commands_->OnCommand(id); }
