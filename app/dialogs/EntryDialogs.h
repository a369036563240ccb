#pragma once

#include <QString>

#include "app/dialogs/ExchangeDialog.h"

class QLineEdit;
class QPushButton;

// One word of the personal lexicon ("개인 어휘 항목"). The edit is named "word".
class VocabularyEntryDialog final : public ExchangeDialog {
public:
    explicit VocabularyEntryDialog(QWidget* parent);

    QString text;

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    QLineEdit* edit_;
    QPushButton* ok_;
};

// One replacement pair ("자동 바꿈"). The edits are named "key" and "value".
class ReplacementEntryDialog final : public ExchangeDialog {
public:
    explicit ReplacementEntryDialog(QWidget* parent);

    QString key;
    QString value;

protected:
    void ToControls() override;
    bool FromControls() override;

private:
    QLineEdit* keyEdit_;
    QLineEdit* valueEdit_;
    QPushButton* ok_;
};
