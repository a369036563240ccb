/*
 * Lets tests work a dialog through the object names of its controls, with every helper going
 * through Control, so a missing control ends each of them in the same way.
 */
#pragma once

#include <gtest/gtest.h>

#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QString>
#include <QStringList>

// Finding and using a dialog's controls by object name, as the user would.
template <typename Widget>
Widget& Control(QWidget& dialog, const char* name)
{
    auto* widget = dialog.findChild<Widget*>(QString::fromLatin1(name));
    // A reference cannot be null, so a missing control is recorded as a failure and then thrown.
    if (widget == nullptr) {
        ADD_FAILURE() << "no control " << name;
        throw std::runtime_error(name);
    }
    return *widget;
}

inline void Type(QWidget& dialog, const char* name, const QString& text)
{
    // Replaces the whole text and does not emit textEdited, unlike real typing.
    Control<QLineEdit>(dialog, name).setText(text);
}

inline void ClickOk(QDialog& dialog)
{
    Control<QPushButton>(dialog, "ok").click();
}

inline void ClickCancel(QDialog& dialog)
{
    Control<QPushButton>(dialog, "cancel").click();
}

inline QStringList Rows(QWidget& dialog, const char* list)
{
    QStringList rows;
    const QListWidget& widget = Control<QListWidget>(dialog, list);
    for (int row = 0; row < widget.count(); ++row) {
        rows += widget.item(row)->text();
    }
    return rows;
}
