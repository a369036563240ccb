#pragma once

#include <QString>

class CQuilloraTavloDoc;
class ProcessLauncher;

// Edits the current page's strokes in the outside ink editor: the page goes
// into a private exchange file, the editor runs on it and the user interface
// waits until it ends, and strokes it changed come back as one undoable edit.
class InkEditorExchange {
public:
    // `editorProgram` empty: the program folder's "QuilloraEditor".
    InkEditorExchange(CQuilloraTavloDoc& document, ProcessLauncher& launcher, QString editorProgram = {});

    void OnInkEditor();
    // Disabled while a recognition job runs.
    bool CanEdit() const;

    // The page size line, then the page's strokes; true when all was written.
    bool WritePageForEditor(const QString& path);
    // True when the file holds well-formed strokes that differ from the page's,
    // and the edit was pushed.
    bool ReadBackFromEditor(const QString& path);

private:
    CQuilloraTavloDoc& document_;
    ProcessLauncher& launcher_;
    QString editorProgram_;
};
