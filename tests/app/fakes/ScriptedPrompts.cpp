/*
 * Plays a queue of scripted answers to the program's prompts. The test fills the queue beforehand;
 * each prompt first notes how it was asked, then has Take fetch the front step and turns it into
 * its return value. Failures are reported without stopping the test, so every prompt still needs
 * an answer to go on with, and the destructor reports steps nobody used.
 */
#include "fakes/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>

namespace {

const char* KindName(ScriptedPrompts::Kind kind)
{
    switch (kind) {
    case ScriptedPrompts::Kind::Message:
        return "message box";
    case ScriptedPrompts::Kind::OpenFiles:
        return "open-files dialog";
    case ScriptedPrompts::Kind::SaveFile:
        return "save-file dialog";
    case ScriptedPrompts::Kind::ChooseFolder:
        return "folder dialog";
    case ScriptedPrompts::Kind::Exec:
        return "modal dialog";
    }
    // Reached only by a value outside the enum; there is no default label, so compilers can warn
    // when a new kind lacks its name.
    return "?";
}

} // namespace

ScriptedPrompts::~ScriptedPrompts()
{
    if (!steps_.empty()) {
        // ADD_FAILURE does not return from the function, so it can be used in a destructor and in
        // functions with a result.
        ADD_FAILURE() << steps_.size() << " scripted prompt(s) never came, the next a "
                      << KindName(steps_.front().kind);
    }
}

void ScriptedPrompts::AnswerMessage(Answer answer)
{
    steps_.push_back({Kind::Message, answer, {}, {}});
}

void ScriptedPrompts::AnswerOpenFiles(const QStringList& files)
{
    steps_.push_back({Kind::OpenFiles, Answer::Ok, files, {}});
}

void ScriptedPrompts::AnswerSaveFile(const QString& path)
{
    // Kept as a list of one, so that all file prompts share the same field of a step.
    steps_.push_back({Kind::SaveFile, Answer::Ok, {path}, {}});
}

void ScriptedPrompts::AnswerChooseFolder(const QString& folder)
{
    steps_.push_back({Kind::ChooseFolder, Answer::Ok, {folder}, {}});
}

void ScriptedPrompts::PlayDialog(std::function<void(QDialog&)> user)
{
    steps_.push_back({Kind::Exec, Answer::Ok, {}, std::move(user)});
}

// Both failure messages quote asked.back(), so each prompt must add its entry to asked before it
// calls this.
bool ScriptedPrompts::Take(Kind kind, Step& step)
{
    if (steps_.empty()) {
        ADD_FAILURE() << "unscripted " << KindName(kind) << ": \"" << asked.back().text.toStdString() << "\"";
        return false;
    }
    if (steps_.front().kind != kind) {
        ADD_FAILURE() << "a " << KindName(kind) << " came where the script expects a "
                      << KindName(steps_.front().kind) << ": \"" << asked.back().text.toStdString() << "\"";
        // The step that did not fit is used up as well: with a message and a folder scripted, a
        // save prompt takes the message away, and the folder prompt after it still matches.
        steps_.pop_front();
        return false;
    }
    step = std::move(steps_.front());
    steps_.pop_front();
    return true;
}

UserPrompts::Answer ScriptedPrompts::Message(QWidget*, const QString& text, Buttons buttons, Icon icon)
{
    asked.push_back({Kind::Message, text, buttons, icon, {}, {}, {}});
    Step step;
    if (!Take(Kind::Message, step)) {
        // A cancelled box can only give an answer it has a button for: No for yes and no, Ok where
        // that is the sole button, otherwise Cancel.
        return buttons == Buttons::YesNo ? Answer::No : (buttons == Buttons::Ok ? Answer::Ok : Answer::Cancel);
    }
    return step.answer;
}

QStringList ScriptedPrompts::OpenFiles(QWidget*, const QString& caption, const QString& filter,
                                       const QString& folder)
{
    asked.push_back({Kind::OpenFiles, caption, Buttons::Ok, Icon::None, filter, folder, {}});
    Step step;
    return Take(Kind::OpenFiles, step) ? step.texts : QStringList();
}

QString ScriptedPrompts::SaveFile(QWidget*, const QString& caption, const QString& filter,
                                  const QString& initialPath, const QString& defaultSuffix)
{
    asked.push_back({Kind::SaveFile, caption, Buttons::Ok, Icon::None, filter, initialPath, defaultSuffix});
    Step step;
    // value(0) gives an empty string for an empty list, so the caller sees an empty path, as it
    // does without a fitting step.
    return Take(Kind::SaveFile, step) ? step.texts.value(0) : QString();
}

QString ScriptedPrompts::ChooseFolder(QWidget*, const QString& caption, const QString& initialFolder)
{
    asked.push_back({Kind::ChooseFolder, caption, Buttons::Ok, Icon::None, {}, initialFolder, {}});
    Step step;
    return Take(Kind::ChooseFolder, step) ? step.texts.value(0) : QString();
}

int ScriptedPrompts::Exec(QDialog& dialog)
{
    asked.push_back({Kind::Exec, dialog.windowTitle(), Buttons::Ok, Icon::None, {}, {}, {}});
    Step step;
    if (!Take(Kind::Exec, step)) {
        return QDialog::Rejected;
    }
    // show() does not reset the result as exec() would; an Accepted from an earlier round would
    // otherwise still stand.
    dialog.setResult(QDialog::Rejected);
    dialog.show();
    // Lets the events posted by show() arrive before the scripted user touches the controls.
    QCoreApplication::processEvents();
    if (step.user) {
        step.user(dialog);
    }
    // accept() and reject() both hide the dialog, so one still visible was never answered; it is
    // closed here so that it does not stay open into later steps.
    if (dialog.isVisible()) {
        ADD_FAILURE() << "the scripted user left the dialog \"" << dialog.windowTitle().toStdString() << "\" open";
        dialog.reject();
    }
    return dialog.result();
}
