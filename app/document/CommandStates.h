#pragma once

#include <map>

#include <QString>

// What the enabling of the document's commands depends on.
struct CommandInput {
    bool converting = false;  // a recognition job exists
    int currentPage = 0;
    int pageCount = 1;
    int areaTool = 0;
    int correctionTool = 2;
    bool fitPage = true;
    bool hasShapeGroups = false;  // the current page's display layout shows a shape
    bool hasTextLines = false;
    bool selectionEmpty = true;   // of the current page's layout
    bool lowerPaneShowsCorrection = true;  // not the editor
    bool canUndo = false;
    bool canRedo = false;
    QString undoLabel;
    QString redoLabel;
    QString conversionSettingsText;  // the global settings' description
};

struct CommandState {
    bool enabled = true;
    bool checked = false;
    QString text;  // empty: the item keeps its own text
};

// The state of every command the document rules, and the texts of the page and
// settings panes, by id (CommandIds.h). Commands not listed (enlarge, reduce,
// start-or-cancel) have no rule and stay enabled. The frame applies the table.
std::map<int, CommandState> CommandStates(const CommandInput& input);
