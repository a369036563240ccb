/*
 * Builds the program in order of dependence: style and translation, then the stores, prompts and
 * launcher, then the application object that refers to them, which is initialised last. The
 * factories for the right half are filled in on the way, but run only when called with a parent
 * widget. A failed initialisation drops everything built so far and gives null.
 */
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

RightPaneViews ProgramRightPaneViews(std::function<CQuilloraTavloDoc*()> document, UserPrompts& prompts,
                                     RightPaneViews views)
{
    // A factory supplied by the caller is kept; only an empty one is replaced.
    if (!views.makeCorrectionView) {
        views.makeCorrectionView = [document, &prompts](QWidget* parent) -> QWidget* {
            CQuilloraTavloDoc* doc = document ? document() : nullptr;
            if (doc == nullptr) {
                return nullptr;
            }
            // A cross cast from the window to its FrameServices side; a window without that
            // interface gives null, which is handed to the view as it is.
            auto* frame = dynamic_cast<FrameServices*>(parent->window());
            auto* view = new CCorrectionView(*doc, prompts, frame, parent);
            // Qt drops the connection when either the document or the view is destroyed.
            QObject::connect(doc, &CQuilloraTavloDoc::viewsUpdate, view, &CCorrectionView::OnUpdate);
            return view;
        };
    }
    if (!views.makeEditorView) {
        views.makeEditorView = [&prompts](QWidget* parent) -> QWidget* { return new CEditorView(prompts, parent); };
    }
    return views;
}

Program::Program() = default;

Program::~Program()
{
    // The application holds references to the other parts, so it ends while they still exist.
    app.reset();
}

std::unique_ptr<Program> StartProgram(QApplication& application, std::unique_ptr<UserPrompts> prompts,
                                      RightPaneViews views)
{
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    auto program = std::make_unique<Program>();
    program->translator = std::make_unique<QTranslator>();
    // Installed only when the texts were found; otherwise Qt's own texts stay in use.
    if (program->translator->load(QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(program->translator.get());
    }
    program->settings = std::make_unique<QtSettingsStore>();
    program->machine = std::make_unique<QtMachineStore>();
    program->prompts = prompts ? std::move(prompts) : std::make_unique<QtUserPrompts>();
    program->launcher = std::make_unique<QtProcessLauncher>();
    // The document getter reads app at call time: it is still null while these arguments are
    // built, and set by the time InitInstance runs. The captured raw pointer stays good when the
    // unique_ptr is returned, because the Program itself does not move.
    program->app = std::make_unique<CQuilloraTavloApp>(
        AppPeers{*program->prompts, *program->settings, *program->machine, *program->launcher},
        ProgramRightPaneViews([raw = program.get()] { return raw->app ? raw->app->Document() : nullptr; },
                              *program->prompts, std::move(views)),
        ContentLayer::Factory(),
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
    // removeFirst needs an element, hence the test. For example, a list of program name and one
    // file becomes a list of that file alone.
    if (!arguments.isEmpty()) {
        arguments.removeFirst();
    }
    return arguments;
}
