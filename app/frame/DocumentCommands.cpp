/*
 * Binds command ids to calls. The document's ids go through a map of closures, while the three
 * printing ids of the ink view are compared directly. A caller asks HandlesCommand first and calls
 * OnCommand after a yes. Neither target overrides StateOf, so the document's table decides when
 * these commands are enabled.
 */
#include "app/frame/DocumentCommands.h"

#include "app/document/CommandIds.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/views/InkView.h"

DocumentCommands::DocumentCommands(CQuilloraTavloDoc& document)
{
    // The closures outlive this constructor, so they copy a pointer; the document must outlive
    // this object.
    CQuilloraTavloDoc* doc = &document;
    handlers_ = {
        {command::kSave, [doc] { doc->OnSave(); }},
        {command::kSaveAs, [doc] { doc->OnSaveAs(); }},
        {command::kUndo, [doc] { doc->OnUndo(); }},
        {command::kRedo, [doc] { doc->OnRedo(); }},
        {command::kFirstPage, [doc] { doc->OnFirstPage(); }},
        {command::kPreviousPage, [doc] { doc->OnPreviousPage(); }},
        {command::kNextPage, [doc] { doc->OnNextPage(); }},
        {command::kLastPage, [doc] { doc->OnLastPage(); }},
        {command::kFitPage, [doc] { doc->OnFitPage(); }},
        {command::kEnlarge, [doc] { doc->OnEnlarge(); }},
        {command::kReduce, [doc] { doc->OnReduce(); }},
        {command::kAddAreaTool, [doc] { doc->OnAddAreaTool(); }},
        {command::kRemoveAreaTool, [doc] { doc->OnRemoveAreaTool(); }},
        {command::kAlternativeShape, [doc] { doc->OnAlternativeShape(); }},
        {command::kEditText, [doc] { doc->OnEditText(); }},
        {command::kTextSelector, [doc] { doc->OnTextSelector(); }},
        {command::kSelectAll, [doc] { doc->OnSelectAll(); }},
        {command::kInvertSelection, [doc] { doc->OnInvertSelection(); }},
        {command::kRemovePage, [doc] { doc->OnRemovePage(); }},
        {command::kInsertPage, [doc] { doc->OnInsertPage(); }},
        {command::kRotate, [doc] { doc->OnRotate(); }},
    };
}

void DocumentCommands::OnCommand(int id)
{
    const auto found = handlers_.find(id);
    // An id outside the map is ignored.
    if (found != handlers_.end()) {
        found->second();
    }
}

bool InkViewCommands::HandlesCommand(int id) const
{
    // Keep these ids in step with the chain in OnCommand: an id accepted only here would be taken
    // without effect, and no later target would get it.
    return id == command::kPrint || id == command::kPrintDirect || id == command::kPrintPreview;
}

void InkViewCommands::OnCommand(int id)
{
    if (id == command::kPrint) {
        view_.PrintWithDialog();
    } else if (id == command::kPrintDirect) {
        view_.PrintDirect();
    } else if (id == command::kPrintPreview) {
        view_.PrintPreview();
    }
}
