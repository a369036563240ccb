/*
 * Drives a real CEditorView through its commands and checks what comes out: the text, the written
 * RTF, the state of each command and the font size shown. The fixture cases type or load
 * something, call a handler and read the result back, often as a short description parsed from the
 * RTF. Formatting handlers work on the current selection, so a case that formats existing text
 * selects it first. Dialogs are answered by functions queued in the scripted prompts before the
 * handler runs. The font size and layout functions are tested without a widget.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include <QApplication>
#include <QClipboard>
#include <QFontDialog>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

#include "app/editor/CEditorView.h"
#include "app/editor/EditorFontSize.h"
#include "app/editor/EditorLayout.h"
#include "app/views/ColourMenu.h"
#include "editor/EditorTestDocument.h"
#include "fakes/ScriptedPrompts.h"
#include "richtext/RichTextDescription.h"

namespace {

// The test framework builds a new fixture for each test, so a case starts with an empty editor and
// no dialog answers left over from another.
class EditorView : public testing::Test {
protected:
    // textCursor() returns a copy. Inserting through it changes the document, and the editor's own
    // cursor moves along behind the new text, so repeated calls append.
    void Type(const QString& text) { editor.textCursor().insertText(text); }

    void SelectAll()
    {
        QTextCursor cursor = editor.textCursor();
        cursor.select(QTextCursor::Document);
        // The selection was made on a copy of the cursor and reaches the editor only when that
        // copy is set back.
        editor.setTextCursor(cursor);
    }

    std::string Rtf()
    {
        std::ostringstream out;
        editor.WriteRtf(out);
        return out.str();
    }

    // Must stay above the editor, which is built with it; members are destroyed in reverse order,
    // so the prompts outlive the editor.
    ScriptedPrompts prompts;
    CEditorView editor{prompts};
};

TEST_F(EditorView, StartsWithArialTwelvePoints)
{
    EXPECT_EQ(editor.document()->defaultFont().family(), QStringLiteral("Arial"));
    EXPECT_EQ(editor.document()->defaultFont().pointSize(), 12);
    EXPECT_FALSE(editor.document()->defaultFont().bold());
    EXPECT_EQ(editor.ShownFontSize(), 12);
}

TEST_F(EditorView, ReadsRtfFromTheStreamPositionToItsEnd)
{
    std::istringstream in("pages before the text{\\rtf1 kept\\par more}");
    // The leading text is 21 characters long, so offset 21 is the opening brace. A reader that
    // rewound the stream would meet the plain text first.
    in.seekg(21);
    editor.ReadRtf(in);
    // The blank after \rtf1 and after \par only ends the control word and is not text; the \par
    // itself becomes one CR LF.
    EXPECT_EQ(editor.GetPlainText(), u"kept\r\nmore");
}

TEST_F(EditorView, ReadingStartsAFreshUndoHistoryAndUnmodifiedText)
{
    QSignalSpy modified(&editor, &CEditorView::TextModifiedChanged);
    Type(QStringLiteral("typed"));
    ASSERT_EQ(modified.count(), 1);
    // takeFirst also empties the spy, so the next count starts again from zero.
    EXPECT_TRUE(modified.takeFirst().at(0).toBool());
    ASSERT_TRUE(editor.UpdateCommand(CEditorView::kUndo).enabled);

    std::istringstream in("{\\rtf1 loaded}");
    editor.ReadRtf(in);
    // Loading is not an edit: the modified flag is cleared and the typed text cannot be brought
    // back by undo. The change from modified to unmodified is still announced, once, with false.
    EXPECT_FALSE(editor.document()->isModified());
    EXPECT_FALSE(editor.UpdateCommand(CEditorView::kUndo).enabled);
    ASSERT_EQ(modified.count(), 1);
    EXPECT_FALSE(modified.takeFirst().at(0).toBool());

    // The new document reports its changes too.
    Type(QStringLiteral("x"));
    ASSERT_EQ(modified.count(), 1);
    EXPECT_TRUE(modified.takeFirst().at(0).toBool());
}

TEST_F(EditorView, WritesNothingToAFailedStream)
{
    Type(QStringLiteral("text"));
    std::ostringstream out;
    // Setting the flag by hand leaves the buffer usable, so output that bypassed the stream state
    // would still show up in str().
    out.setstate(std::ios::failbit);
    editor.WriteRtf(out);
    EXPECT_TRUE(out.str().empty());
}

TEST_F(EditorView, RtfSurvivesTheEditor)
{
    FillWithEveryFormat(*editor.document());
    // The document was filled directly through a cursor, so this is RTF that has not yet been read
    // by the editor. Reading it and writing again must change nothing, down to the byte.
    const std::string first = Rtf();
    std::istringstream in(first);
    editor.ReadRtf(in);
    EXPECT_EQ(Rtf(), first);
}

TEST_F(EditorView, PlainTextSeparatesLinesWithCrLf)
{
    // The no-break space is there because QTextDocument::toPlainText would turn it into an
    // ordinary blank; the editor's text must keep it.
    Type(QString::fromUtf16(u"a\u00A0"));
    editor.textCursor().insertBlock();
    Type(QString::fromUtf16(u"b\u2028c"));
    editor.textCursor().insertImage(QStringLiteral("nothing.png"));
    // The paragraph break and the line separator U+2028 both become CR LF. The image occupies one
    // object character in the document and leaves nothing in the text.
    EXPECT_EQ(editor.GetPlainText(), u"a\u00A0\r\nb\r\nc");

    std::basic_ostringstream<char16_t> out;
    editor.WritePlainText(out);
    // The stream form differs from GetPlainText: it starts with a byte-order mark and ends lines
    // with a bare LF.
    EXPECT_EQ(out.str(), u"\uFEFFa\u00A0\nb\nc");
}

TEST_F(EditorView, PlainTextOfTwoParagraphs)
{
    Type(QStringLiteral("a"));
    editor.textCursor().insertBlock();
    Type(QStringLiteral("b"));
    EXPECT_EQ(editor.GetPlainText(), u"a\r\nb");
    std::basic_ostringstream<char16_t> out;
    editor.WritePlainText(out);
    EXPECT_EQ(out.str(), u"\uFEFFa\nb");
}

TEST_F(EditorView, PasteInsertsPlainTextOnly)
{
    // The clipboard takes ownership of the data, so it is not deleted here.
    auto* mime = new QMimeData;
    mime->setHtml(QStringLiteral("<b>bold</b>"));
    mime->setText(QStringLiteral("bold"));
    QApplication::clipboard()->setMimeData(mime);
    editor.paste();
    EXPECT_EQ(editor.GetPlainText(), u"bold");
    // The HTML flavour is bold; a rich paste would put a b in front of 12pt.
    EXPECT_EQ(ReadAndDescribe(Rtf()), "l:[12pt]bold\n");
}

TEST_F(EditorView, CharacterCommandsToggleTheSelection)
{
    Type(QStringLiteral("word"));
    SelectAll();
    struct Case {
        int command;
        void (CEditorView::*handler)();
    };
    // The formats add up over the loop. Each command must still start unchecked while the earlier
    // ones are on, and the description afterwards shows all three as biu.
    for (const Case c : {Case{CEditorView::kBold, &CEditorView::OnBold}, Case{CEditorView::kItalic, &CEditorView::OnItalic},
                         Case{CEditorView::kUnderline, &CEditorView::OnUnderline}}) {
        EXPECT_FALSE(editor.UpdateCommand(c.command).checked) << c.command;
        (editor.*c.handler)();
        EXPECT_TRUE(editor.UpdateCommand(c.command).checked) << c.command;
    }
    EXPECT_EQ(ReadAndDescribe(Rtf()), "l:[biu12pt]word\n");
    editor.OnBold();
    EXPECT_FALSE(editor.UpdateCommand(CEditorView::kBold).checked);
}

TEST_F(EditorView, AlignmentAndBulletCommands)
{
    Type(QStringLiteral("one"));
    editor.textCursor().insertBlock();
    Type(QStringLiteral("two"));
    SelectAll();
    EXPECT_TRUE(editor.UpdateCommand(CEditorView::kAlignLeft).checked);
    editor.OnAlign(Qt::AlignHCenter);
    EXPECT_TRUE(editor.UpdateCommand(CEditorView::kCentre).checked);
    EXPECT_FALSE(editor.UpdateCommand(CEditorView::kAlignLeft).checked);
    editor.OnBullets();
    EXPECT_TRUE(editor.UpdateCommand(CEditorView::kBullets).checked);
    // The c stands for centred and the star for a bullet paragraph, so adding bullets must leave
    // the alignment alone.
    EXPECT_EQ(ReadAndDescribe(Rtf()), "c*:[12pt]one\nc*:[12pt]two\n");
    EXPECT_EQ(editor.document()->begin().textList()->format().style(), QTextListFormat::ListDisc);

    // The same handler takes the bullets off again, and the star disappears from the description.
    editor.OnBullets();
    EXPECT_FALSE(editor.UpdateCommand(CEditorView::kBullets).checked);
    editor.OnAlign(Qt::AlignRight);
    EXPECT_EQ(ReadAndDescribe(Rtf()), "r:[12pt]one\nr:[12pt]two\n");
}

TEST_F(EditorView, ColourCommandsSetTheTextColour)
{
    Type(QStringLiteral("c"));
    SelectAll();
    editor.OnColour(32937);
    EXPECT_EQ(ReadAndDescribe(Rtf()), "l:[12pt#ff0000]c\n");
    QPalette palette = editor.palette();
    // The automatic colour is read from the palette's WindowText role. An unusual colour is put
    // there first, so 1, 2, 3 must come back as 010203.
    palette.setColor(QPalette::WindowText, QColor(1, 2, 3));
    editor.setPalette(palette);
    editor.OnColour(ColourMenu::kAutomaticCommand);
    EXPECT_EQ(ReadAndDescribe(Rtf()), "l:[12pt#010203]c\n");
}

struct SizeCase {
    const char* boxText;
    double points;
    int shown;
};

TEST_F(EditorView, FontSizeBoxSetsAndShowsWholePoints)
{
    Type(QStringLiteral("s"));
    // Text that is no number falls back to 20 points, and blanks around a number are ignored.
    // Neighbouring cases expect different sizes, so a call that did nothing would be noticed.
    for (const SizeCase c : {SizeCase{"14", 14.0, 14}, SizeCase{"11", 11.0, 11}, SizeCase{"abc", 20.0, 20},
                             SizeCase{" 9 ", 9.0, 9}}) {
        SelectAll();
        editor.OnFontSizeAccepted(QString::fromLatin1(c.boxText));
        EXPECT_EQ(editor.currentCharFormat().fontPointSize() * 20, c.points * 20) << c.boxText;
        EXPECT_EQ(editor.ShownFontSize(), c.shown) << c.boxText;
    }
    // RTF counts \fs in half points: 39 is 19.5 points, which is shown as 19, cut rather than
    // rounded up.
    std::istringstream in("{\\rtf1\\fs39 half}");
    editor.ReadRtf(in);
    SelectAll();
    EXPECT_EQ(editor.ShownFontSize(), 19);
}

TEST(EditorFontSize, TypedTextReadsAsWholePoints)
{
    EXPECT_EQ(EditorFontSizeChoice(QStringLiteral("14")), 14);
    EXPECT_EQ(EditorFontSizeChoice(QStringLiteral("abc")), 20);
    // A fraction is not shortened to 10; it gets the same fallback of 20 as letters or an empty
    // box.
    EXPECT_EQ(EditorFontSizeChoice(QStringLiteral("10.5")), 20);
    EXPECT_EQ(EditorFontSizeChoice(QString()), 20);
}

TEST_F(EditorView, RedoAndUndoItems)
{
    EXPECT_FALSE(editor.UpdateCommand(CEditorView::kRedo).enabled);
    EXPECT_EQ(editor.UpdateCommand(CEditorView::kUndo).text, QString::fromUtf16(u"\uC2E4\uD589 \uCDE8\uC18C"));
    // The label is supplied even while redo is disabled.
    EXPECT_EQ(editor.UpdateCommand(CEditorView::kRedo).text, QString::fromUtf16(u"\uB2E4\uC2DC \uC2E4\uD589"));
    Type(QStringLiteral("abc"));
    editor.undo();
    // The three letters went in as one insertion, so a single undo removes them all.
    EXPECT_TRUE(editor.GetPlainText().empty());
    ASSERT_TRUE(editor.UpdateCommand(CEditorView::kRedo).enabled);
    editor.OnRedo();
    EXPECT_EQ(editor.GetPlainText(), u"abc");
    EXPECT_FALSE(editor.UpdateCommand(CEditorView::kRedo).enabled);
}

TEST_F(EditorView, ContextMenuItems)
{
    // The test owns the returned menu and deletes it before the fixture's editor goes.
    std::unique_ptr<QMenu> menu(editor.CreateContextMenu(QPoint(20, 20)));
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* action : menu->actions()) {
        // Separators are written as a dash, so one comparison covers the items, their order and
        // the grouping.
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    }
    EXPECT_EQ(texts, (QStringList{QString::fromUtf16(u"\uC798\uB77C\uB0B4\uAE30(&T)\tCtrl+X"),
                                  QString::fromUtf16(u"\uBCF5\uC0AC(&C)\tCtrl+C"),
                                  QString::fromUtf16(u"\uBD99\uC5EC\uB123\uAE30(&P)\tCtrl+V"),
                                  QString::fromUtf16(u"\uC0AD\uC81C(&D)\tDel"), QStringLiteral("-"),
                                  QString::fromUtf16(u"\uAE00\uAF34(&F)...")}));
    EXPECT_FALSE(menu->actions().at(0)->isEnabled());  // nothing selected to cut
}

TEST_F(EditorView, FontDialogSetsTheSelectionsFont)
{
    Type(QStringLiteral("f"));
    SelectAll();
    QString chosenFamily;
    // This function plays the user once OnFontDialog opens its dialog.
    prompts.PlayDialog([&chosenFamily](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        QFont font = fonts.currentFont();
        font.setPointSize(18);
        font.setItalic(true);
        fonts.setCurrentFont(font);
        // Read back from the dialog, which may settle on another family than the one requested;
        // the RTF must name the family finally chosen.
        chosenFamily = fonts.currentFont().family();
        dialog.accept();
    });
    editor.OnFontDialog();
    EXPECT_EQ(editor.currentCharFormat().fontPointSize(), 18.0);
    EXPECT_TRUE(editor.currentCharFormat().fontItalic());
    // A font table entry has its name after a blank and before a semicolon.
    EXPECT_NE(Rtf().find(" " + chosenFamily.toStdString() + ";"), std::string::npos) << Rtf();
}

TEST_F(EditorView, CancelledFontDialogChangesNothing)
{
    Type(QStringLiteral("f"));
    SelectAll();
    const std::string before = Rtf();
    prompts.PlayDialog([](QDialog& dialog) {
        auto& fonts = static_cast<QFontDialog&>(dialog);
        QFont font = fonts.currentFont();
        font.setPointSize(30);
        fonts.setCurrentFont(font);
        // The size was changed before rejecting, so an editor that ignored the dialog's result
        // would write 30 points.
        dialog.reject();
    });
    editor.OnFontDialog();
    EXPECT_EQ(Rtf(), before);
}

struct RectCase {
    QSize window;
    QRect expected;
};

TEST(EditorLayout, FormattingRectKeepsItsMarginsAndStaysPositive)
{
    // Left and top stay at 8; right and bottom are the window size less 16, but at least 1. A
    // width of 300 gives 284, 17 gives 1, and 16 or 10 would give 0 or -6 and are raised to 1. In
    // such small windows the right edge lies left of the left edge.
    for (const RectCase c : {RectCase{QSize(300, 200), QRect(QPoint(8, 8), QPoint(284, 184))},
                             RectCase{QSize(10, 200), QRect(QPoint(8, 8), QPoint(1, 184))},
                             RectCase{QSize(16, 16), QRect(QPoint(8, 8), QPoint(1, 1))},
                             RectCase{QSize(17, 17), QRect(QPoint(8, 8), QPoint(1, 1))}}) {
        const QRect rect = EditorFormattingRect(c.window);
        EXPECT_EQ(rect.left(), c.expected.left());
        EXPECT_EQ(rect.top(), c.expected.top());
        EXPECT_EQ(rect.right(), c.expected.right()) << c.window.width();
        EXPECT_EQ(rect.bottom(), c.expected.bottom()) << c.window.height();
    }
    EXPECT_EQ(EditorViewportMargins(QSize(300, 200)), QMargins(8, 8, 16, 16));
    // The order is left, top, right, bottom. At 20 twips to the point, 1200 twips are 60 points,
    // and the bottom margin is zero.
    EXPECT_EQ(EditorPrintMarginsTwips(), QMarginsF(1200, 1200, 1200, 0));
}

}  // namespace
