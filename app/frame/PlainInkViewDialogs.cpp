/*
 * Gives two member dialogs the same row of OK and Cancel, wired to accept and reject, with no
 * fields to edit.
 */
#include "app/frame/PlainInkViewDialogs.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

namespace {

void AddButtons(QDialog& dialog)
{
    // The dialog is the parent of both objects and deletes them.
    auto* layout = new QVBoxLayout(&dialog);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
}

}  // namespace

PlainInkViewDialogs::PlainInkViewDialogs()
{
    AddButtons(area_);
    AddButtons(conversion_);
}
