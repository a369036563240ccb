/*
 * Shows one text in a single-line box and hands back what was typed. The constructor moves the
 * text into text_; ToControls puts it in the box when the dialog opens, and FromControls replaces
 * text_ on acceptance. After a cancel Text() therefore still gives the initial text.
 */
#include "app/dialogs/EditTextDialog.h"

#include <utility>

#include <QFont>
#include <QLineEdit>
#include <QStringList>
#include <QVBoxLayout>

#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

namespace {

QFont EditFont()
{
    QFont font;
    // Families that cover the recognised scripts first; the rest falls back by glyph.
    font.setFamilies({QStringLiteral("Noto Sans CJK KR"), QStringLiteral("Noto Sans CJK TC"),
                      QStringLiteral("Noto Sans CJK SC"), QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(EditTextDialog::kFontPixels);
    return font;
}

}  // namespace

EditTextDialog::EditTextDialog(QWidget* parent, std::u16string text) : ExchangeDialog(parent), text_(std::move(text))
{
    setWindowTitle(UiText(kTextEditTextCaption));
    auto* layout = new QVBoxLayout(this);
    edit_ = new QLineEdit(this);
    edit_->setObjectName(QStringLiteral("text"));
    edit_->setFont(EditFont());
    edit_->setMinimumWidth(320);
    layout->addWidget(edit_);
    AddOkCancel(*layout);
}

void EditTextDialog::ToControls()
{
    edit_->setText(QString::fromStdU16String(text_));
    edit_->setFocus(Qt::OtherFocusReason);
    edit_->selectAll();
}

bool EditTextDialog::FromControls()
{
    // An emptied box is taken too: no check here keeps the dialog open.
    text_ = edit_->text().toStdU16String();
    return true;
}
