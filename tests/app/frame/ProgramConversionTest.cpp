#include <gtest/gtest.h>

#include <memory>

#include "app/dialogs/ConversionSettingsDialogs.h"
#include "app/frame/MainFrame.h"
#include "app/frame/QuilloraTavloApp.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/ScriptedPrompts.h"
#include "support/ShellTestFolders.h"

namespace {

class ProgramConversionTest : public ShellTestFolders {
protected:
    ScriptedPrompts prompts;
    FakeSettingsStore settings;
    FakeMachineStore machine;
    RecordingLauncher launcher;
};

// The conversion dialogs open over the program's window, and the window going
// first neither deletes them under their owner nor leaves them pointing at it.
TEST_F(ProgramConversionTest, TheConversionDialogsBelongToTheMainWindowWhileItLives)
{
    auto app = std::make_unique<CQuilloraTavloApp>(AppPeers{prompts, settings, machine, launcher});
    ASSERT_TRUE(app->InitInstance({}));
    CMainFrame* frame = app->MainFrame();
    // The dialogs have no meta-object of their own: told apart by their type.
    ConversionSettingsDialog* global = nullptr;
    AreaSettingsDialog* area = nullptr;
    for (QDialog* dialog : frame->findChildren<QDialog*>()) {
        if (auto* found = dynamic_cast<ConversionSettingsDialog*>(dialog))
            global = found;
        if (auto* found = dynamic_cast<AreaSettingsDialog*>(dialog))
            area = found;
    }
    ASSERT_NE(global, nullptr);
    ASSERT_NE(area, nullptr);
    for (QDialog* dialog : {static_cast<QDialog*>(global), static_cast<QDialog*>(area)}) {
        EXPECT_EQ(dialog->parentWidget(), frame);
        EXPECT_TRUE(dialog->isWindow());
    }
    app.reset();
    EXPECT_EQ(settings.GetInt(QStringLiteral("Settings"), QStringLiteral("ConvertMode"), -1), 0);
}

}  // namespace
