#pragma once

#include <memory>

#include "app/frame/CommandTarget.h"

class CMainFrame;
class ConversionCommands;
class ConversionDialogs;
class CQuilloraTavloDoc;
class ProcessLauncher;
class SettingsStore;
class UserPrompts;

// The conversion as the running program has it: the settings dialogs (which
// the ink view also uses for its areas), the recognition commands over the real
// page recognition, and their command ids for the frame's router. Made before
// the frame (the ink view takes the dialogs) and attached once the frame
// exists; detached before the frame and the document go.
class ProgramConversion final : public CommandTarget {
public:
    ProgramConversion(SettingsStore& settings, UserPrompts& prompts, ProcessLauncher& launcher);
    ~ProgramConversion() override;

    ConversionDialogs& Dialogs() { return *dialogs_; }
    void Attach(CQuilloraTavloDoc& document, CMainFrame& frame);
    // Stops and waits for a running worker, drops the commands and takes the
    // dialogs off the frame.
    void Detach();

    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;

private:
    SettingsStore& settings_;
    UserPrompts& prompts_;
    ProcessLauncher& launcher_;
    CQuilloraTavloDoc* document_ = nullptr;
    std::unique_ptr<ConversionDialogs> dialogs_;
    std::unique_ptr<ConversionCommands> commands_;
};
