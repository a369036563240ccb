#pragma once

#include <deque>
#include <functional>
#include <vector>

#include <QString>
#include <QStringList>

#include "app/platform/UserPrompts.h"

// The user, scripted: each prompt takes the next step of the script, which must
// be of the same kind. A prompt with no step left, or of another kind, fails
// the running test and is answered as cancelled; steps left unused when the
// fake goes fail it too. No prompt ever opens a modal loop.
//
// An Exec step shows the dialog (so it fills its controls as when opened), runs
// the step's action on it, which plays the user (types, clicks "확인" or
// "취소"), and answers the dialog's result. A dialog still open after the
// action fails the test and is rejected.
class ScriptedPrompts final : public UserPrompts {
public:
    enum class Kind { Message, OpenFiles, SaveFile, ChooseFolder, Exec };

    // What a prompt was asked with, in order.
    struct Asked {
        Kind kind;
        QString text;      // message text, or dialog caption
        Buttons buttons = Buttons::Ok;
        Icon icon = Icon::None;
        QString filter;
        QString initial;   // folder or path the dialog started at
        QString defaultSuffix;
    };

    ~ScriptedPrompts() override;

    void AnswerMessage(Answer answer);
    void AnswerOpenFiles(const QStringList& files);
    void AnswerSaveFile(const QString& path);
    void AnswerChooseFolder(const QString& folder);
    void PlayDialog(std::function<void(QDialog&)> user);

    Answer Message(QWidget* parent, const QString& text, Buttons buttons, Icon icon) override;
    QStringList OpenFiles(QWidget* parent, const QString& caption, const QString& filter,
                          const QString& folder) override;
    QString SaveFile(QWidget* parent, const QString& caption, const QString& filter, const QString& initialPath,
                     const QString& defaultSuffix) override;
    QString ChooseFolder(QWidget* parent, const QString& caption, const QString& initialFolder) override;
    int Exec(QDialog& dialog) override;

    std::size_t Remaining() const { return steps_.size(); }

    std::vector<Asked> asked;

private:
    struct Step {
        Kind kind;
        Answer answer = Answer::Cancel;
        QStringList texts;
        std::function<void(QDialog&)> user;
    };

    // The next step when it is of this kind; otherwise fails the test.
    bool Take(Kind kind, Step& step);

    std::deque<Step> steps_;
};
