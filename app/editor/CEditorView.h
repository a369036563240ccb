#pragma once

#include <istream>
#include <ostream>
#include <string>

#include <QString>
#include <QTextEdit>

#include "app/frame/CommandTarget.h"
#include "app/views/ViewPrinter.h"
#include "ink/RichTextStreamer.h"

class QMenu;
class QPagedPaintDevice;
class QPrinter;
class UserPrompts;

// The rich-text editor of the right half: the whole converted document as
// formatted text. Its undo history is its text document's own, apart from the
// document's. The native document stores its text as RTF through the
// RichTextStreamer operations. Paste takes plain text only, so nothing pasted
// is lost at the next save. While it is the active view the frame routes the
// character, paragraph, colour, font, edit, undo and printing commands to it;
// while it is shown it takes the editor font-size box.
class CEditorView final : public QTextEdit, public RichTextStreamer, public CommandTarget, public FontSizeTarget {
    Q_OBJECT
public:
    // The state an update handler gives a command's button or menu item.
    using CommandState = ::CommandState;

    // Command numbers of the frame's routing.
    static constexpr int kBold = 32883;
    static constexpr int kItalic = 32884;
    static constexpr int kUnderline = 32886;
    static constexpr int kAlignLeft = 32887;
    static constexpr int kCentre = 32888;
    static constexpr int kAlignRight = 32889;
    static constexpr int kBullets = 32890;
    static constexpr int kUndo = 57643;
    static constexpr int kRedo = 57644;
    static constexpr int kFontDialog = 57696;
    static constexpr int kFontSizeBox = 154;
    static constexpr int kFirstColour = 32928;
    static constexpr int kLastColour = 32944;

    explicit CEditorView(UserPrompts& prompts, QWidget* parent = nullptr);

    // Replaces the whole text with the RTF from the stream's position to its
    // end; the editor's undo history and modified flag start afresh. A stream
    // that fails before its end keeps what was read.
    void ReadRtf(std::istream& in) override;
    // Writes the whole text as RTF; a stream already failed gets nothing.
    void WriteRtf(std::ostream& out) override;

    // The whole text, lines separated by CR LF, embedded objects left out.
    std::u16string GetPlainText() const;
    // U+FEFF, then the whole text with lines ending in a line feed alone.
    void WritePlainText(std::basic_ostream<char16_t>& out) const;

    // Command handlers the frame calls.
    void OnBold();
    void OnItalic();
    void OnUnderline();
    void OnAlign(Qt::Alignment alignment);
    void OnBullets();
    void OnColour(int commandId);  // 32928 to 32944, the colour menu's
    void OnFontSizeAccepted(const QString& boxText);
    // The selection's size in whole points; a size of 0 or less changes nothing.
    void OnFontSize(int points);
    void OnRedo();
    void OnFontDialog();
    // The print margins applied, the whole text printed.
    void PrintTo(QPagedPaintDevice& device) const;
    // The application's printer, used for every print and preview from now on.
    void SetPrinter(ViewPrinter::Source printer) { printer_.Share(std::move(printer)); }
    // Asks for the printer, then prints the whole text. The editor's margins
    // hold for its own prints only: the printer keeps the ones it had.
    void PrintWithDialog();
    void PrintPreview();

    // Update handlers: whether a command is enabled and checked, and the
    // undo and redo item texts.
    CommandState UpdateCommand(int commandId) const;
    // The size the font-size box shows for the selection: whole points,
    // truncated; the default size where the text has none of its own.
    int ShownFontSize() const;

    // CommandTarget: the commands above with their update handlers.
    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;
    std::optional<::CommandState> StateOf(int id) const override;
    void WatchCommandStates(std::function<void()> changed) override;

    // FontSizeTarget: the editor box, in whole points.
    void ApplyFontSize(double size) override;
    std::optional<double> FontSizeToShow() const override { return ShownFontSize(); }

    // The context menu of the editor (cut, copy, paste, delete, font), or
    // null over an embedded object. The caller owns it.
    QMenu* CreateContextMenu(const QPoint& viewportPoint);

signals:
    // The editor's text became modified or unmodified.
    void TextModifiedChanged(bool modified);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void AdoptDocument(QTextDocument* document);
    void MergeFormat(const QTextCharFormat& format);

    UserPrompts& prompts_;
    ViewPrinter printer_;
};
