#pragma once

#include <memory>
#include <string>

#include "app/document/UndoableAction.h"
#include "ink/AreaSettings.h"
#include "ink/InkPage.h"
#include "ink/PageArea.h"
#include "ink/PageContent.h"
#include "ink/StrokeList.h"

class CQuilloraTavloDoc;

// The undoable changes of the pages. Each acts on the page that was current
// when it was made, whatever page is current when it is undone or redone.
// Actions whose undo equals their redo keep the other side of an exchange.

// The page operations act on the document's pages; a page index that no longer
// names a page makes them do nothing.
class PageAction : public UndoableAction {
public:
    PageAction(CQuilloraTavloDoc& document, int page);
    int PageIndex() const override { return page_; }

protected:
    CQuilloraTavloDoc& Document() const { return *document_; }
    // Null when the index names no page.
    InkPage* Page() const;

    int page_;

private:
    CQuilloraTavloDoc* document_;
};

// Keeps the removed page, contents and all, while it is done.
class RemovePageAction final : public PageAction {
public:
    RemovePageAction(CQuilloraTavloDoc& document, int page);
    void DoRedo() override;
    void DoUndo() override;
    int LabelStringId() const override { return 59396; }

private:
    std::unique_ptr<InkPage> kept_;
};

// Made with the current page; the inserted page follows it, and the kept index
// names the inserted page while it is done.
class InsertPageAction final : public PageAction {
public:
    using PageAction::PageAction;
    void DoRedo() override;
    void DoUndo() override;
    int LabelStringId() const override { return 59397; }
};

class AddAreaAction final : public PageAction {
public:
    AddAreaAction(CQuilloraTavloDoc& document, int page, const PageArea& area);
    void DoRedo() override;
    void DoUndo() override;
    int UpdateKind() const override { return 1; }
    int LabelStringId() const override { return 32978; }

private:
    PageArea area_;
};

// Puts the area back at its old place, so the last area containing a point is
// the same one again.
class RemoveAreaAction final : public PageAction {
public:
    RemoveAreaAction(CQuilloraTavloDoc& document, int page, int areaIndex, const PageArea& area);
    void DoRedo() override;
    void DoUndo() override;
    int UpdateKind() const override { return 1; }
    int LabelStringId() const override { return 32979; }

private:
    int areaIndex_;
    PageArea area_;
};

class ShapeChoiceAction final : public PageAction {
public:
    ShapeChoiceAction(CQuilloraTavloDoc& document, int page, int group, int candidate);
    void DoRedo() override;
    void DoUndo() override { DoRedo(); }
    int UpdateKind() const override { return 2; }
    int LabelStringId() const override { return 32980; }

private:
    int group_;
    int candidate_;
};

class EditTextAction final : public PageAction {
public:
    EditTextAction(CQuilloraTavloDoc& document, int page, int line, std::u16string text);
    void DoRedo() override;
    void DoUndo() override { DoRedo(); }
    int UpdateKind() const override { return 2; }
    int LabelStringId() const override { return 32981; }

private:
    int line_;
    std::u16string text_;
};

class FontSizeAction final : public PageAction {
public:
    FontSizeAction(CQuilloraTavloDoc& document, int page, double size);
    void DoRedo() override;
    void DoUndo() override { DoRedo(); }
    int UpdateKind() const override { return 2; }
    int LabelStringId() const override { return 32982; }

private:
    double size_;
};

// Exchanges the kept content with the page's, through the owning pointers, so
// the action needs nothing of the content's concrete type.
class ConversionResultAction final : public PageAction {
public:
    ConversionResultAction(CQuilloraTavloDoc& document, int page, std::unique_ptr<PageContent> content);
    void DoRedo() override;
    void DoUndo() override { DoRedo(); }
    int UpdateKind() const override { return 2; }
    int LabelStringId() const override { return 32983; }

private:
    std::unique_ptr<PageContent> content_;
};

class InkEditAction final : public PageAction {
public:
    InkEditAction(CQuilloraTavloDoc& document, int page, StrokeList strokes);
    void DoRedo() override;
    void DoUndo() override { DoRedo(); }
    int LabelStringId() const override { return 32977; }

private:
    StrokeList strokes_;
};

class AreaSettingsAction final : public PageAction {
public:
    AreaSettingsAction(CQuilloraTavloDoc& document, int page, int areaIndex, const AreaSettings& settings);
    void DoRedo() override;
    void DoUndo() override { DoRedo(); }
    int UpdateKind() const override { return 1; }
    int LabelStringId() const override { return 32984; }

private:
    int areaIndex_;
    AreaSettings settings_;
};

// Turns every page; belongs to no page, so the current page stays.
class RotatePagesAction final : public UndoableAction {
public:
    explicit RotatePagesAction(CQuilloraTavloDoc& document);
    void DoRedo() override;
    void DoUndo() override;
    int LabelStringId() const override { return 32976; }

private:
    CQuilloraTavloDoc* document_;
};
