/*
 * Asks for a word, or for a key with its value, in small forms whose public members carry the data
 * both ways. The caller sets the members, runs the dialog and reads them again after acceptance;
 * on opening they are copied to the boxes, and on accepting back from them. While the first box
 * holds nothing but white space, OK stays disabled.
 */
#include "app/dialogs/EntryDialogs.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

namespace {

// "확인" only while the first box holds more than white space; on opening the
// first box has the focus with all its text selected.
void EnableOkForText(QLineEdit& edit, QPushButton& ok)
{
    ok.setEnabled(!edit.text().trimmed().isEmpty());
}

void FocusAllText(QLineEdit& edit)
{
    edit.setFocus(Qt::OtherFocusReason);
    edit.selectAll();
}

} // namespace

VocabularyEntryDialog::VocabularyEntryDialog(QWidget* parent) : ExchangeDialog(parent)
{
    setWindowTitle(UiText(kTextVocabularyEntryCaption));
    auto* layout = new QVBoxLayout(this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("word"));
    layout->addWidget(edit_);
    ok_ = AddOkCancel(*layout);
    connect(edit_, &QLineEdit::textChanged, this, [this] { EnableOkForText(*edit_, *ok_); });
}

void VocabularyEntryDialog::ToControls()
{
    edit_->setText(text);
    // Needed besides the textChanged connection: setting an empty text in an already empty box
    // emits no signal, and OK would stay enabled.
    EnableOkForText(*edit_, *ok_);
    FocusAllText(*edit_);
}

bool VocabularyEntryDialog::FromControls()
{
    // White space at the ends is kept; trimming serves the OK check alone.
    text = WithoutLineBreaks(edit_->text());
    return true;
}

ReplacementEntryDialog::ReplacementEntryDialog(QWidget* parent) : ExchangeDialog(parent)
{
    setWindowTitle(UiText(kTextReplacementGroup));
    auto* layout = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    keyEdit_ = new QLineEdit(this);
    keyEdit_->setObjectName(QStringLiteral("key"));
    valueEdit_ = new QLineEdit(this);
    valueEdit_->setObjectName(QStringLiteral("value"));
    form->addRow(UiText(kTextReplaceWhatLabel), keyEdit_);
    form->addRow(UiText(kTextReplaceWithLabel), valueEdit_);
    layout->addLayout(form);
    ok_ = AddOkCancel(*layout);
    // The key alone decides; an empty value can be accepted.
    connect(keyEdit_, &QLineEdit::textChanged, this, [this] { EnableOkForText(*keyEdit_, *ok_); });
}

void ReplacementEntryDialog::ToControls()
{
    keyEdit_->setText(key);
    valueEdit_->setText(value);
    EnableOkForText(*keyEdit_, *ok_);
    FocusAllText(*keyEdit_);
}

bool ReplacementEntryDialog::FromControls()
{
    key = WithoutLineBreaks(keyEdit_->text());
    value = WithoutLineBreaks(valueEdit_->text());
    return true;
}
