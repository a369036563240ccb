#pragma once

#include <functional>
#include <map>

#include "app/frame/CommandTarget.h"

class CQuilloraTavloDoc;
class CQuilloraTavloView;

// The document's commands as a command target.
class DocumentCommands final : public CommandTarget {
public:
    explicit DocumentCommands(CQuilloraTavloDoc& document);
    bool HandlesCommand(int id) const override { return handlers_.count(id) != 0; }
    void OnCommand(int id) override;

private:
    std::map<int, std::function<void()>> handlers_;
};

// The ink view's own commands (printing, with and without the dialog, and the preview).
class InkViewCommands final : public CommandTarget {
public:
    explicit InkViewCommands(CQuilloraTavloView& view) : view_(view) {}
    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;

private:
    CQuilloraTavloView& view_;
};
