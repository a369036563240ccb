#pragma once

// A receiver of menu, toolbar and key commands. The frame offers each command
// to the active view, the document, the frame and the application, in this
// order; the first that handles the id takes it. An id nobody handles stays
// disabled, so a view that is not built yet simply leaves its commands off.
class CommandTarget {
public:
    virtual ~CommandTarget() = default;
    virtual bool HandlesCommand(int id) const = 0;
    virtual void OnCommand(int id) = 0;
};

// A right-hand view that applies the size of its font-size box; the frame
// calls it on Enter in the box and on a choice from the box's list.
class FontSizeTarget {
public:
    virtual ~FontSizeTarget() = default;
    // Page units for the correction view, whole points for the editor.
    virtual void ApplyFontSize(double size) = 0;
};
