#pragma once

#include <QString>

class QWidget;
class UserPrompts;

// Picks a folder through the prompts' folder dialog, starting at the initial
// folder without its trailing white space and one trailing "\" or "/".
// Every folder may be chosen.
class FolderBrowser {
public:
    QString initialFolder;
    // The window's title; without one the instruction text stands there, and
    // without that "Open".
    QString caption;
    QString instruction;
    // The folder chosen by the last successful Browse.
    QString chosenPath;

    // True when a folder was chosen.
    bool Browse(UserPrompts& prompts, QWidget* owner);

    static QString TrimmedInitialFolder(const QString& folder);
};
