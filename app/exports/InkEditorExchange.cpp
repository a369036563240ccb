/*
 * Sends the current page's strokes to an outside program through a temporary text file and takes
 * the changed strokes back. OnInkEditor runs the whole exchange in order: make the file, write the
 * page, wait for the program, read back, tell the views, remove the file. The decision whether
 * anything was edited rests on the file's content alone, not on how the program ended. A change
 * enters the document as one pushed action, so the page's strokes are not altered directly here.
 */
#include "app/exports/InkEditorExchange.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <system_error>
#include <utility>

#include "app/document/PageActions.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/document/ViewHints.h"
#include "app/files/FileNames.h"
#include "app/files/PathText.h"
#include "app/files/ShellFolders.h"
#include "app/platform/ProcessLauncher.h"
#include "ink/StrokeList.h"
#include "ink/text/TextModeStreams.h"

namespace {

void RemoveFile(const QString& path)
{
    // The error code overload keeps a failed removal from throwing; a file left behind is
    // accepted.
    std::error_code ignored;
    std::filesystem::remove(ToPath(path), ignored);
}

// The strokes as they come back from a file the editor did not touch: the
// text form rounds pen widths, so only a difference beyond that is an edit.
StrokeList AfterTextRoundTrip(const StrokeList& strokes)
{
    std::stringstream text;
    // The classic locale keeps a user's decimal comma or digit grouping out of the numbers.
    text.imbue(std::locale::classic());
    strokes.Write(text);
    StrokeList read;
    read.Read(text);
    // If the text cannot be read back, the strokes themselves serve as the measure for the
    // comparison.
    return text.fail() ? strokes : read;
}

} // namespace

InkEditorExchange::InkEditorExchange(CQuilloraTavloDoc& document, ProcessLauncher& launcher, QString editorProgram)
    : document_(document), launcher_(launcher), editorProgram_(std::move(editorProgram))
{
}

bool InkEditorExchange::CanEdit() const
{
    // OnInkEditor does not repeat this test, so it has to be asked beforehand.
    return !document_.IsConverting();
}

void InkEditorExchange::OnInkEditor()
{
    const QString editor =
        editorProgram_.isEmpty() ? ProgramFolderProgram(QStringLiteral("QuilloraEditor")) : editorProgram_;
    const QString path = TempFileName(QStringLiteral("qln-ink"), QStringLiteral(".fpd"));
    // TempFileName has already created the file, so from here on each way out removes it.
    if (path.isEmpty()) {
        return;
    }
    if (!WritePageForEditor(path)) {
        RemoveFile(path);
        return;
    }
    if (!editor.isEmpty()) {
        // The user interface waits for the editor, as long as the user edits.
        launcher_.RunAndWait(editor, {path}, -1);
    }
    // Without an editor program the file is still as written, so this finds no difference and
    // pushes nothing.
    if (ReadBackFromEditor(path)) {
        document_.UpdateAllViews(kHintDocumentChanged);
    }
    RemoveFile(path);
}

bool InkEditorExchange::WritePageForEditor(const QString& path)
{
    TextModeOutputFile file;
    if (!file.Open(ToPath(path))) {
        return false;
    }
    std::ostream& out = file.Stream();
    out << document_.GetPageWidth() << ' ' << document_.GetPageHeight() << '\n';
    document_.GetCurrentPage().strokes.Write(out);
    return file.Close();
}

bool InkEditorExchange::ReadBackFromEditor(const QString& path)
{
    TextModeInputFile file;
    if (!file.Open(ToPath(path))) {
        return false;
    }
    std::istream& in = file.Stream();
    std::int32_t width = 0;
    std::int32_t height = 0;
    in >> width >> height;
    StrokeList strokes;
    strokes.Read(in);
    if (in.fail()) {
        return false;
    }
    // Comparing with the page's own strokes would turn mere rounding into an edit and leave an
    // undo step after a visit that changed nothing.
    if (strokes == AfterTextRoundTrip(document_.GetCurrentPage().strokes)) {
        return false;
    }
    document_.PushAction(
        std::make_unique<InkEditAction>(document_, document_.GetCurrentPageIndex(), std::move(strokes)));
    return true;
}
