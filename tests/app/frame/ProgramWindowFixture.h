#pragma once

// The whole program window, made as the program makes it (the real views in
// the right half, the real content layer), shown and active, with scripted
// prompts and fake stores and a job owner the test can set running.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QTest>

#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/editor/CEditorView.h"
#include "app/frame/ProgramStartup.h"
#include "app/frame/QuilloraTavloApp.h"
#include "app/views/CorrectionView.h"
#include "document/DocumentFixture.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/content/ContentLayer.h"
#include "support/ShellTestFolders.h"

class ProgramWindowFixture : public ShellTestFolders {
protected:
    void SetUp() override
    {
        ShellTestFolders::SetUp();
        app = std::make_unique<CQuilloraTavloApp>(
            AppPeers{prompts, settings, machine, launcher},
            ProgramRightPaneViews([this] { return app ? app->Document() : nullptr; }, prompts),
            ContentLayer::Factory(), std::make_unique<ContentLayerOperations>());
        ASSERT_TRUE(app->InitInstance({}));
        frame = app->MainFrame();
        doc = app->Document();
        doc->SetJobOwner(&job);
        editor = qobject_cast<CEditorView*>(frame->EditorView());
        correction = qobject_cast<CCorrectionView*>(frame->CorrectionView());
        ASSERT_NE(editor, nullptr);
        ASSERT_NE(correction, nullptr);
        BeforeShow();
        if (HasFatalFailure()) {
            return;
        }
        frame->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
        frame->activateWindow();
        AfterShow();
        QApplication::processEvents();
    }

    void TearDown() override
    {
        app.reset();
        ShellTestFolders::TearDown();
    }

    // What a test needs in the document before the window first shows, and
    // right after it is active.
    virtual void BeforeShow() {}
    virtual void AfterShow() {}

    ScriptedPrompts prompts;
    FakeSettingsStore settings;
    FakeMachineStore machine;
    RecordingLauncher launcher;
    FakeJobOwner job;
    std::unique_ptr<CQuilloraTavloApp> app;
    CMainFrame* frame = nullptr;
    CQuilloraTavloDoc* doc = nullptr;
    CEditorView* editor = nullptr;
    CCorrectionView* correction = nullptr;
};
