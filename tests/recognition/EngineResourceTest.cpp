/*
 * Checks how LoadEngineResource feeds files to the engine and how circled digit markers in text
 * are replaced. The loading tests write bytes into the program folder, load them through a fake
 * engine and compare the object's name, which the fake takes from the bytes it received. The
 * marker test needs no engine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <unistd.h>

#include "EngineFixture.h"
#include "recognition/CircledDigitMarkers.h"
#include "recognition/EngineFunctions.h"
#include "recognition/EngineResource.h"

namespace {

KxEngine StartEngine() { return EngineFunctions().createEngine(KX_INTERFACE_VERSION); }

std::string Scrambled(std::string plain)
{
    for (char& byte : plain) {
        byte = static_cast<char>(kxScrambleByte(static_cast<unsigned char>(byte)));
    }
    return plain;
}

// Every byte value, so the unscrambling is checked for each.
std::string AllBytes()
{
    std::string bytes;
    for (int value = 0; value < 256; ++value) {
        bytes.push_back(static_cast<char>(value));
    }
    return bytes;
}

class EngineResourceTest : public EngineFixture {};

struct NameCase {
    const char* name;
    bool unscrambled;
};

TEST_F(EngineResourceTest, OnlyNamesEndingInLowerCaseBinAreUnscrambled)
{
    // The dot and lower case both matter: data/bin has no dot, and .BIN and .Bin differ in case,
    // so their bytes arrive as stored.
    const NameCase cases[] = {
        {"data/data8.bin", true}, {"x.bin", true},          {"data/data8.BIN", false},
        {"data/data8.Bin", false}, {"res/a.charset", false}, {"data/bin", false},
    };
    const std::string stored = Scrambled(AllBytes());
    const KxEngine engine = StartEngine();
    for (const NameCase& c : cases) {
        WriteBytes(ProgramFolder() / c.name, stored);
        fake.ClearCalls();
        const KxObject object = LoadEngineResource(engine, ProgramFolder() / c.name);
        ASSERT_NE(object, nullptr) << c.name;
        EXPECT_EQ(fake.ObjectName(object), c.unscrambled ? AllBytes() : stored) << c.name;
        EngineFunctions().releaseObject(engine, object);
    }
}

TEST_F(EngineResourceTest, APathOfFourCharactersIsReadPlain)
{
    // Only a relative path can be just the four characters .bin, so the test moves into the
    // program folder. With nothing before the extension, the bytes are not unscrambled.
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(ProgramFolder());
    WriteBytes(ProgramFolder() / ".bin", "plain");
    const KxObject object = LoadEngineResource(StartEngine(), ".bin");
    // Restored before the assertions, because a failing ASSERT_NE returns at once and would leave
    // later tests in the wrong folder.
    std::filesystem::current_path(previous);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(fake.ObjectName(object), "plain");
}

TEST_F(EngineResourceTest, AMissingFileOrAFolderNeverCallsTheEngine)
{
    const KxEngine engine = StartEngine();
    std::filesystem::create_directories(ProgramFolder() / "folder.bin");
    fake.ClearCalls();
    EXPECT_EQ(LoadEngineResource(engine, ProgramFolder() / "missing.bin"), nullptr);
    EXPECT_EQ(LoadEngineResource(engine, ProgramFolder() / "folder.bin"), nullptr);
    EXPECT_TRUE(fake.Calls().empty());
}

TEST_F(EngineResourceTest, AnyChunkingUnscramblesTheSameBytes)
{
    std::string plain;
    // Pieces are 7 bytes long, shorter from offset 250 on, which makes 6937 bytes in all. A chunk
    // size of 4093 therefore splits the file, while 65536 exceeds it.
    for (int i = 0; i < 1000; ++i) {
        plain += AllBytes().substr(static_cast<std::size_t>(i % 256), 7);
    }
    WriteBytes(ProgramFolder() / "data/data8.bin", Scrambled(plain));
    const KxEngine engine = StartEngine();
    for (const std::vector<std::size_t>& chunks :
         {std::vector<std::size_t>{1}, {3, 7, 1}, {4093}, {65536}, {13, 1, 8191}}) {
        fake.chunkSizes = chunks;
        const KxObject object = LoadEngineResource(engine, ProgramFolder() / "data/data8.bin");
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(fake.ObjectName(object), plain) << chunks.front();
        std::size_t total = 0;
        for (const std::size_t size : fake.DeliveredChunks().back()) {
            total += size;
        }
        EXPECT_EQ(total, plain.size());
    }
}

TEST_F(EngineResourceTest, AnEmptyFileStillReachesTheEngine)
{
    WriteBytes(ProgramFolder() / "empty.bin", "");
    // Unlike a missing file, an empty one can be opened, so the engine is asked and its null
    // answer is passed on.
    EXPECT_EQ(LoadEngineResource(StartEngine(), ProgramFolder() / "empty.bin"), nullptr);
    EXPECT_EQ(fake.CallsNamed({"LoadObject"}), std::vector<std::string>{"LoadObject() -> null"});
}

struct MarkerCase {
    std::u16string text;
    std::u16string expected;
};

TEST(CircledDigitMarkers, DigitsOneToNineBecomeCircledDigits)
{
    const std::u16string open = u"\xDB80\xDC00";
    const std::u16string close = u"\xDB80\xDC01";
    // The result is 0x2460 plus the digit minus 1, so 9 gives 0x2468. Digit 0, two digits or a
    // missing closing marker leave the text as it was.
    const MarkerCase cases[] = {
        {u"a" + open + u"3" + close, u"a\x2462"},
        {open + u"1" + close + open + u"9" + close, u"\x2460\x2468"},
        {u"a" + open + u"0" + close, u"a" + open + u"0" + close},
        {open + u"12" + close, open + u"12" + close},
        {open + u"5", open + u"5"},
        {u"plain", u"plain"},
        {u"", u""},
    };
    for (const MarkerCase& c : cases) {
        std::u16string text = c.text;
        ReplaceCircledDigitMarkers(text);
        EXPECT_EQ(text, c.expected);
    }
}

}  // namespace
