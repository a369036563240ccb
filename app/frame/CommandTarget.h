#pragma once

#include <functional>
#include <optional>

#include "app/document/CommandStates.h"

// A receiver of menu, toolbar and key commands. The frame offers each command
// to the active view, the document, the frame and the application, in this
// order; the first that handles the id takes it. An id nobody handles stays
// disabled, so a view that is not built yet simply leaves its commands off.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandlesCommand(int id) const = 0;
    virtual void OnCommand(int id) = 0;
    // The state of a command this target handles, when the target rules it
    // itself (the editor's undo follows the editor's own history); none leaves
    // it to the document's table.
    virtual std::optional<CommandState> StateOf(int id) const
    {
        (void)id;
        return std::nullopt;
    }
    // `changed` is to be called whenever the target's own states may have
    // changed for a reason the frame does not see (a caret move, a selection).
    virtual void WatchCommandStates(std::function<void()> changed) { (void)changed; }
};

// A right-hand view that applies the size of its font-size box; the frame
// calls it on Enter in the box and on a choice from the box's list, while the
// view is shown.
class FontSizeTarget {
public:
    virtual ~FontSizeTarget() = default;
    // Page units for the correction view, whole points for the editor.
    virtual void ApplyFontSize(double size) = 0;
    // Whether the box is usable now; the frame disables it otherwise.
    virtual bool CanApplyFontSize() { return true; }
    // The size the box shows for the view now, in the same unit; none leaves
    // the box as it is.
    virtual std::optional<double> FontSizeToShow() const { return std::nullopt; }
};
