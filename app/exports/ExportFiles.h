#pragma once

#include <string>

#include <QString>

class CEditorView;
class CQuilloraTavloDoc;
class UserPrompts;
class QWidget;

// Where an export comes from: the editor's text while the lower pane shows the
// editor, else the converted content of every page.
struct ExportSource {
    CQuilloraTavloDoc& document;
    CEditorView* editor = nullptr;  // non-null only while the editor is shown
};

// One RTF file in text mode: the editor's rich text, or every page through an
// RTF writer (tables only with `includeTables`), telling the views about each
// page as it goes. True when every write succeeded.
bool WriteRtfExport(const ExportSource& source, const QString& path, bool includeTables);
// A UTF-8 text file with a byte-order mark, every line feed stored as CR LF:
// the editor's plain text or the text of every page. True when it was written.
bool WriteTextExport(const ExportSource& source, const QString& path);
// The text a mail carries: the editor's plain text, or every page's text.
std::u16string MailText(const ExportSource& source);

// "파일을 열 수 없음 "path"!" with OK.
void ShowCannotWrite(UserPrompts& prompts, QWidget* parent, const QString& path);
