/*
 * Gives derived dialogs their opening and closing sequence. A show that the program causes fills
 * the controls through ToControls, and the OK button leads to accept, which closes the dialog
 * after FromControls returned true. Rejecting calls neither.
 */
#include "app/dialogs/ExchangeDialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QShowEvent>

#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

ExchangeDialog::ExchangeDialog(QWidget* parent) : QDialog(parent)
{
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
}

void ExchangeDialog::accept()
{
    if (FromControls()) {
        QDialog::accept();
    }
}

void ExchangeDialog::showEvent(QShowEvent* event)
{
    // Spontaneous shows come from the window system, such as restoring a minimised window;
    // refilling then would overwrite what the user has typed.
    if (!event->spontaneous()) {
        ToControls();
    }
    QDialog::showEvent(event);
}

QPushButton* ExchangeDialog::AddOkCancel(QBoxLayout& layout)
{
    auto* buttons = new QDialogButtonBox(this);
    QPushButton* ok = buttons->addButton(UiText(kTextButtonOk), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = buttons->addButton(UiText(kTextButtonCancel), QDialogButtonBox::RejectRole);
    ok->setObjectName(QStringLiteral("ok"));
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &ExchangeDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &ExchangeDialog::reject);
    layout.addWidget(buttons);
    return ok;
}

QString WithoutLineBreaks(QString text)
{
    text.remove(QLatin1Char('\r'));
    text.remove(QLatin1Char('\n'));
    return text;
}
