/*
 * Paints a gradient caption with elided white text and, when built with a frame, lays out two
 * buttons at its right end. ButtonWidth is the single source of the layout: TextRect and
 * resizeEvent both derive from it, so the text ends where the buttons begin. The buttons store no
 * selection; they ask the frame at each paint, so RedrawButtons has to follow a change of the
 * shown view.
 */
#include "app/views/PaneCaption.h"

#include <algorithm>
#include <utility>

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "app/platform/UiText.h"
#include "app/views/FrameServices.h"

namespace {

constexpr int kTextRichText = 33012;
constexpr int kTextGraphicsAndText = 33013;

// Our caption colours, light to dark.
const QColor kCaptionLight(0x5B, 0x8F, 0xC7);
const QColor kCaptionDark(0x22, 0x4A, 0x7E);
const QColor kPressedLight(255, 211, 138);
const QColor kPressedDark(255, 176, 90);

QFont CaptionFont(const QWidget& widget)
{
    QFont font = widget.font();
    font.setBold(true);
    return font;
}

void FillGradient(QPainter& painter, const QRect& rect, const QColor& from, const QColor& to)
{
    QLinearGradient gradient(rect.topLeft(), rect.bottomLeft());
    gradient.setColorAt(0.0, from);
    gradient.setColorAt(1.0, to);
    painter.fillRect(rect, gradient);
}

// The text is measured with the painter's current font, so callers set the bold font first.
void DrawElidedText(QPainter& painter, const QRect& rect, const QString& text, int alignment)
{
    const QString shown = painter.fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter.setPen(Qt::white);
    painter.drawText(rect, alignment | Qt::AlignVCenter | Qt::TextSingleLine, shown);
}

}  // namespace

PaneCaption::PaneCaption(const QString& text, QWidget* parent) : QWidget(parent), text_(text)
{
    // paintEvent fills the whole rectangle, so Qt need not erase the background first. A paint
    // that left a part uncovered would show stale pixels there.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

PaneCaption::PaneCaption(const QString& text, FrameServices& frame, QWidget* parent) : PaneCaption(text, parent)
{
    // The flags must match the values IsSelected compares with: 1 while the editor is shown, 0
    // otherwise. The caption is the parent and deletes both buttons.
    editorButton_ = new CaptionButton(UiText(kTextRichText), 1, frame, this);
    correctionButton_ = new CaptionButton(UiText(kTextGraphicsAndText), 0, frame, this);
    for (CaptionButton* button : {editorButton_, correctionButton_}) {
        connect(button, &QAbstractButton::clicked, this, [this] { emit command(kButtonCommand); });
    }
}

int PaneCaption::ButtonWidth() const
{
    if (editorButton_ == nullptr) {
        return 0;
    }
    // A caption too narrow for both buttons beside its text narrows them
    // alike, so the text keeps its room, but never so far that the buttons
    // become unreadable or leave the caption.
    const int left = width() > kTextIndent ? kTextIndent : 0;
    const int textWidth = QFontMetrics(CaptionFont(*this)).horizontalAdvance(text_);
    // With a text 100 pixels wide, a caption of 400 leaves (400 - 16 - 100 - 8) / 2 = 138, cut to
    // 134; one of 300 leaves 88. At 60 the result is negative and is raised to 40, then held to
    // half the caption, 30, so the pair still fits.
    const int spare = (width() - left - textWidth - kTextGap) / 2;
    return std::min(std::clamp(spare, kMinimumButtonWidth, kButtonWidth), width() / 2);
}

QRect PaneCaption::TextRect() const
{
    const int left = width() > kTextIndent ? kTextIndent : 0;
    // In that 300-pixel caption the buttons take 176, so the text runs from 16 to 124: its own 100
    // pixels and the gap of 8.
    const int right = std::max(0, editorButton_ != nullptr ? width() - 2 * ButtonWidth() : width());
    // No room left: an empty rectangle where the buttons begin.
    return QRect(std::min(left, right), 0, std::max(0, right - left), height());
}

void PaneCaption::RedrawButtons()
{
    if (editorButton_ != nullptr) {
        editorButton_->update();
        correctionButton_->update();
    }
}

void PaneCaption::resizeEvent(QResizeEvent* event)
{
    if (editorButton_ != nullptr) {
        const int button = ButtonWidth();
        // Both are placed from the right edge, so an odd pixel goes to the text side.
        editorButton_->setGeometry(width() - 2 * button, 0, button, height());
        correctionButton_->setGeometry(width() - button, 0, button, height());
    }
    QWidget::resizeEvent(event);
}

void PaneCaption::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    FillGradient(painter, rect(), kCaptionLight, kCaptionDark);
    painter.setFont(CaptionFont(*this));
    DrawElidedText(painter, TextRect(), text_, Qt::AlignLeft);
}

CaptionButton::CaptionButton(const QString& text, int flag, FrameServices& frame, QWidget* parent)
    : QAbstractButton(parent), flag_(flag), frame_(frame)
{
    setText(text);
}

bool CaptionButton::IsSelected() const
{
    // The bool is turned into 1 or 0 to compare with the flag, so one of the caption's two buttons
    // is selected at any time.
    return flag_ == (frame_.IsEditorShown() ? 1 : 0);
}

void CaptionButton::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QColor from = isDown() ? kPressedLight : kCaptionLight;
    QColor to = isDown() ? kPressedDark : kCaptionDark;
    const bool selected = IsSelected();
    // Swapping the ends turns the gradient upside down. It applies to the pressed colours too, so
    // a selected button still looks selected while held down.
    if (selected) {
        std::swap(from, to);
    }
    FillGradient(painter, rect(), from, to);
    // Sunken when selected: dark top-left, light bottom-right.
    const QRect edge = rect().adjusted(0, 0, -1, -1);
    painter.setPen(selected ? Qt::black : Qt::white);
    painter.drawLine(edge.topLeft(), edge.topRight());
    painter.drawLine(edge.topLeft(), edge.bottomLeft());
    painter.setPen(selected ? Qt::white : Qt::black);
    painter.drawLine(edge.bottomLeft(), edge.bottomRight());
    painter.drawLine(edge.topRight(), edge.bottomRight());
    painter.setFont(CaptionFont(*this));
    DrawElidedText(painter, rect(), text(), Qt::AlignHCenter);
}
