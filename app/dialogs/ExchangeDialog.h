#pragma once

#include <QDialog>

class QBoxLayout;
class QPushButton;

// A dialog that exchanges its members with its controls only when it opens
// (each time it is shown) and on "확인"; "취소" leaves the members as they were.
class ExchangeDialog : public QDialog {
public:
    // Reads the controls (FromControls); closes when they were taken.
    void accept() override;

protected:
    explicit ExchangeDialog(QWidget* parent);

    // Members to controls; called each time the dialog opens.
    virtual void ToControls() = 0;
    // Controls to members on "확인"; false keeps the dialog open.
    virtual bool FromControls() = 0;

    // Adds the "확인" and "취소" buttons, right-aligned, to the layout; the
    // "확인" button is returned (the default button).
    QPushButton* AddOkCancel(QBoxLayout& layout);

    void showEvent(QShowEvent* event) override;
};

// Texts typed into a one-line box lose their line breaks: the stored tables
// keep one entry a line.
QString WithoutLineBreaks(QString text);
