/*
 * Forwards the document's rich-text requests to the editor pane and reports changes of the
 * editor's modified flag back to the document.
 */
#include "app/frame/EditorDocumentText.h"

#include <QTextDocument>

#include "app/document/QuilloraTavloDoc.h"
#include "app/editor/CEditorView.h"

EditorDocumentText::EditorDocumentText(CEditorView& editor, CQuilloraTavloDoc& document) : editor_(editor)
{
    // The document is the context object, so the connection ends when either side is destroyed.
    QObject::connect(&editor, &CEditorView::TextModifiedChanged, &document,
                     [&document](bool) { document.EditorModificationChanged(); });
}

RichTextStreamer& EditorDocumentText::Streamer() { return editor_; }

bool EditorDocumentText::IsModified() const { return editor_.document()->isModified(); }

void EditorDocumentText::ClearModified() { editor_.document()->setModified(false); }

void EditorDocumentText::ClearText()
{
    editor_.clear();
    editor_.document()->setModified(false);
}
