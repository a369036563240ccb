/*
 * Checks how an XML word list gets into the personal lexicon, first by parsing a stream alone and
 * then by importing a file. The import saves the lexicon at LexiconPath(false), so those tests
 * read it back into a fresh object.
 */
#include <gtest/gtest.h>

#include <set>
#include <sstream>

#include "app/frame/WordListImport.h"
#include "recognition/PersonalLexicon.h"
#include "recognition/UserTablePaths.h"
#include "support/ShellTestFolders.h"

namespace {

// Elements match at any depth but by exact name, so "String" and "strings" add nothing, and an
// empty element adds no word.
TEST(WordListImport, AddsTheTextOfStringElementsOnly)
{
    std::istringstream xml(
        "<?xml version=\"1.0\"?><list><string>alpha</string><group><string>caf\xC3\xA9</string></group>"
        "<String>ignored</String><string><b>inner</b>after</string><strings>no</strings><string></string></list>");
    PersonalLexicon lexicon;
    AddWordListWords(xml, lexicon);
    // An element inside "string" ends the string: its own text and what follows are not words.
    EXPECT_EQ(lexicon.Words(), (std::set<std::u16string>{u"alpha", u"café"}));
}

class WordListFile : public ShellTestFolders {};

// A missing list is no error: the saved lexicon still holds a word the test never supplied.
TEST_F(WordListFile, MissingFileStillSavesTheLexicon)
{
    ImportWordList(Root() / "missing.xml");
    PersonalLexicon saved;
    ASSERT_TRUE(saved.ReadFile(LexiconPath(false)));
    EXPECT_EQ(saved.Words().count(u"Quillora Tavlo"), 1u);
}

TEST_F(WordListFile, ImportedWordsAreSaved)
{
    WriteBytes(Root() / "words.xml", "<words><string>Zebra</string></words>");
    ImportWordList(Root() / "words.xml");
    PersonalLexicon saved;
    ASSERT_TRUE(saved.ReadFile(LexiconPath(false)));
    EXPECT_EQ(saved.Words().count(u"Zebra"), 1u);
}

}  // namespace
