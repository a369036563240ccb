#pragma once

#include <QAbstractButton>
#include <QRect>
#include <QString>
#include <QWidget>

class FrameServices;
class CaptionButton;

// The caption row above a half of the main window: a gradient with the text in
// white. The right caption also carries the two buttons that show which view
// the right half holds.
class PaneCaption final : public QWidget {
    Q_OBJECT

public:
    static constexpr int kButtonWidth = 134;
    // How narrow the buttons may get in a narrow caption, and the room kept
    // between the text and the buttons.
    static constexpr int kMinimumButtonWidth = 40;
    static constexpr int kTextGap = 8;
    static constexpr int kTextIndent = 16;
    // The command both buttons send; nothing handles it.
    static constexpr int kButtonCommand = 32784;

    // The left caption: text only.
    PaneCaption(const QString& text, QWidget* parent = nullptr);
    // The right caption, with the editor and correction buttons reading `frame`.
    PaneCaption(const QString& text, FrameServices& frame, QWidget* parent = nullptr);

    // Where the text is drawn (elided to fit); it ends where the buttons begin.
    QRect TextRect() const;
    // The width of each button now: 134 while the caption holds them beside
    // its whole text, else narrower.
    int ButtonWidth() const;
    // Null on the left caption; flag 1 the editor's button, 0 the correction view's.
    CaptionButton* Button(int flag) const { return flag == 1 ? editorButton_ : correctionButton_; }
    // Repaints the buttons after the right half changed its view.
    void RedrawButtons();

signals:
    void command(int id);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QString text_;
    CaptionButton* editorButton_ = nullptr;
    CaptionButton* correctionButton_ = nullptr;
};

// One of the right caption's buttons; selected while the right half shows its view.
class CaptionButton final : public QAbstractButton {
    Q_OBJECT

public:
    CaptionButton(const QString& text, int flag, FrameServices& frame, QWidget* parent);

    int Flag() const { return flag_; }
    bool IsSelected() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int flag_;
    FrameServices& frame_;
};
