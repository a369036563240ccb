/*
 * Cleans the start folder, chooses a window title and asks the prompts for a folder; an empty
 * answer leaves chosenPath unchanged.
 */
#include "app/dialogs/FolderBrowser.h"

#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"

QString FolderBrowser::TrimmedInitialFolder(const QString& folder)
{
    QString trimmed = folder;
    while (!trimmed.isEmpty() && trimmed.back().isSpace()) {
        trimmed.chop(1);
    }
    // One separator goes at most: "D:/Notes/ " becomes "D:/Notes", while "D:/Notes//" becomes
    // "D:/Notes/".
    if (trimmed.endsWith(QLatin1Char('\\')) || trimmed.endsWith(QLatin1Char('/'))) {
        trimmed.chop(1);
    }
    return trimmed;
}

bool FolderBrowser::Browse(UserPrompts& prompts, QWidget* owner)
{
    QString title = caption;
    if (title.isEmpty()) {
        title = instruction.isEmpty() ? UiText(kTextFolderBrowserDefaultInstruction) : instruction;
    }
    const QString folder = prompts.ChooseFolder(owner, title, TrimmedInitialFolder(initialFolder));
    if (folder.isEmpty()) {
        return false;
    }
    chosenPath = folder;
    return true;
}
