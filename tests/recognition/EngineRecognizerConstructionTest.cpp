/*
 * Pins down which engine calls the recognizer makes while it is built and destroyed. The scripted
 * engine records calls as text, and the tests compare the whole record or calls picked by name.
 * Construction makes the engine and the recognizer, sets properties, makes and binds the input,
 * loads the resource files, attaches a configuration and at last adds a user lexicon if there are
 * words. The remaining tests take away files or let an object type fail and check that the
 * dependent steps are left out and no bad release happens.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "EngineRecognizerFixture.h"
#include "recognition/EngineRecognizer.h"

namespace {

// One set of constructor arguments with the full call record it must give, in order.
struct StyleCase {
    int style;
    bool alternativeInput;
    bool wordCandidates;
    Calls expected;
};

TEST_F(EngineRecognizerTest, ConstructionCallsFollowTheStyle)
{
    // The part that is the same for each style. The two models are released as soon as they are
    // attached, but the charset is not, because it is still needed for words and results and goes
    // in the destructor.
    const Calls loads = {
        "Bind(recognizer, input)",
        "LoadObject() -> charset",
        "LoadObject() -> model-en",
        "Attach(recognizer, model-en)",
        "Release(model-en)",
        "LoadObject() -> words-en",
        "Attach(recognizer, words-en)",
        "Release(words-en)",
        "CreateObject(318) -> configuration",
        "CreateObjectEx(101, 0 1 0) -> parameter",
        "Configure(configuration, parameter, A)",
    };
    // Kept apart from the loads because style 0 puts a second Configure call between the two
    // parts, while the parameter object is still held.
    const Calls attachConfiguration = {
        "Release(parameter)",
        "Attach(recognizer, configuration)",
        "Release(configuration)",
    };
    auto join = [](std::initializer_list<Calls> parts) {
        Calls all;
        for (const Calls& part : parts) {
            all.insert(all.end(), part.begin(), part.end());
        }
        return all;
    };
    // Style 0 uses other object types than the rest: 303 for the recognizer and 109 for the input,
    // where styles 1 and 2 use 302 and 105.
    const Calls uppercaseStart = {
        "CreateEngine(0x04030000) -> engine1",       "CreateObject(303) -> recognizer",
        "SetProperty(recognizer, 0x012d0000, 1)",    "SetProperty(recognizer, 0x012d0001, 1)",
        "SetProperty(recognizer, 0x012d0002, 20)",   "SetProperty(recognizer, 0x012d0003, 1)",
        "CreateObject(109) -> input",
    };
    // The byte property 0x012e0000 appears in this start alone. Property 0x012d0002 is 1 here,
    // where no word candidates are asked for, and 20 in the two cases that ask for them.
    const Calls naturalStart = {
        "CreateEngine(0x04030000) -> engine1",
        "CreateObject(302) -> recognizer",
        "SetProperty(recognizer, 0x012d0000, 1)",
        "SetProperty(recognizer, 0x012e0000, byte 1)",
        "SetProperty(recognizer, 0x012d0001, 1)",
        "SetProperty(recognizer, 0x012d0002, 1)",
        "SetProperty(recognizer, 0x012d0003, 1)",
        "CreateObject(105) -> input",
    };
    const Calls printAlternativeStart = {
        "CreateEngine(0x04030000) -> engine1",     "CreateObject(302) -> recognizer",
        "SetProperty(recognizer, 0x012d0000, 1)",  "SetProperty(recognizer, 0x012d0001, 1)",
        "SetProperty(recognizer, 0x012d0002, 20)", "SetProperty(recognizer, 0x012d0003, 1)",
        "CreateObject(105) -> input",
    };
    const StyleCase cases[] = {
        {0, false, true, join({uppercaseStart, loads, {"Configure(configuration, parameter, B)"}, attachConfiguration})},
        {2, false, false, join({naturalStart, loads, attachConfiguration})},
        {1, true, true, join({printAlternativeStart, loads, attachConfiguration})},
    };
    // Installed once before the loop, since each recognizer reads the files again when it is
    // built.
    InstallCharsetAndEnglish();
    for (const StyleCase& c : cases) {
        // A new engine for each case starts with an empty record and takes the recognizer's calls,
        // although the fixture's own engine still exists.
        FakeEngine local;
        EngineRecognizer recognizer(0, c.style, c.alternativeInput, c.wordCandidates);
        EXPECT_EQ(local.Calls(), c.expected) << "style " << c.style;
    }
}

TEST_F(EngineRecognizerTest, DestructionReleasesCharsetInputRecognizerThenTheEngine)
{
    InstallCharsetAndEnglish();
    {
        EngineRecognizer recognizer(0, 2, false, true);
        // Drops the construction calls, so the record after the scope holds what the destructor
        // did.
        fake.ClearCalls();
    }
    // The engine goes last, after the objects made from it have been released.
    EXPECT_EQ(fake.Calls(), (Calls{"Release(charset)", "Release(input)", "Release(recognizer)",
                                   "DestroyEngine(engine1)"}));
    EXPECT_TRUE(fake.HeldObjects().empty());
    EXPECT_EQ(fake.BadReleases(), 0);
}

struct MissingCase {
    const char* name;
    int language;
    std::vector<std::string> installed;
    Calls expectedLoads;
};

TEST_F(EngineRecognizerTest, MissingResourceFilesAreSkippedWithoutCallingTheEngine)
{
    // Language 0 looks for data8 and data9, and each is loaded even if the other is absent.
    // Language 22 is not known, so the installed English model is left alone, and German loads
    // data2 without falling back on English.
    const MissingCase cases[] = {
        {"nothing installed", 0, {}, {}},
        {"only the second file", 0, {"data/data9.bin"}, {"LoadObject() -> words-en", "Attach(recognizer, words-en)"}},
        {"only the charset", 0, {"res/ISO-10646-UCS-2.charset"}, {"LoadObject() -> charset"}},
        {"a language outside the table", 22, {"res/ISO-10646-UCS-2.charset", "data/data8.bin"},
         {"LoadObject() -> charset"}},
        {"German", 2, {"data/data2.bin", "data/data8.bin"}, {"LoadObject() -> model-de", "Attach(recognizer, model-de)"}},
    };
    // The scripted engine names a loaded object after the contents of its file, so these texts are
    // the names seen in the expected calls.
    const std::map<std::string, std::string> contents = {{"res/ISO-10646-UCS-2.charset", "charset"},
                                                         {"data/data8.bin", "model-en"},
                                                         {"data/data9.bin", "words-en"},
                                                         {"data/data2.bin", "model-de"}};
    for (const MissingCase& c : cases) {
        // Removes the files of the case before, which would otherwise still be found.
        std::filesystem::remove_all(ProgramFolder());
        for (const std::string& name : c.installed) {
            Install(name, contents.at(name));
        }
        fake.ClearCalls();
        EngineRecognizer recognizer(c.language, 2, false, true);
        Calls expected = c.expectedLoads;
        // The configuration is attached in each case, whichever files are there.
        expected.push_back("Attach(recognizer, configuration)");
        EXPECT_EQ(fake.CallsNamed({"LoadObject", "Attach"}), expected) << c.name;
    }
}

TEST_F(EngineRecognizerTest, UserLexiconHoldsTheWordsAndReplacementKeysInOrder)
{
    Install("res/ISO-10646-UCS-2.charset", "charset");
    // The file lists "zeta" before "alpha", but the engine must get the words sorted, with the
    // replacement key "beta" merged between them.
    WriteBytes(UserFolder() / "Lexicon.txt", "\xEF\xBB\xBFzeta\r\nalpha\r\n");
    WriteBytes(UserFolder() / "AutoReplacements.txt", "\xEF\xBB\xBF" "beta\tBeta\r\n");
    EngineRecognizer recognizer(0, 2, false, true);
    // The built-in replacement keys do not appear, so just the user's own pairs feed the lexicon.
    const Calls expected = {
        "CreateObject(315) -> lexicon",
        "AddWord(lexicon, charset, \"alpha\")",
        "AddWord(lexicon, charset, \"beta\")",
        "AddWord(lexicon, charset, \"zeta\")",
        "CompleteLexicon(lexicon, 0, 0)",
        "Attach(recognizer, lexicon)",
        "Release(lexicon)",
    };
    const Calls& calls = fake.Calls();
    const auto start = std::find(calls.begin(), calls.end(), expected.front());
    ASSERT_NE(start, calls.end());
    // Comparing up to the end of the record also proves that the lexicon is the last step of
    // construction.
    EXPECT_EQ(Calls(start, calls.end()), expected);
}

TEST_F(EngineRecognizerTest, AnEmptyUserLexiconMakesNoLexiconObject)
{
    EngineRecognizer recognizer(0, 2, false, true);
    // Type 315, the lexicon, is absent from the objects created.
    EXPECT_TRUE(fake.CallsNamed({"CreateObject"}) ==
                (Calls{"CreateObject(302) -> recognizer", "CreateObject(105) -> input",
                       "CreateObject(318) -> configuration"}));
}

TEST_F(EngineRecognizerTest, ANullConfigurationObjectIsNotUsed)
{
    // Creating an object of a listed type gives null from here on, so this must be set before the
    // recognizer is built.
    fake.typesThatFail = {KX_TYPE_CONFIGURATION};
    { EngineRecognizer recognizer(0, 0, false, true); }
    // Without the configuration no parameter object is made for it either, and the null object
    // must not be released.
    EXPECT_TRUE(fake.CallsNamed({"Configure", "CreateObjectEx"}).empty());
    EXPECT_EQ(fake.BadReleases(), 0);
}

TEST_F(EngineRecognizerTest, WithoutARecognizerNothingElseIsMade)
{
    Install("res/ISO-10646-UCS-2.charset", "charset");
    fake.typesThatFail = {KX_TYPE_RECOGNIZER};
    {
        EngineRecognizer recognizer(0, 2, false, true);
        // The methods stay callable without a recognizer: strokes are dropped, the run reports
        // success and the text is one space, none of it reaching the engine.
        recognizer.AddPoint(1, 1);
        recognizer.SendStroke();
        RecordingProgressStub progress;
        EXPECT_TRUE(recognizer.RunWithProgress(progress));
        EXPECT_EQ(recognizer.BestText(), u" ");
    }
    // The engine itself was created, so it must still be destroyed.
    EXPECT_EQ(fake.Calls(), (Calls{"CreateEngine(0x04030000) -> engine1", "CreateObject(302) -> null",
                                   "DestroyEngine(engine1)"}));
}

TEST_F(EngineRecognizerTest, WithoutAnInputNoStrokeIsSent)
{
    // Style 0 takes its input from the uppercase type, so that is the one made to fail here.
    fake.typesThatFail = {KX_TYPE_INPUT_UPPERCASE};
    EngineRecognizer recognizer(0, 0, false, true);
    recognizer.ResetInput();
    recognizer.AddPoint(1, 1);
    recognizer.SendStroke();
    EXPECT_TRUE(fake.CallsNamed({"Bind", "ClearInput", "UppercaseMode", "UppercaseFlags", "AddUppercaseStroke"})
                    .empty());
}

}  // namespace
