/*
 * Puts a rich-text pane on top of QTextEdit; its whole content is one QTextDocument, which is
 * replaced, not refilled, when new RTF is read. Commands arrive by number in OnCommand, and the
 * character ones build a QTextCharFormat that holds just the properties to change and merge it at
 * the cursor. StateOf and UpdateCommand read the state at the cursor back for buttons and menus,
 * and WatchCommandStates says when to ask again. Printing sets its own margins on a printer that
 * others use too, so both print commands put the former margins back.
 */
#include "app/editor/CEditorView.h"

#include <cmath>
#include <iterator>
#include <memory>

#include <QContextMenuEvent>
#include <QFontDialog>
#include <QMenu>
#include <QPagedPaintDevice>
#include <QPrintDialog>
#include <QPrinter>
#include <QResizeEvent>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "app/document/CommandIds.h"
#include "app/editor/EditorFontSize.h"
#include "app/editor/EditorLayout.h"
#include "app/frame/CommandTables.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "app/richtext/RtfDocumentReader.h"
#include "app/richtext/RtfDocumentWriter.h"
#include "app/views/ColourMenu.h"
#include "app/views/PagePrinting.h"
#include "ink/NumericConversions.h"

namespace {

// String numbers for UiText, used when the context menu is built; they are not command numbers.
constexpr int kTextCut = 60500;
constexpr int kTextCopy = 60501;
constexpr int kTextPaste = 60502;
constexpr int kTextDelete = 60503;
constexpr int kTextFont = 60504;

QFont EditorDefaultFont()
{
    // fontconfig gives Arial's metric-compatible face where Arial is missing.
    QFont font(QStringLiteral("Arial"));
    // Set in points, not pixels, because ShownFontSize falls back to pointSize(), which is -1 for
    // a font sized in pixels.
    font.setPointSize(12);
    font.setBold(false);
    return font;
}

// The short item text of an undo or redo string: what follows its line feed.
QString ItemText(int id)
{
    const QString text = UiText(id);
    const qsizetype feed = text.indexOf(QLatin1Char('\n'));
    // For "Undo typing\nUndo" the feed is at 11 and mid(12) gives "Undo"; a text without a line
    // feed is used whole.
    return feed < 0 ? text : text.mid(feed + 1);
}

}  // namespace

CEditorView::CEditorView(UserPrompts& prompts, QWidget* parent) : QTextEdit(parent), prompts_(prompts)
{
    // This limits what the user pastes or drops; formats set by commands or read from RTF still
    // apply.
    setAcceptRichText(false);
    setLineWrapMode(QTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFont(EditorDefaultFont());
    // Made a child of the editor so that the next AdoptDocument gets rid of it through
    // setDocument.
    auto* initial = new QTextDocument(this);
    initial->setDefaultFont(EditorDefaultFont());
    AdoptDocument(initial);
    // These margins hold until the first resize; resizeEvent then works them out anew.
    const QMargins margins = EditorViewportMargins(size());
    setViewportMargins(margins);
}

void CEditorView::AdoptDocument(QTextDocument* document)
{
    // Read before setDocument, because the old document and its flag are gone afterwards.
    const bool wasModified = this->document() != nullptr && this->document()->isModified();
    // The old document, the editor's child, is deleted by setDocument.
    setDocument(document);
    document->setDefaultFont(EditorDefaultFont());
    // The signal belongs to the document, not to the editor, so each new document needs its own
    // connection; without it, edits after a load would go unreported.
    connect(document, &QTextDocument::modificationChanged, this, &CEditorView::TextModifiedChanged);
    // The new document starts unmodified and so sends no change of its own. Listeners that last
    // heard true would otherwise go on believing it.
    if (wasModified) {
        emit TextModifiedChanged(false);
    }
}

void CEditorView::ReadRtf(std::istream& in)
{
    // istreambuf_iterator hands over the raw bytes; formatted reading would skip white space,
    // which can be part of the text in RTF.
    std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    auto* fresh = new QTextDocument(this);
    fresh->setDefaultFont(EditorDefaultFont());
    ReadRtfDocument(bytes, *fresh);
    // Filling the document can leave undo steps and the modified flag behind. Both are reset
    // before AdoptDocument connects the signal, so a load is not reported as an edit and cannot be
    // undone.
    fresh->clearUndoRedoStacks();
    fresh->setModified(false);
    AdoptDocument(fresh);
    viewport()->update();
}

void CEditorView::WriteRtf(std::ostream& out)
{
    if (!out.good()) {
        return;
    }
    const std::string rtf = WriteRtfDocument(*document());
    out.write(rtf.data(), static_cast<std::streamsize>(rtf.size()));
    // Flushed so that a write error held back by buffering shows in the stream's state when the
    // caller looks.
    out.flush();
}

// Works on the raw text, because toPlainText would also turn no-break spaces into plain ones.
// U+2029 stands between paragraphs and U+2028 breaks a line within one; both become CR LF. No
// separator follows the last paragraph, so two paragraphs "a" and "b" give "a\r\nb" with no line
// end after it.
std::u16string CEditorView::GetPlainText() const
{
    const QString raw = document()->toRawText();
    std::u16string text;
    text.reserve(static_cast<std::size_t>(raw.size()));
    for (const QChar character : raw) {
        const char16_t unit = character.unicode();
        if (unit == u'\u2029' || unit == u'\u2028') {
            text += u"\r\n";
        } else if (unit != u'\uFFFC') {
            text.push_back(unit);
        }
    }
    return text;
}

// GetPlainText ends its lines with CR LF, so dropping each CR leaves the line feed: "a\r\nb" is
// written as the four units U+FEFF, a, LF, b.
void CEditorView::WritePlainText(std::basic_ostream<char16_t>& out) const
{
    std::u16string text = u"\uFEFF";
    for (const char16_t unit : GetPlainText()) {
        if (unit != u'\r') {
            text.push_back(unit);
        }
    }
    // The count is in char16_t units, not bytes, as the stream's character type asks.
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
}

// Merging touches only the properties set in the format, so making a selection of mixed sizes bold
// keeps each size.
void CEditorView::MergeFormat(const QTextCharFormat& format)
{
    // Over no selection the format applies to what is typed next.
    mergeCurrentCharFormat(format);
}

void CEditorView::OnBold()
{
    QTextCharFormat format;
    // One format, the one at the cursor, decides for the whole selection, so mixed text becomes
    // uniform. Black counts as bold and goes to Normal; DemiBold lies below the limit and goes to
    // Bold.
    format.setFontWeight(currentCharFormat().fontWeight() >= QFont::Bold ? QFont::Normal : QFont::Bold);
    MergeFormat(format);
}

void CEditorView::OnItalic()
{
    QTextCharFormat format;
    format.setFontItalic(!currentCharFormat().fontItalic());
    MergeFormat(format);
}

void CEditorView::OnUnderline()
{
    QTextCharFormat format;
    format.setFontUnderline(!currentCharFormat().fontUnderline());
    MergeFormat(format);
}

// Alignment belongs to paragraphs, not characters, so this bypasses MergeFormat: it changes each
// paragraph the selection touches, or the cursor's own when nothing is selected.
void CEditorView::OnAlign(Qt::Alignment alignment)
{
    setAlignment(alignment);
}

void CEditorView::OnBullets()
{
    QTextCursor cursor = textCursor();
    // The edit block joins the changes to all paragraphs into one undo step; each begin needs the
    // endEditBlock at the end.
    cursor.beginEditBlock();
    // The cursor's own paragraph decides the direction: if it is in a list, the selected
    // paragraphs leave their lists, otherwise they become one new list.
    if (cursor.currentList() != nullptr) {
        // Every paragraph of the selection leaves the list.
        const QTextBlock last = document()->findBlock(cursor.selectionEnd());
        // Without a selection start and end are equal and one paragraph is handled. A selection
        // that ends at the very start of a paragraph includes that paragraph too.
        for (QTextBlock block = document()->findBlock(cursor.selectionStart()); block.isValid();
             block = block.next()) {
            if (QTextList* own = block.textList()) {
                // remove() adds the list's indent to the paragraph, which would leave it shifted,
                // hence the indent of 0 below. The block format must be read after this call: one
                // read before still names the list, and setting it would put the paragraph back.
                own->remove(block);
                QTextCursor blockCursor(block);
                QTextBlockFormat format = block.blockFormat();
                format.setIndent(0);
                blockCursor.setBlockFormat(format);
            }
            if (block == last) {
                break;
            }
        }
    } else {
        cursor.createList(QTextListFormat::ListDisc);
    }
    cursor.endEditBlock();
}

void CEditorView::OnColour(int commandId)
{
    QTextCharFormat format;
    format.setForeground(ColourMenu::ColourOf(commandId, palette()));
    MergeFormat(format);
}

// Text that is no whole number arrives as 20, so "12.5" sets 20 points, while a typed "-3" is read
// as -3 and OnFontSize ignores it.
void CEditorView::OnFontSizeAccepted(const QString& boxText)
{
    OnFontSize(EditorFontSizeChoice(boxText));
}

// The fraction is cut, not rounded: 12.9 sets 12, and 0.5 becomes 0, which OnFontSize ignores.
void CEditorView::ApplyFontSize(double size)
{
    OnFontSize(SaturatingToInt(std::trunc(size)));
}

void CEditorView::OnFontSize(int points)
{
    if (points <= 0) {
        return;
    }
    // Sizes are kept in twips, 20 to the point.
    const int twips = points * 20;
    QTextCharFormat format;
    format.setFontPointSize(twips / 20.0);
    MergeFormat(format);
}

void CEditorView::OnRedo()
{
    redo();
}

void CEditorView::OnFontDialog()
{
    QFontDialog dialog(currentCharFormat().font(), this);
    if (prompts_.Exec(dialog) != QDialog::Accepted) {
        return;
    }
    QTextCharFormat format;
    // Takes over only the properties that are set in the chosen font; the other mode would also
    // write the unset ones, with default values, over the text's own.
    format.setFont(dialog.currentFont(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    MergeFormat(format);
}

// The margins of 1200 twips become 1200 / 20 = 60 points. They are set before print(), which lays
// the pages out to them, and they stay on the device afterwards; callers that share a printer hold
// a KeptMargins around this call.
void CEditorView::PrintTo(QPagedPaintDevice& device) const
{
    const QMarginsF twips = EditorPrintMarginsTwips();
    device.setPageMargins(twips / 20.0, QPageLayout::Point);
    document()->print(&device);
}

namespace {

// Puts the printer's margins back when the editor's print is over, so the
// views that print pages at true size keep the printer's own.
class KeptMargins {
public:
    // The units are kept with the margins because the numbers mean nothing without them: 25 read
    // in millimetres must not go back as 25 points.
    explicit KeptMargins(QPrinter& printer)
        : printer_(printer), units_(printer.pageLayout().units()), margins_(printer.pageLayout().margins())
    {
    }
    ~KeptMargins() { printer_.setPageMargins(margins_, units_); }
    // A copy would put the margins back a second time at its own end, so copying is ruled out.
    KeptMargins(const KeptMargins&) = delete;
    KeptMargins& operator=(const KeptMargins&) = delete;

private:
    // Held by reference, so the printer must outlive this object.
    QPrinter& printer_;
    QPageLayout::Unit units_;
    QMarginsF margins_;
};

}  // namespace

void CEditorView::PrintWithDialog()
{
    QPrinter& printer = printer_.ForNewPrint();
    QPrintDialog dialog(&printer, this);
    if (prompts_.Exec(dialog) == QDialog::Accepted) {
        // Taken after the dialog closes, so margins the user chose there are the ones put back.
        const KeptMargins kept(printer);
        PrintTo(printer);
    }
}

void CEditorView::PrintPreview()
{
    QPrinter& printer = printer_.ForNewPrint();
    // Stays in scope for the whole RunPrintPreview call, since the callback sets the print margins
    // each time it runs.
    const KeptMargins kept(printer);
    RunPrintPreview(printer, this, prompts_, [this](QPrinter& target) { PrintTo(target); });
}

// Cuts to whole twips, then to whole points: 10.99 gives 219 twips and shows as 10. Text with no
// size of its own shows the document's default, 12 from EditorDefaultFont.
int CEditorView::ShownFontSize() const
{
    const QTextCharFormat format = currentCharFormat();
    if (!format.hasProperty(QTextFormat::FontPointSize) || format.fontPointSize() <= 0) {
        return document()->defaultFont().pointSize();
    }
    const double twips = std::trunc(format.fontPointSize() * 20.0);
    return static_cast<int>(twips / 20.0);
}

CEditorView::CommandState CEditorView::UpdateCommand(int commandId) const
{
    CommandState state;
    const QTextCharFormat format = currentCharFormat();
    // Masking off the other bits lets the cases below compare for equality. Justified text matches
    // none of the three and leaves all their buttons unchecked.
    const Qt::Alignment alignment = this->alignment() & Qt::AlignHorizontal_Mask;
    switch (commandId) {
    case kBold: state.checked = format.fontWeight() >= QFont::Bold; break;
    case kItalic: state.checked = format.fontItalic(); break;
    case kUnderline: state.checked = format.fontUnderline(); break;
    case kAlignLeft: state.checked = alignment == Qt::AlignLeft || alignment == Qt::AlignLeading; break;
    case kCentre: state.checked = alignment == Qt::AlignHCenter; break;
    case kAlignRight: state.checked = alignment == Qt::AlignRight || alignment == Qt::AlignTrailing; break;
    case kBullets: state.checked = textCursor().currentList() != nullptr; break;
    case kUndo:
        state.enabled = document()->isUndoAvailable();
        state.text = ItemText(kUndo);
        break;
    case kRedo:
        state.enabled = document()->isRedoAvailable();
        state.text = ItemText(kRedo);
        break;
    default: break;
    }
    return state;
}

// Keep these numbers in step with OnCommand: one listed here alone would be claimed and then do
// nothing.
bool CEditorView::HandlesCommand(int id) const
{
    if (id >= kFirstColour && id <= kLastColour) {
        return true;
    }
    switch (id) {
    case kBold:
    case kItalic:
    case kUnderline:
    case kAlignLeft:
    case kCentre:
    case kAlignRight:
    case kBullets:
    case kUndo:
    case kRedo:
    case kFontDialog:
    case frame_id::kCut:
    case command::kCopy:
    case frame_id::kPaste:
    case frame_id::kDelete:
    case command::kSelectAll:
    case command::kPrint:
    case command::kPrintPreview:
        return true;
    default:
        return false;
    }
}

void CEditorView::OnCommand(int id)
{
    if (id >= kFirstColour && id <= kLastColour) {
        OnColour(id);
        return;
    }
    switch (id) {
    case kBold: OnBold(); break;
    case kItalic: OnItalic(); break;
    case kUnderline: OnUnderline(); break;
    case kAlignLeft: OnAlign(Qt::AlignLeft); break;
    case kCentre: OnAlign(Qt::AlignHCenter); break;
    case kAlignRight: OnAlign(Qt::AlignRight); break;
    case kBullets: OnBullets(); break;
    case kUndo: undo(); break;
    case kRedo: OnRedo(); break;
    case kFontDialog: OnFontDialog(); break;
    case frame_id::kCut: cut(); break;
    case command::kCopy: copy(); break;
    case frame_id::kPaste: paste(); break;
    // textCursor() returns a copy, but the removal acts on the shared document, so the text shown
    // changes too. With no selection nothing happens.
    case frame_id::kDelete: textCursor().removeSelectedText(); break;
    case command::kSelectAll: selectAll(); break;
    case command::kPrint: PrintWithDialog(); break;
    case command::kPrintPreview: PrintPreview(); break;
    default: break;
    }
}

// A number that HandlesCommand refuses still gets a default state here, so ask that method first.
// No value means that the answer lies elsewhere, not that the command is disabled.
std::optional<CommandState> CEditorView::StateOf(int id) const
{
    const bool selection = textCursor().hasSelection();
    switch (id) {
    case kBold:
    case kItalic:
    case kUnderline:
    case kAlignLeft:
    case kCentre:
    case kAlignRight:
    case kBullets:
    case kUndo:
    case kRedo:
        return UpdateCommand(id);
    case frame_id::kCut:
    case frame_id::kDelete:
        return CommandState{selection && !isReadOnly(), false, {}};
    case command::kCopy:
        // Copying leaves the text as it is, so read-only text allows it, unlike cut and delete.
        return CommandState{selection, false, {}};
    case frame_id::kPaste:
        return CommandState{canPaste() && !isReadOnly(), false, {}};
    case command::kSelectAll:
        return CommandState{!document()->isEmpty(), false, {}};
    default:
        // Printing follows the document's rule; colours and the font dialog are always on.
        return id == command::kPrint || id == command::kPrintPreview ? std::nullopt
                                                                      : std::optional<CommandState>(CommandState{});
    }
}

// Each call adds another set of connections and does not replace the earlier one. Every connection
// holds its own copy of the callback.
void CEditorView::WatchCommandStates(std::function<void()> changed)
{
    const auto notify = [changed = std::move(changed)] {
        // Calling an empty std::function would throw.
        if (changed) {
            changed();
        }
    };
    // These are the editor's signals, not the document's, so the connections outlast a change of
    // document in AdoptDocument.
    connect(this, &QTextEdit::cursorPositionChanged, this, notify);
    connect(this, &QTextEdit::selectionChanged, this, notify);
    connect(this, &QTextEdit::currentCharFormatChanged, this, notify);
    connect(this, &QTextEdit::undoAvailable, this, notify);
    connect(this, &QTextEdit::redoAvailable, this, notify);
}

QMenu* CEditorView::CreateContextMenu(const QPoint& viewportPoint)
{
    const QTextCursor at = cursorForPosition(viewportPoint);
    QTextCursor next = at;
    // Selects the one character after the clicked position, on a copy that leaves the user's
    // selection alone. At the end of the text the move fails, the selection stays empty and the
    // menu is made.
    next.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    if (next.selectedText() == QString(QChar(0xFFFC))) {
        return nullptr;  // no menu over an embedded object
    }
    // The editor is the parent, but the caller may delete the menu earlier, as contextMenuEvent
    // does; the enabled states below are those at creation.
    auto* menu = new QMenu(this);
    const bool selection = textCursor().hasSelection();
    QAction* cut = menu->addAction(UiText(kTextCut), this, &QTextEdit::cut);
    cut->setEnabled(selection && !isReadOnly());
    QAction* copyAction = menu->addAction(UiText(kTextCopy), this, &QTextEdit::copy);
    copyAction->setEnabled(selection);
    QAction* paste = menu->addAction(UiText(kTextPaste), this, &QTextEdit::paste);
    paste->setEnabled(canPaste());
    QAction* remove = menu->addAction(UiText(kTextDelete), this, [this] { textCursor().removeSelectedText(); });
    remove->setEnabled(selection && !isReadOnly());
    menu->addSeparator();
    QAction* font = menu->addAction(UiText(kTextFont), this, &CEditorView::OnFontDialog);
    font->setData(kFontDialog);
    return menu;
}

void CEditorView::contextMenuEvent(QContextMenuEvent* event)
{
    // The margins shift the viewport against the editor, and cursorForPosition counts from the
    // viewport, so the point is mapped from the screen position.
    std::unique_ptr<QMenu> menu(CreateContextMenu(viewport()->mapFromGlobal(event->globalPos())));
    if (menu) {
        menu->exec(event->globalPos());
    }
}

void CEditorView::resizeEvent(QResizeEvent* event)
{
    // Set before the base class handles the event, because the margins decide the width the text
    // is laid out to.
    setViewportMargins(EditorViewportMargins(event->size()));
    QTextEdit::resizeEvent(event);
}
