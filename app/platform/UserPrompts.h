#pragma once

#include <QString>
#include <QStringList>

class QDialog;
class QWidget;

// Everything that asks the user and waits: message boxes, the file and folder
// dialogs, and the modal run of our own dialogs. Code never opens a modal loop
// itself, so tests replace the whole seam with ScriptedPrompts and no test
// ever waits for a user.
class UserPrompts {
public:
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Icon { None, Information, Warning, Question, Error };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~UserPrompts() = default;

    // A message box titled with the program's name; the buttons read
    // "예", "아니요", "취소", "확인". Closing it without a button answers
    // Cancel, or No when there is no Cancel button, or Ok for Ok alone.
    virtual Answer Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon) = 0;

    // `filter` is in the "description|patterns|...||" form of BuildOpenFilter.
    // The chosen existing files; empty when cancelled.
    virtual QStringList OpenFiles(QWidget* parent, const QString& caption, const QString& filter,
                                  const QString& folder) = 0;
    // The chosen path, with `defaultSuffix` added when the name has none; the
    // dialog asks before replacing an existing file. Empty when cancelled.
    virtual QString SaveFile(QWidget* parent, const QString& caption, const QString& filter,
                             const QString& initialPath, const QString& defaultSuffix) = 0;
    // The chosen folder; empty when cancelled.
    virtual QString ChooseFolder(QWidget* parent, const QString& caption, const QString& initialFolder) = 0;

    // Runs one of our dialogs modally; QDialog::Accepted or QDialog::Rejected.
    virtual int Exec(QDialog& dialog) = 0;
};

// The Qt dialogs.
class QtUserPrompts final : public UserPrompts {
public:
    Answer Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon) override;
    QStringList OpenFiles(QWidget* parent, const QString& caption, const QString& filter,
                          const QString& folder) override;
    QString SaveFile(QWidget* parent, const QString& caption, const QString& filter,
                     const QString& initialPath, const QString& defaultSuffix) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& initialFolder) override;
    int Exec(QDialog& dialog) override;
};
