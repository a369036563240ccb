/*
 * Starts a conversion in the assembled program, then replaces the document or closes the window,
 * and checks that the worker has returned before its page goes. SetUp opens next.unp to note its
 * stroke count, then converted.unp, which the job works on. The recogniser reads the strokes at
 * every step until it is told to stop, and sets a flag as its last act. The tests compare that
 * flag with the moment the new document shows. The flags are atomic because the worker writes them
 * while the test thread reads them.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include "app/conversion/ConversionCommands.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/frame/MainFrame.h"
#include "app/frame/QuilloraTavloApp.h"
#include "app/views/InkView.h"
#include "fakes/FakeConversionDialog.h"
#include "fakes/FakeFrameServices.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/ScriptedPrompts.h"
#include "ink/InkPage.h"
#include "support/ShellTestFolders.h"
#include "testing/ink/UnipenSamples.h"

namespace {

// Every way a file replaces the open document while a page is being
// recognised.
enum class Opening { Document, Drop, RecentFile };

// Gives the label for the trace of a failed round. With no default case a compiler can warn about
// an enumerator left out; the last return serves values outside the enum.
const char* NameOf(Opening opening)
{
    switch (opening) {
    case Opening::Document: return "open";
    case Opening::Drop: return "drop";
    case Opening::RecentFile: return "recent file";
    }
    return "";
}

// Reads every point of the page it recognises after each step, so a page
// freed under it shows at once under the address sanitizer.
long long Touch(const StrokeList& strokes)
{
    // The sum is returned and added to an atomic by the caller, so the reads have a use and are
    // not optimised away.
    long long sum = 0;
    for (const InkStroke& stroke : strokes.strokes) {
        for (const Point& point : stroke.Points())
            sum += point.x + point.y;
    }
    return sum;
}

}  // namespace

class ProgramDuringAJobTest : public ShellTestFolders {
protected:
    void SetUp() override
    {
        ShellTestFolders::SetUp();
        const std::filesystem::path lines = unipen::SamplesDir() / "handwriting" / "lines";
        // This form of copy_file throws when the source is missing or the target exists, so a
        // broken setup shows here and not later in a test.
        std::filesystem::copy_file(lines / "0000.unp", Root() / "converted.unp");
        std::filesystem::copy_file(lines / "0001.unp", Root() / "next.unp");

        app = std::make_unique<CQuilloraTavloApp>(AppPeers{prompts, settings, machine, launcher});
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->MainFrame();
        doc = app->Document();
        ASSERT_EQ(doc->OpenDocuments({Text(Root() / "next.unp")}), 1);
        nextStrokes = doc->GetCurrentPage().strokes.Count();
        ASSERT_EQ(doc->OpenDocuments({Text(Root() / "converted.unp")}), 1);
        // The stroke counts must differ, or comparing with nextStrokes later could not tell which
        // of the two files is open.
        ASSERT_NE(doc->GetCurrentPage().strokes.Count(), nextStrokes);

        commands = std::make_unique<ConversionCommands>(
            *doc, frame->InkView(), prompts, dialog, &services, ConversionShell(),
            [this](const PageAreaList&, const StrokeList& strokes, SegmentedInk&, ContentLayer&, StepCallback& step,
                   const AreaSettings&) {
                // Set before the first step, so that StartJob returns only once the worker is
                // inside the recogniser.
                started = true;
                while (step.KeepGoing())
                    touched += Touch(strokes);
                // One more read after the stop request: the page has to live until the worker
                // returns, not just until the cancel is asked for.
                touched += Touch(strokes);
                returned = true;
                return false;
            },
            [](int) { return true; });
        // The frame keeps a plain pointer to the commands, so TearDown takes it back before
        // destroying them.
        frame->SetJobOwner(commands.get());
    }

    void TearDown() override
    {
        // TearDown also runs when an assertion stopped SetUp early, and frame is then still null.
        if (frame != nullptr)
            frame->SetJobOwner(nullptr);
        // The commands use the document and view that came from the app, so they are destroyed
        // before it.
        commands.reset();
        app.reset();
        ShellTestFolders::TearDown();
    }

    void StartJob()
    {
        dialog.pageList = {1};
        commands->OnStartOrCancel();
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_TRUE(commands->IsConverting());
        QTRY_VERIFY_WITH_TIMEOUT(started.load(), 30000);
    }

    void Open(Opening opening)
    {
        const QString path = Text(Root() / "next.unp");
        switch (opening) {
        case Opening::Document:
            doc->OpenDocuments({path});
            break;
        case Opening::Drop: {
            QMimeData data;
            data.setUrls({QUrl::fromLocalFile(path)});
            // A drop is delivered as Qt does it, with an accepted enter event first. sendEvent is
            // synchronous, so the mime data on the stack outlives both events.
            QDragEnterEvent enter(QPoint(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &enter);
            ASSERT_TRUE(enter.isAccepted());
            QDropEvent drop(QPointF(10, 10), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(frame, &drop);
            ASSERT_TRUE(drop.isAccepted());
            break;
        }
        case Opening::RecentFile: {
            QMenu* recent = RecentFilesMenu();
            ASSERT_NE(recent, nullptr);
            // Emitted by hand because the menu is not really opened; its enabled state and entries
            // are looked at after this signal.
            emit recent->aboutToShow();
            // The menu refuses during a job; its entry, chosen anyway, opens
            // only once the worker is gone.
            EXPECT_FALSE(recent->isEnabled());
            QAction* entry = nullptr;
            for (QAction* action : recent->actions()) {
                // Compared by its ending, since the entry's text may have something in front of
                // the path.
                if (action->text().endsWith(path))
                    entry = action;
            }
            ASSERT_NE(entry, nullptr);
            // Triggering acts on the action itself, so the disabled menu around it does not hold
            // it back.
            entry->trigger();
            break;
        }
        }
    }

    QMenu* RecentFilesMenu() const
    {
        // The menu is found by its title among all descendants of the frame; the caller checks for
        // null.
        for (QMenu* menu : frame->findChildren<QMenu*>()) {
            if (menu->title() == QStringLiteral("최근에 사용한 파일"))
                return menu;
        }
        return nullptr;
    }

    ScriptedPrompts prompts;
    FakeSettingsStore settings;
    FakeMachineStore machine;
    RecordingLauncher launcher;
    FakeConversionDialog dialog;
    FakeFrameServices services;
    // Declared after the fakes it is given, so it is destroyed before them.
    std::unique_ptr<CQuilloraTavloApp> app;
    // The frame and document are borrowed from the app and not deleted here.
    CMainFrame* frame = nullptr;
    CQuilloraTavloDoc* doc = nullptr;
    std::unique_ptr<ConversionCommands> commands;
    std::size_t nextStrokes = 0;
    std::atomic<bool> started{false};
    std::atomic<bool> returned{false};
    std::atomic<long long> touched{0};
};

TEST_F(ProgramDuringAJobTest, TheWorkerEndsBeforeTheNewDocumentReplacesItsPage)
{
    for (const Opening opening : {Opening::Document, Opening::Drop, Opening::RecentFile}) {
        SCOPED_TRACE(NameOf(opening));
        StartJob();
        // The pages change before the views hear of the new document.
        bool returnedWhenReplaced = false;
        int updates = 0;
        const QMetaObject::Connection watch = QObject::connect(doc, &CQuilloraTavloDoc::viewsUpdate, [&] {
            // Only the first update counts, as the earliest sign of the new document. A later one
            // could find the worker finished even if it had ended too late.
            if (updates++ == 0)
                returnedWhenReplaced = returned.load();
        });
        Open(opening);
        // The handler refers to locals of this round, so it must not stay connected into the next
        // one.
        QObject::disconnect(watch);

        EXPECT_GT(updates, 0);
        EXPECT_TRUE(returnedWhenReplaced);
        EXPECT_FALSE(commands->IsConverting());
        EXPECT_EQ(frame->InkView().Job(), nullptr);
        ASSERT_FALSE(services.runningStates.empty());
        EXPECT_FALSE(services.runningStates.back());
        EXPECT_EQ(doc->Title(), QStringLiteral("next.unp"));
        EXPECT_EQ(doc->GetPageCount(), 1);
        EXPECT_EQ(doc->GetCurrentPage().strokes.Count(), nextStrokes);
        // The discarded job's late messages find nothing to do.
        QApplication::processEvents();
        EXPECT_FALSE(commands->IsConverting());

        // The next round converts the other file again.
        ASSERT_EQ(doc->OpenDocuments({Text(Root() / "converted.unp")}), 1);
        // Cleared once no worker is left, so the next StartJob waits for a new call to the
        // recogniser and is not satisfied by the old flag.
        started = false;
        returned = false;
    }
}

TEST_F(ProgramDuringAJobTest, ClosingTheWindowEndsTheWorkerBeforeTheDocumentGoes)
{
    StartJob();
    EXPECT_TRUE(frame->close());
    // Read straight after close returns, so the worker must have ended within that call.
    EXPECT_TRUE(returned.load());
    EXPECT_FALSE(commands->IsConverting());
    EXPECT_EQ(frame->InkView().Job(), nullptr);
    QApplication::processEvents();
    EXPECT_FALSE(commands->IsConverting());
}
