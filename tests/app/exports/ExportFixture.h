#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include <sys/stat.h>

#include "app/document/QuilloraTavloDoc.h"
#include "app/exports/ExportCommands.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/RecordingMailSender.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/ContentFixtures.h"
#include "recognition/content/ContentTextLine.h"
#include "support/ShellTestFolders.h"

// Readable failures.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

// A document over the program's content layers, exported into a fresh output
// folder through recording fakes of the launcher, the mail program and the
// machine store.
class ExportTest : public ShellTestFolders {
protected:
    void SetUp() override
    {
        ShellTestFolders::SetUp();
        std::filesystem::create_directories(OutputFolder());
        settings.WriteString(QStringLiteral("Preferences"), QStringLiteral("OutputFolder"), Text(OutputFolder()));
        doc = std::make_unique<CQuilloraTavloDoc>(prompts, ContentLayer::Factory());
        commands = std::make_unique<ExportCommands>(*doc, ExportServices{prompts, launcher, mail, machine, settings});
    }

    void TearDown() override
    {
        commands.reset();
        doc.reset();
        ShellTestFolders::TearDown();
    }

    std::filesystem::path OutputFolder() const { return Root() / "out"; }
    std::filesystem::path PrivateFolder() const { return RuntimeFolder() / "quillora-tavlo"; }

    // The document saved as a native file of that stem, which its exports take.
    void SaveAs(const std::string& stem)
    {
        ASSERT_TRUE(doc->DoSave(Text(Root() / (stem + ".tavlo")), true));
    }

    ContentLayer& Layer(std::size_t page = 0) { return dynamic_cast<ContentLayer&>(doc->Pages().Page(page)->Content()); }

    // A recognised line of that text with its base line at `base`.
    void AddLine(std::u16string text, double base, std::size_t page = 0)
    {
        ContentTextLine line;
        const int top = static_cast<int>(base) - 15;
        line.strokes.strokes.push_back(content_fixtures::StrokeOf({{100, top}, {400, top}}));
        line.text = std::move(text);
        line.leftX = 100.0;
        line.rightX = 400.0;
        line.base = base;
        line.mean = base - 30.0;
        line.ascender = base - 60.0;
        line.descender = base + 15.0;
        Layer(page).AddTextLine(line);
    }

    static void WriteScript(const std::filesystem::path& path, const std::string& body)
    {
        WriteBytes(path, "#!/bin/sh\n" + body + "\n");
        ::chmod(path.c_str(), 0755);
    }

    ScriptedPrompts prompts;
    FakeSettingsStore settings;
    RecordingLauncher launcher;
    RecordingMailSender mail;
    FakeMachineStore machine;
    std::unique_ptr<CQuilloraTavloDoc> doc;
    std::unique_ptr<ExportCommands> commands;
};
