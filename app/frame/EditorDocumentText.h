#pragma once

#include "app/document/DocumentPeers.h"

class CEditorView;
class CQuilloraTavloDoc;

// The editor pane as the document's rich text: the native document reads and
// writes the editor's text, and the editor's modified state counts for the
// document's.
class EditorDocumentText final : public EditorText {
public:
    EditorDocumentText(CEditorView& editor, CQuilloraTavloDoc& document);

    RichTextStreamer& Streamer() override;
    bool IsModified() const override;
    void ClearModified() override;
    void ClearText() override;

private:
    CEditorView& editor_;
};
