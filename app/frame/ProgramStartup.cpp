#include "app/frame/ProgramStartup.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QStyleFactory>
#include <QTranslator>

#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/editor/CEditorView.h"
#include "app/platform/MachineStore.h"
#include "app/platform/ProcessLauncher.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/UserPrompts.h"
#include "app/views/CorrectionView.h"
#include "recognition/content/ContentLayer.h"

namespace {

// The right half's real views, for any factory the caller left empty. They
// are made while the frame builds its panes, so the frame is their window.
RightPaneViews WithProgramViews(RightPaneViews views, Program& program)
{
    if (!views.makeCorrectionView) {
        views.makeCorrectionView = [&program](QWidget* parent) -> QWidget* {
            CQuilloraTavloDoc* document = program.app ? program.app->Document() : nullptr;
            if (document == nullptr) {
                return nullptr;
            }
            auto* frame = dynamic_cast<FrameServices*>(parent->window());
            auto* view = new CCorrectionView(*document, *program.prompts, frame, parent);
            QObject::connect(document, &CQuilloraTavloDoc::viewsUpdate, view, &CCorrectionView::OnUpdate);
            return view;
        };
    }
    if (!views.makeEditorView) {
        views.makeEditorView = [&program](QWidget* parent) -> QWidget* {
            return new CEditorView(*program.prompts, parent);
        };
    }
    return views;
}

}  // namespace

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
        AppPeers{*program->prompts, *program->settings, *program->machine, *program->launcher},
        WithProgramViews(std::move(views), *program), ContentLayer::Factory(),
        std::make_unique<ContentLayerOperations>());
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
