/*
 * Writes what the user exports, as an RTF file, as a Unicode text file or as a string for a mail.
 * Each export makes the same choice: with an editor in the source its text is taken, otherwise the
 * content of the document's pages. The two file exports return false when the file cannot be
 * opened or a write fails, and ShowCannotWrite words the matching message. Nothing here removes a
 * file that was only partly written.
 */
#include "app/exports/ExportFiles.h"

#include <cstddef>

#include "app/document/QuilloraTavloDoc.h"
#include "app/document/ViewHints.h"
#include "app/editor/CEditorView.h"
#include "app/files/PathText.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "export/PageCollectionExport.h"
#include "export/RtfWriter.h"
#include "ink/text/TextModeStreams.h"
#include "ink/text/WideFileStreams.h"

bool WriteRtfExport(const ExportSource& source, const QString& path, bool includeTables)
{
    TextModeOutputFile file;
    if (!file.Open(ToPath(path))) {
        return false;
    }
    if (source.editor != nullptr) {
        source.editor->WriteRtf(file.Stream());
    } else {
        // This branch's scope ends before Close below, so the writer is destroyed while its stream
        // is still open. Moving the writer out to function scope would reverse that order.
        CQuilloraTavloDoc& document = source.document;
        // The writer writes the document when it goes, before the file closes.
        RtfWriter writer(file.Stream());
        const PageCollection& pages = document.Pages();
        pages.WritePageSize(writer);
        for (std::size_t page = 0; page < pages.PageCount(); ++page) {
            // The views hear of a page before it is exported. The number passed grows by 4 a page:
            // 7, 11, 15.
            document.UpdateAllViews(kHintPageAction, static_cast<int>(4 * page + 7));
            document.UpdateAllViews(kHintPageSizeChanged);
            ExportPage(pages, writer, page, includeTables);
        }
    }
    return file.Close();
}

bool WriteTextExport(const ExportSource& source, const QString& path)
{
    WideOutputFile file;
    OpenWideOutputFile(file, ToPath(path));
    if (!file.IsOpen()) {
        return false;
    }
    if (source.editor != nullptr) {
        source.editor->WritePlainText(file);
    } else {
        WriteUnicodeText(source.document.Pages(), file);
    }
    // The stream state is taken before closing, and Close stands first in the condition so that it
    // runs even after a failed write.
    const bool written = !file.fail();
    return file.Close() && written;
}

std::u16string MailText(const ExportSource& source)
{
    return source.editor != nullptr ? source.editor->GetPlainText() : GetAllText(source.document.Pages());
}

void ShowCannotWrite(UserPrompts& prompts, QWidget* parent, const QString& path)
{
    // The path is joined on, not put in with arg(), so a "%1" in a file name stays as it is.
    prompts.Message(parent, UiText(kTextCannotOpenFile) + QStringLiteral(" \"") + path + QStringLiteral("\"!"),
                    UserPrompts::Buttons::Ok, UserPrompts::Icon::Warning);
}
