/*
 * Shows modal Qt dialogs and turns their outcome into plain values: an answer, paths, or an empty
 * result on cancel. Message boxes are built with buttons labelled from the string table, and the
 * clicked button is then matched by pointer to find the answer.
 */
#include "app/platform/UserPrompts.h"

#include <QDialog>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include "app/files/OpenFilter.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"

namespace {

QMessageBox::Icon ToQtIcon(UserPrompts::Icon icon)
{
    switch (icon) {
    case UserPrompts::Icon::Information:
        return QMessageBox::Information;
    case UserPrompts::Icon::Warning:
        return QMessageBox::Warning;
    case UserPrompts::Icon::Question:
        return QMessageBox::Question;
    case UserPrompts::Icon::Error:
        return QMessageBox::Critical;
    case UserPrompts::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

UserPrompts::Answer QtUserPrompts::Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon)
{
    QMessageBox box(ToQtIcon(icon), UiText(kTextProgramTitle), text, QMessageBox::NoButton, parent);
    QAbstractButton* yes = nullptr;
    QAbstractButton* no = nullptr;
    QAbstractButton* ok = nullptr;
    QAbstractButton* cancel = nullptr;
    // Together with the Cancel test below this covers the four sets: YesNoCancel passes both
    // tests, OkCancel only the second, YesNo only the first, and Ok neither.
    if (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel) {
        yes = box.addButton(UiText(kTextButtonYes), QMessageBox::YesRole);
        no = box.addButton(UiText(kTextButtonNo), QMessageBox::NoRole);
        // The cast holds because addButton() with a text and a role creates a QPushButton.
        box.setDefaultButton(static_cast<QPushButton*>(yes));
    } else {
        ok = box.addButton(UiText(kTextButtonOk), QMessageBox::AcceptRole);
        box.setDefaultButton(static_cast<QPushButton*>(ok));
    }
    if (buttons == Buttons::OkCancel || buttons == Buttons::YesNoCancel) {
        cancel = box.addButton(UiText(kTextButtonCancel), QMessageBox::RejectRole);
    }
    // Escape and closing the window count as the mildest button present: Cancel, else No, else Ok.
    box.setEscapeButton(cancel != nullptr ? cancel : (no != nullptr ? no : ok));
    box.exec();
    const QAbstractButton* clicked = box.clickedButton();
    // Buttons not added stay null, so without the null test a null clickedButton() would match one
    // of them.
    if (clicked == yes && yes != nullptr) {
        return Answer::Yes;
    }
    if (clicked == no && no != nullptr) {
        return Answer::No;
    }
    if (clicked == ok && ok != nullptr) {
        return Answer::Ok;
    }
    if (cancel != nullptr) {
        return Answer::Cancel;
    }
    // Reached when no button matched and there is no Cancel; the answer is the one the escape
    // button stands for.
    return no != nullptr ? Answer::No : Answer::Ok;
}

QStringList QtUserPrompts::OpenFiles(QWidget* parent, const QString& caption, const QString& filter,
                                     const QString& folder)
{
    QFileDialog dialog(parent, caption, folder);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setNameFilters(ToQtNameFilters(filter));
    if (dialog.exec() != QDialog::Accepted) {
        return {};
    }
    return dialog.selectedFiles();
}

QString QtUserPrompts::SaveFile(QWidget* parent, const QString& caption, const QString& filter,
                                const QString& initialPath, const QString& defaultSuffix)
{
    QFileDialog dialog(parent, caption);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Lets the user type the name of a file that does not exist yet.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters(ToQtNameFilters(filter));
    dialog.setDefaultSuffix(defaultSuffix);
    if (!initialPath.isEmpty()) {
        // A full path sets both the folder shown and the name proposed.
        dialog.selectFile(initialPath);
    }
    // The second test protects constFirst(), which must not be called on an empty list.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

QString QtUserPrompts::ChooseFolder(QWidget* parent, const QString& caption, const QString& initialFolder)
{
    return QFileDialog::getExistingDirectory(parent, caption, initialFolder, QFileDialog::ShowDirsOnly);
}

int QtUserPrompts::Exec(QDialog& dialog)
{
    return dialog.exec();
}
