#pragma once

#include <functional>
#include <memory>

#include <QStringList>
#include <QTranslator>

#include "app/frame/MainFrame.h"
#include "app/frame/QuilloraTavloApp.h"
#include "app/platform/MachineStore.h"
#include "app/platform/ProcessLauncher.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/UserPrompts.h"

class CQuilloraTavloDoc;
class QApplication;
class QTranslator;

// The program's own parts: the desktop seams and the application object.
struct Program {
    Program();
    ~Program();

    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<MachineStore> machine;
    std::unique_ptr<UserPrompts> prompts;  // the Qt dialogs unless replaced
    std::unique_ptr<ProcessLauncher> launcher;
    std::unique_ptr<QTranslator> translator;
    std::unique_ptr<CQuilloraTavloApp> app;
};

// The right half's real views, for any factory `views` left empty: the
// correction view over the application's document (null until it exists) and
// the editor. They are made while the frame builds its panes, so the frame is
// their window.
RightPaneViews ProgramRightPaneViews(std::function<CQuilloraTavloDoc*()> document, UserPrompts& prompts,
                                     RightPaneViews views = {});

// Prepares the running QApplication (the Fusion style and Qt's Korean texts)
// and starts the application over its arguments after the program name. A
// null `prompts` uses the Qt dialogs. Null when the start-up failed.
std::unique_ptr<Program> StartProgram(QApplication& application, std::unique_ptr<UserPrompts> prompts = {},
                                      RightPaneViews views = {});

// The arguments after the program name, as Qt left them.
QStringList ProgramArguments(const QApplication& application);
