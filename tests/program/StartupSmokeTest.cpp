// The program as the user starts it, on a real (virtual) X display: main's own
// start-up with a pen file, the real engine and the Qt dialogs replaced by a
// scripted user. Leaves a picture of the window for review.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include <QAction>
#include <QApplication>
#include <QTest>

#include "app/document/CommandIds.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/files/PathText.h"
#include "app/frame/ProgramStartup.h"
#include "app/platform/SettingsStore.h"
#include "app/views/InkView.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/EngineFunctions.h"
#include "recognition/RealEngineFunctions.h"
#include "recognition/content/ContentLayer.h"

namespace {

// The fallback is a relative path, so without the variable the sample is found only when the test
// runs from the expected working directory.
std::filesystem::path SamplesFolder()
{
    const char* folder = std::getenv("QUILLORA_SAMPLES_DIR");
    return folder ? folder : "../shared/samples";
}

std::size_t StrokesOf(const CQuilloraTavloDoc& doc, std::size_t page)
{
    return doc.Pages().Page(page)->strokes.Count();
}

TEST(ProgramStartup, OpensThePenFileShowsThePageAndSavesAndReloadsIt)
{
    // The process id in the folder name keeps runs at the same time apart, and removing the folder
    // first clears what an earlier process with the same id may have left.
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("quillora-smoke-" + std::to_string(::getpid()));
    std::filesystem::remove_all(home);
    std::filesystem::create_directories(home / "config");
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home / "data").c_str(), 1);
    {
        // The settings go in after the environment points at the new home and are flushed before
        // the program starts, so start-up reads these values and not the user's own.
        QtSettingsStore settings;
        settings.WriteInt(QStringLiteral("Settings"), QStringLiteral("ConversionLanguage"), 10);
        // Text and shapes, so the result goes to the page's content.
        settings.WriteInt(QStringLiteral("Settings"), QStringLiteral("ConvertMode"), 1);
        settings.Flush();
    }

    const std::string sample = (SamplesFolder() / "handwriting" / "lines" / "0000.unp").string();
    ASSERT_TRUE(std::filesystem::exists(sample)) << sample;
    // QApplication keeps using the argument strings for as long as it lives, so they must be
    // writable arrays that outlast it.
    static char name[] = "QuilloraTavlo";
    static char autoStart[] = "-a";
    static char graphics[] = "-g";
    std::string file = sample;
    char* argv[] = {name, autoStart, graphics, file.data(), nullptr};
    // The count leaves out the closing null pointer. QApplication holds a reference to this
    // variable, so it must not go away before the application does.
    int argc = 4;
    QApplication application(argc, argv);
    SetEngineFunctions(&RealEngineFunctions());

    auto scripted = std::make_unique<ScriptedPrompts>();
    // The reference is taken before ownership moves into StartProgram, and the test uses it later
    // to queue answers.
    ScriptedPrompts& prompts = *scripted;
    std::unique_ptr<Program> program = StartProgram(application, std::move(scripted));
    ASSERT_TRUE(program);
    CMainFrame& frame = *program->app->MainFrame();
    CQuilloraTavloDoc& doc = *program->app->Document();

    ASSERT_TRUE(QTest::qWaitForWindowExposed(&frame));
    EXPECT_TRUE(frame.windowTitle().startsWith(QStringLiteral("0000.unp")));
    ASSERT_EQ(doc.GetPageCount(), 1);
    const std::size_t strokes = StrokesOf(doc, 0);
    EXPECT_GT(strokes, 0u);
    EXPECT_TRUE(frame.InkView().isVisible());
    // The queued start converts the page on the worker thread.
    ASSERT_TRUE(QTest::qWaitFor([&] { return doc.IsConverting(); }, 10000));
    // Waiting for the start first matters: before the queued conversion begins, IsConverting is
    // also false and this wait would end at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !doc.IsConverting(); }, 60000));
    const auto* layer = dynamic_cast<const ContentLayer*>(&doc.Pages().Page(0)->Content());
    ASSERT_NE(layer, nullptr);
    ASSERT_FALSE(layer->TextLines().empty());
    EXPECT_FALSE(layer->TextLines()[0].text.empty());
    // One space is the recognizer's answer when it has no text, so it would not prove that
    // anything was recognized.
    EXPECT_NE(layer->TextLines()[0].text, u" ");

    const QString saved = FromPath(home / "saved.tavlo");
    // The answer is queued before the command runs, because the command asks for the file name
    // while it is being routed.
    prompts.AnswerSaveFile(saved);
    EXPECT_TRUE(frame.RouteCommand(command::kSaveAs));
    EXPECT_EQ(doc.Path(), saved);
    prompts.AnswerOpenFiles({saved});
    EXPECT_TRUE(frame.RouteCommand(command::kOpen));
    ASSERT_EQ(doc.GetPageCount(), 1);
    EXPECT_EQ(StrokesOf(doc, 0), strokes);
    EXPECT_FALSE(doc.IsModified());

    // Lets the event loop handle pending paints before the window is grabbed.
    QTest::qWait(200);
    const char* artifacts = std::getenv("QUILLORA_ARTIFACTS_DIR");
    ASSERT_NE(artifacts, nullptr);
    std::filesystem::create_directories(artifacts);
    EXPECT_TRUE(frame.grab().save(FromPath(std::filesystem::path(artifacts) / "main-window.png")));

    // The program goes before its home folder is deleted, and before the QApplication, which is
    // destroyed at the end of the test.
    program.reset();
    std::filesystem::remove_all(home);
}

}  // namespace
