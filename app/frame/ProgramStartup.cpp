#include "app/frame/ProgramStartup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "app/platform/MachineStore.h"
#include "app/platform/ProcessLauncher.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/UserPrompts.h"

Program::Program() = default;

Program::~Program()
{
    app.reset();
}

std::unique_ptr<Program> StartProgram(QApplication& application, std::unique_ptr<UserPrompts> prompts,
                                      RightPaneViews views)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto program = std::make_unique<Program>();
    program->translator = std::make_unique<QTranslator>();
    if (program->translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(program->translator.get());
    }
    program->settings = std::make_unique<QtSettingsStore>();
    program->machine = std::make_unique<QtMachineStore>();
    program->prompts = prompts ? std::move(prompts) : std::make_unique<QtUserPrompts>();
    program->launcher = std::make_unique<QtProcessLauncher>();
    program->app = std::make_unique<CQuilloraTavloApp>(
        AppPeers{*program->prompts, *program->settings, *program->machine, *program->launcher}, std::move(views));
    if (!program->app->InitInstance(ProgramArguments(application))) {
        return nullptr;
    }
    return program;
}

QStringList ProgramArguments(const QApplication& application)
{
    (void)application;
    // QCoreApplication::arguments() no longer holds the options Qt took.
    QStringList arguments = QCoreApplication::arguments();
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    return arguments;
}
