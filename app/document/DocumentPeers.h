#pragma once

class RichTextStreamer;

// The parts of the program the document talks to but does not own. Each is
// optional: without it the document does what a program without that part
// would (no job is ever running, the rich text passes through untouched, no
// dialog needs preparing).

// Whoever owns the recognition job (the ink view).
class RecognitionJobOwner {
public:
    virtual ~RecognitionJobOwner() = default;
    virtual bool IsConverting() const = 0;
    // Cancels a running job and waits until its worker has ended, so the pages
    // it reads may change.
    virtual void StopAndWait() = 0;
};

// The editor pane's rich text. The document's modified flag includes the
// editor's; the editor reports changes through
// CQuilloraTavloDoc::EditorModificationChanged.
class EditorText {
public:
    virtual ~EditorText() = default;
    virtual RichTextStreamer& Streamer() = 0;
    virtual bool IsModified() const = 0;
    virtual void ClearModified() = 0;
    // Empties the rich text (a new document).
    virtual void ClearText() = 0;
};

// The conversion dialogs, prepared for a document just loaded: the page scope
// becomes all pages, the page range and the language follow the document.
class ConversionDialogsSetup {
public:
    virtual ~ConversionDialogsSetup() = default;
    virtual void PrepareForLoadedDocument(int currentPage, int pageCount, int languageIndex) = 0;
};
