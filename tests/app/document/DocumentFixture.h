/*
 * Gives the document tests a CQuilloraTavloDoc wired to fakes, so a test can run commands and then
 * look at what the fakes hold. SetUp builds the document and hands it the job owner, editor and
 * recent list; from then on hints collects its viewsUpdate signals in order. Tests may also change
 * the fakes' public fields directly, which goes past the document and its undo history.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include "testing/ink/FakePageContent.h"
#include "app/document/ContentOperations.h"
#include "app/document/DocumentPeers.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/document/RecentFileList.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/ScriptedPrompts.h"
#include "ink/RichTextStreamer.h"
#include "support/ShellTestFolders.h"

// Corrections on FakePageContent: the font size and the line words are the
// fake's own; a shape choice is kept per group here.
class FakeContentOperations final : public ContentOperations {
public:
    double FontSize(const PageContent& content) const override
    {
        // The cast is unchecked, so content must be a FakePageContent, as the factory passed in
        // SetUp makes.
        return static_cast<const FakePageContent&>(content).fontSize;
    }
    void SetFontSize(PageContent& content, double size) override { FakeContentOf(content).fontSize = size; }
    void ExchangeLineText(PageContent& content, int line, std::u16string& text) override
    {
        std::string& word = FakeContentOf(content).lines.at(static_cast<std::size_t>(line));
        // Copied out before text is overwritten, so the two words trade places and a second call
        // with the same text reverses the first. A line out of range throws from at().
        std::string incoming(text.begin(), text.end());
        text.assign(word.begin(), word.end());
        word = std::move(incoming);
    }
    void ExchangeShapeChoice(PageContent&, int, int& candidate) override { std::swap(candidate, chosen); }

    // Shared by all groups, because ExchangeShapeChoice ignores its group index.
    int chosen = 0;
};

class FakeJobOwner final : public RecognitionJobOwner {
public:
    bool IsConverting() const override { return converting; }
    void StopAndWait() override
    {
        // Counts calls even when no job was running; the job ends at once, so nothing is waited
        // for.
        ++stops;
        converting = false;
    }

    bool converting = false;
    int stops = 0;
};

class FakeEditor final : public EditorText {
public:
    RichTextStreamer& Streamer() override { return text; }
    bool IsModified() const override { return modified; }
    void ClearModified() override { modified = false; }
    void ClearText() override { text.SetBytes({}); }

    RtfPassThrough text;
    // Setting this tells the document nothing; a test must call EditorModificationChanged
    // afterwards.
    bool modified = false;
};

// A document over fake contents with scripted prompts, recording every view
// update, in a fresh temporary home.
class DocumentTest : public ShellTestFolders {
protected:
    void SetUp() override
    {
        ShellTestFolders::SetUp();
        auto operations = std::make_unique<FakeContentOperations>();
        // Taken before the move empties operations; good only while doc lives.
        fakeOperations = operations.get();
        doc = std::make_unique<CQuilloraTavloDoc>(prompts, FakePageContent::Factory(), std::move(operations));
        doc->SetJobOwner(&job);
        doc->SetEditor(&editor);
        doc->SetRecentFiles(&recent);
        QObject::connect(doc.get(), &CQuilloraTavloDoc::viewsUpdate,
                         [this](int hint, int value) { hints.emplace_back(hint, value); });
    }

    void TearDown() override
    {
        // The document goes first, while the objects it was given and the temporary home still
        // exist.
        doc.reset();
        ShellTestFolders::TearDown();
    }

    static std::filesystem::path Samples()
    {
        const char* folder = std::getenv("QUILLORA_SAMPLES_DIR");
        // Else beside the project, as the build configures it.
        return folder != nullptr && *folder != '\0'
                   ? std::filesystem::path(folder)
                   : std::filesystem::path(QT_TESTCASE_SOURCEDIR).parent_path().parent_path() / "shared" / "samples";
    }
    static std::filesystem::path UnipenSample(const char* name = "0000.unp")
    {
        return Samples() / "handwriting" / "lines" / name;
    }

    // Adds `count` pages after the first, so the document holds count + 1.
    void AddPages(int count)
    {
        // Each new page becomes the current one, so AddPages(2) on a new document ends on index 2.
        for (int page = 0; page < count; ++page) {
            doc->OnInsertPage();
        }
    }
    // The page's first area's left edge, marking pages apart.
    void MarkPage(int page, int mark)
    {
        doc->Pages().Page(static_cast<std::size_t>(page))->areas.AddArea(PageArea(IntRect(mark, 0, mark + 100, 100), {}));
    }
    int MarkOf(int page) const
    {
        const InkPage* ink = doc->Pages().Page(static_cast<std::size_t>(page));
        // Only the first area is read, so mark a page before adding other areas; -1 means it has
        // none.
        return ink->areas.IsEmpty() ? -1 : ink->areas.GetArea(0).rect.left;
    }

public:
    // Public because step lambdas reach these through a DocumentTest reference, as in test.editor.
    ScriptedPrompts prompts;
    FakeSettingsStore settings;
    // Built from settings, which must stay declared above it.
    RecentFileList recent{settings};
    FakeJobOwner job;
    FakeEditor editor;
    FakeContentOperations* fakeOperations = nullptr;
    std::unique_ptr<CQuilloraTavloDoc> doc;
    std::vector<std::pair<int, int>> hints;
};
