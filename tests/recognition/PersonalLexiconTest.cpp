/*
 * Tests a personal word list of at most 30 entries and the text file that holds it. Add cleans a
 * word and puts it into an ordered set; reading replaces the contents, and writing produces UTF-8
 * with a signature. Load prefers Lexicon.txt in the user folder and otherwise combines the legacy
 * file with the default words. Save writes Lexicon.txt and removes the legacy file only after that
 * has succeeded. The file tests work inside the folders that UserTableFolders provides.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "recognition/PersonalLexicon.h"
#include "recognition/UserTablePaths.h"
#include "UserTableFolders.h"

namespace {

using Words = std::vector<std::u16string>;

Words WordsOf(const PersonalLexicon& lexicon)
{
    // Copied into a vector so that a comparison covers the order of the words as well as their
    // presence.
    return Words(lexicon.Words().begin(), lexicon.Words().end());
}

std::u16string Numbered(int number)
{
    // The tens become a letter and the units a digit: 17 gives "wordB7". The 30 numbers used below
    // therefore give 30 different words.
    return u"word" + std::u16string(1, static_cast<char16_t>(u'A' + number / 10)) +
           std::u16string(1, static_cast<char16_t>(u'0' + number % 10));
}

using PersonalLexiconFiles = UserTableFolders;

TEST(PersonalLexiconAdd, NormalisesSpacesAndFoldsFullWidthLetters)
{
    struct Case {
        std::u16string word;
        bool added;
        Words words;
    };
    // Tabs, line feeds and the no-break space count as spaces; runs shrink to one space and the
    // ends are trimmed. A word with nothing left is refused.
    const Case cases[] = {
        {u"  Quillora \t\n Tavlo\u00A0 ", true, {u"Quillora Tavlo"}},
        {u"\uFF21\uFF22c", true, {u"ABc"}},
        {u" \t\n\u00A0", false, {}},
        {u"", false, {}},
    };
    for (const Case& c : cases) {
        PersonalLexicon lexicon;
        EXPECT_EQ(lexicon.Add(c.word), c.added);
        EXPECT_EQ(WordsOf(lexicon), c.words);
    }
}

TEST(PersonalLexiconAdd, ADuplicateIsRefusedAndWordsStayInCodeUnitOrder)
{
    PersonalLexicon lexicon;
    EXPECT_TRUE(lexicon.Add(u"beta"));
    EXPECT_TRUE(lexicon.Add(u"Alpha"));
    EXPECT_TRUE(lexicon.Add(u"\u00E9t\u00E9"));
    // The duplicate is found after trimming, so the spaces do not make it a new word.
    EXPECT_FALSE(lexicon.Add(u" beta "));
    EXPECT_EQ(WordsOf(lexicon), (Words{u"Alpha", u"beta", u"\u00E9t\u00E9"}));
}

TEST(PersonalLexiconAdd, AThirtyFirstWordReportsSuccessButIsNotKept)
{
    PersonalLexicon lexicon;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(lexicon.Add(Numbered(i)));
        EXPECT_EQ(lexicon.IsFull(), i == 29);
    }
    // The return value does not tell whether the word was kept; Count or IsFull has to be asked.
    // This word would sort before the others, yet it displaces none of them.
    EXPECT_TRUE(lexicon.Add(u"aaa-first-in-order"));
    EXPECT_EQ(lexicon.Count(), 30u);
    EXPECT_EQ(lexicon.Words().count(u"aaa-first-in-order"), 0u);
    EXPECT_FALSE(lexicon.Add(u"   "));  // empty stays false even when full
}

TEST_F(PersonalLexiconFiles, ReadFileCases)
{
    struct Case {
        const char* name;
        std::string bytes;
        bool result;
        Words words;
    };
    // The signature decides the encoding: with it the bytes are UTF-8, without it Windows-1252,
    // where 0x80 is the euro sign. An empty first line followed by more text makes the read fail,
    // while empty lines further down are skipped. The literals are split after the signature
    // because a hex escape would swallow following letters such as the c of "caf".
    const Case cases[] = {
        {"utf8 with signature", "\xEF\xBB\xBF" "caf\xC3\xA9\r\nNotepad\r\n", true, {u"Notepad", u"caf\u00E9"}},
        {"no signature is Windows-1252", "caf\xE9\r\n\x80uro\r\n", true, {u"caf\u00E9", u"\u20ACuro"}},
        {"LF only", "\xEF\xBB\xBF" "one\ntwo\n", true, {u"one", u"two"}},
        {"empty file", "", true, {}},
        {"signature only (an empty lexicon saved)", "\xEF\xBB\xBF", true, {}},
        {"last line without line feed", "\xEF\xBB\xBF" "one\r\ntwo", true, {u"one", u"two"}},
        {"single line without line feed", "alone", true, {u"alone"}},
        {"empty first line then more", "\xEF\xBB\xBF\r\nword\r\n", false, {}},
        {"empty first line alone", "\xEF\xBB\xBF\r\n", true, {}},
        {"inner empty lines are skipped", "a\r\n\r\n  b  c \r\n", true, {u"a", u"b c"}},
        {"signature needs all three bytes", "\xEF\xBB" "x\r\n", true, {u"\u00EF\u00BBx"}},
    };
    const std::filesystem::path path = Root() / "Lexicon.txt";
    for (const Case& c : cases) {
        WriteBytes(path, c.bytes);
        PersonalLexicon lexicon;
        // The stale word shows that reading replaces the contents, also in the cases that fail.
        lexicon.Add(u"stale");
        EXPECT_EQ(lexicon.ReadFile(path), c.result) << c.name;
        EXPECT_EQ(WordsOf(lexicon), c.words) << c.name;
    }
}

TEST_F(PersonalLexiconFiles, AMissingFileFailsWithAnEmptyLexicon)
{
    PersonalLexicon lexicon;
    lexicon.Add(u"stale");
    EXPECT_FALSE(lexicon.ReadFile(Root() / "missing.txt"));
    EXPECT_EQ(lexicon.Count(), 0u);
}

TEST_F(PersonalLexiconFiles, ReadingStopsAtThirtyWords)
{
    std::string bytes = "\xEF\xBB\xBF";
    // The file holds w100 to w139. The first 30 are kept, so w129 is the last, and the surplus
    // does not make the read fail.
    for (int i = 0; i < 40; ++i) {
        bytes += "w" + std::to_string(100 + i) + "\r\n";
    }
    WriteBytes(Root() / "Lexicon.txt", bytes);
    PersonalLexicon lexicon;
    EXPECT_TRUE(lexicon.ReadFile(Root() / "Lexicon.txt"));
    EXPECT_EQ(lexicon.Count(), 30u);
    EXPECT_EQ(*lexicon.Words().rbegin(), u"w129");
}

TEST_F(PersonalLexiconFiles, WriteFileIsByteExact)
{
    PersonalLexicon lexicon;
    lexicon.Add(u"z\u00E9");
    lexicon.Add(u"A b");
    const std::filesystem::path path = Root() / "Lexicon.txt";
    ASSERT_TRUE(lexicon.WriteFile(path));
    // The words come out in set order and not in the order they were added, each ending in CR LF.
    // The accented letter takes two bytes.
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF" "A b\r\nz\xC3\xA9\r\n");

    // An empty lexicon still writes the three signature bytes, and reading them back counts as
    // success.
    ASSERT_TRUE(PersonalLexicon().WriteFile(path));
    EXPECT_EQ(ReadBytes(path), "\xEF\xBB\xBF");
    PersonalLexicon reread;
    EXPECT_TRUE(reread.ReadFile(path));
    EXPECT_EQ(reread.Count(), 0u);
}

TEST_F(PersonalLexiconFiles, AFailedWriteKeepsTheOldFileAndLeavesNoTemporary)
{
    // A folder in the file's place: the rename over it fails.
    const std::filesystem::path blocked = Root() / "blocked";
    std::filesystem::create_directories(blocked / "inside");
    PersonalLexicon lexicon;
    lexicon.Add(u"word");
    EXPECT_FALSE(lexicon.WriteFile(blocked));
    EXPECT_TRUE(std::filesystem::is_directory(blocked / "inside"));
    // WriteFile does not create missing folders; that is left to Save.
    EXPECT_FALSE(lexicon.WriteFile(Root() / "no-such-folder" / "Lexicon.txt"));

    const std::filesystem::path path = Root() / "Lexicon.txt";
    WriteBytes(path, "old");
    ASSERT_TRUE(lexicon.WriteFile(path));
    std::vector<std::filesystem::path> left;
    // Two failed writes and a successful one lie behind this point, so a temporary file left by
    // any of them in this folder would raise the count above 4.
    for (const auto& entry : std::filesystem::directory_iterator(Root())) {
        left.push_back(entry.path().filename());
    }
    EXPECT_EQ(left.size(), 4u);  // data, program, blocked, Lexicon.txt
}

TEST_F(PersonalLexiconFiles, LoadReadsLexiconTxtAndIgnoresTheLegacyFile)
{
    // Lexicon.txt decides by its presence, not its contents: even when it is empty, neither legacy
    // words nor defaults are added, so a user's emptied list stays empty.
    WriteBytes(UserFolder() / "Lexicon.txt", "");
    WriteBytes(LegacyFile(), "legacy\r\n");
    PersonalLexicon lexicon;
    EXPECT_TRUE(lexicon.Load());
    EXPECT_EQ(lexicon.Count(), 0u);  // an empty file is a successful read
}

TEST_F(PersonalLexiconFiles, WithoutLexiconTxtLoadTakesTheLegacyWordsAndTheDefaults)
{
    WriteBytes(LegacyFile(), "Zeta\r\nAlpha\r\n");
    PersonalLexicon lexicon;
    EXPECT_TRUE(lexicon.Load());
    // The three default words join the two legacy ones, and the set sorts them together.
    EXPECT_EQ(WordsOf(lexicon), (Words{u"Alpha", u"Microsoft Word", u"Notepad", u"Quillora Tavlo", u"Zeta"}));
}

TEST_F(PersonalLexiconFiles, TheDefaultsRespectTheLimit)
{
    std::string bytes;
    // 29 legacy words leave a single free place. The first default takes it and the others are
    // dropped by the limit.
    for (int i = 0; i < 29; ++i) {
        bytes += "w" + std::to_string(100 + i) + "\r\n";
    }
    WriteBytes(LegacyFile(), bytes);
    PersonalLexicon lexicon;
    lexicon.Load();
    EXPECT_EQ(lexicon.Count(), 30u);
    EXPECT_EQ(lexicon.Words().count(u"Quillora Tavlo"), 1u);
    EXPECT_EQ(lexicon.Words().count(u"Microsoft Word"), 0u);
}

TEST_F(PersonalLexiconFiles, SaveCreatesTheFoldersAndDeletesTheLegacyFileOnlyAfterSuccess)
{
    WriteBytes(LegacyFile(), "legacy\r\n");
    PersonalLexicon lexicon;
    // Loading comes before the folder is blocked, so the lexicon already holds the legacy word and
    // the defaults when the save fails.
    lexicon.Load();

    // The user folder is taken by a file: the save fails, the legacy file stays.
    WriteBytes(Root() / "data" / "Corvanta", "not a folder");
    EXPECT_FALSE(lexicon.Save());
    EXPECT_TRUE(std::filesystem::exists(LegacyFile()));

    std::filesystem::remove(Root() / "data" / "Corvanta");
    // The user folder does not exist at this point, so Save has to create it.
    EXPECT_TRUE(lexicon.Save());
    EXPECT_FALSE(std::filesystem::exists(LegacyFile()));
    EXPECT_EQ(ReadBytes(UserFolder() / "Lexicon.txt"),
              "\xEF\xBB\xBF" "Microsoft Word\r\nNotepad\r\nQuillora Tavlo\r\nlegacy\r\n");

    PersonalLexicon reloaded;
    // The legacy file is gone, so these words can only come from Lexicon.txt.
    reloaded.Load();
    EXPECT_EQ(WordsOf(reloaded), WordsOf(lexicon));
}

TEST_F(PersonalLexiconFiles, PathsFollowTheApplicationDataFolder)
{
    // With false the path is only named; with true the folder is created as well, which the two
    // checks on UserFolder tell apart.
    EXPECT_EQ(LexiconPath(false), UserFolder() / "Lexicon.txt");
    EXPECT_FALSE(std::filesystem::exists(UserFolder()));
    EXPECT_EQ(AutoReplacementsPath(true), UserFolder() / "AutoReplacements.txt");
    EXPECT_TRUE(std::filesystem::is_directory(UserFolder()));
    EXPECT_EQ(LegacyLexiconPath(), Root() / "program" / "Personal Dictionary.txt");

    ::unsetenv("XDG_DATA_HOME");
    // The value is copied into a string because the pointer from getenv may no longer be valid
    // once the variable is unset. It is put back at the end for later tests in this process.
    const std::string home = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    ::unsetenv("HOME");
    // With neither variable set there is no data folder, and the result is an empty path instead
    // of a relative one.
    EXPECT_TRUE(LexiconPath(false).empty());
    PersonalLexicon lexicon;
    EXPECT_FALSE(lexicon.Save());  // never into the working folder
    if (!home.empty()) {
        ::setenv("HOME", home.c_str(), 1);
    }
}

TEST(PersonalLexiconRead, ABrokenStreamKeepsNothing)
{
    std::istringstream in("one\ntwo\n");
    // The stream is broken before the first read although its text is intact. Read must report
    // failure and drop the stale word too.
    in.setstate(std::ios::badbit);
    PersonalLexicon lexicon;
    lexicon.Add(u"stale");
    EXPECT_FALSE(lexicon.Read(in));
    EXPECT_EQ(lexicon.Count(), 0u);
}

}  // namespace
