/*
 * Saves pages together with the editor's text in one file, loads both into new objects and saves
 * again; the two files must match byte for byte.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/editor/CEditorView.h"
#include "editor/EditorTestDocument.h"
#include "fakes/ScriptedPrompts.h"
#include "ink/PageCollection.h"
#include "support/OutsideProgram.h"

namespace {

std::string FileBytes(const std::filesystem::path& path)
{
    // Binary mode keeps line ends and other control bytes as they are stored.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(EditorNativeDocument, SavedLoadedAndSavedAgainGivesIdenticalBytes)
{
    ScratchFolder folder;
    const std::filesystem::path first = folder.Path() / "first.tavlo";
    const std::filesystem::path second = folder.Path() / "second.tavlo";
    ScriptedPrompts prompts;

    PageCollection pages;
    // The collection now has two pages, the count expected after loading.
    pages.InsertPage(1);
    CEditorView writer(prompts);
    FillWithEveryFormat(*writer.document());
    ASSERT_TRUE(pages.SaveInkFile(first, &writer));

    PageCollection loaded;
    // A second editor ensures that the text compared below came from the file.
    CEditorView reader(prompts);
    ASSERT_TRUE(loaded.LoadInkFile(first, false, &reader, {"tavlo"}));
    EXPECT_EQ(loaded.PageCount(), 2u);
    EXPECT_EQ(reader.GetPlainText(), writer.GetPlainText());
    ASSERT_TRUE(loaded.SaveInkFile(second, &reader));
    EXPECT_EQ(FileBytes(second), FileBytes(first));
}

}  // namespace
