/*
 * Tests wide file streams that hold UTF-16 units in memory and UTF-8 on disk. Text mode writes LF
 * as CR LF and folds it back on reading, while binary mode leaves it alone. The tests compare raw
 * bytes for output and units for input. Several use tiny buffers, because sequences and line ends
 * cut between two refills are the hard case.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>

#include "ink/text/WideFileStreams.h"

namespace {

std::string Bytes(std::initializer_list<unsigned char> bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

class WideFileStreamsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A random number and the running test's name make up the folder name, so tests running in
        // parallel do not share files.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillora-wide-" + std::to_string(std::random_device{}()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static void WriteBytes(const std::filesystem::path& path, const std::string& bytes)
    {
        std::ofstream(path, std::ios::binary) << bytes;
    }

    // Reads from the stream buffer itself, so white space and line feeds are kept. It stops where
    // the buffer reports the end, which is also what damaged input looks like.
    static std::u16string ReadUnits(WideInputFile& in)
    {
        return std::u16string(std::istreambuf_iterator<char16_t>(in), {});
    }

private:
    std::filesystem::path folder_;
};

TEST_F(WideFileStreamsTest, TextModeWritesUtf8WithByteOrderMarkAndCrLf)
{
    const auto path = File("export.txt");
    WideOutputFile out;
    OpenWideOutputFile(out, path, std::ios::out);
    ASSERT_TRUE(out.good());
    // The mark is written as an ordinary unit. The stream adds none of its own, as the test that
    // writes only "new" shows.
    out << u"\uFEFF" << u"abc" << u'\n';
    // Close before reading the bytes back, since output may still sit in the buffer; its result
    // also tells whether the last writes worked.
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(path), Bytes({0xEF, 0xBB, 0xBF, 0x61, 0x62, 0x63, 0x0D, 0x0A}));
}

TEST_F(WideFileStreamsTest, TextModeEncodesEveryUnit)
{
    const auto path = File("units.txt");
    // With the smallest buffer, the twelve bytes of output may have to leave in several pieces. A
    // lone surrogate is encoded as three bytes and is no error.
    WideOutputFile out(WideFileBuffer::kMinimumBufferBytes);
    OpenWideOutputFile(out, path);
    out << u"\u00E9\u20AC" << std::u16string(1, char16_t{0xD83D}) << u"\n\n";
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(path),
              Bytes({0xC3, 0xA9, 0xE2, 0x82, 0xAC, 0xED, 0xA0, 0xBD, 0x0D, 0x0A, 0x0D, 0x0A}));
}

TEST_F(WideFileStreamsTest, BinaryModeKeepsLineFeeds)
{
    const auto path = File("binary.txt");
    WideOutputFile out;
    OpenWideOutputFile(out, path, std::ios::binary);
    out << u"\u00E9\n";
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(path), Bytes({0xC3, 0xA9, 0x0A}));
}

TEST_F(WideFileStreamsTest, OpeningTruncatesAndTakesAUtf8Path)
{
    const auto path = File("Lexikon \u00E9\u20AC.txt");
    WriteBytes(path, "old content that is longer");
    WideOutputFile out;
    OpenWideOutputFile(out, path);
    out << u"new";
    ASSERT_TRUE(out.Close());
    EXPECT_EQ(ReadBytes(path), "new");
}

// A failed open shows in the stream state, as with the standard streams, and the output file must
// not claim to be open.
TEST_F(WideFileStreamsTest, OpeningAMissingFolderFails)
{
    WideOutputFile out;
    OpenWideOutputFile(out, File("missing/folder/x.txt"));
    EXPECT_TRUE(out.fail());
    EXPECT_FALSE(out.IsOpen());

    WideInputFile in;
    EXPECT_FALSE(in.Open(File("missing.txt")));
    EXPECT_TRUE(in.fail());
}

// The text takes 29 bytes on disk. Reading it with each buffer size from the minimum to 12 moves
// the refill points, so that they can fall inside two- and three-byte sequences and between CR and
// LF. U+FFFD is in the text as a real character and must not be taken for a conversion error. The
// byte-order mark comes back as a unit.
TEST_F(WideFileStreamsTest, ReadsSequencesCutAtEveryBufferBoundary)
{
    const std::u16string text = u"\uFEFFx\u00E9\u20AC\nab\u20AC\u20AC\u00E9\n\uFFFDz\n";
    const auto path = File("cut.txt");
    {
        WideOutputFile out;
        OpenWideOutputFile(out, path);
        out << text;
        ASSERT_TRUE(out.Close());
    }
    for (std::size_t bufferBytes = WideFileBuffer::kMinimumBufferBytes; bufferBytes <= 12; ++bufferBytes) {
        WideInputFile in(bufferBytes);
        ASSERT_TRUE(in.Open(path));
        EXPECT_EQ(ReadUnits(in), text) << bufferBytes;
        EXPECT_FALSE(in.HadConversionError()) << bufferBytes;
    }
}

TEST_F(WideFileStreamsTest, ReadingAcceptsCrLfAndLf)
{
    const auto path = File("lines.txt");
    WriteBytes(path, "one\r\ntwo\nthree\rfour");
    WideInputFile in;
    ASSERT_TRUE(in.Open(path));
    std::u16string line;
    std::vector<std::u16string> lines;
    while (std::getline(in, line, u'\n')) {
        lines.push_back(line);
    }
    // The lone CR stays inside the last line, and that line is returned although no line feed ends
    // it.
    EXPECT_EQ(lines, (std::vector<std::u16string>{u"one", u"two", u"three\rfour"}));
}

// The units before the damage are still delivered, then the input ends, and only
// HadConversionError tells this from a normal end. A file that stops inside a sequence counts as
// damaged too. The outcome must not depend on the buffer size, hence the smallest and the default
// one.
TEST_F(WideFileStreamsTest, DamagedBytesEndTheInput)
{
    struct Case {
        const char* name;
        std::string bytes;
        std::u16string units;
    };
    const Case cases[] = {
        {"bad continuation byte", Bytes({0x61, 0x62, 0xC3, 0x28, 0x63}), u"ab"},
        {"stray continuation byte", Bytes({0x61, 0x80, 0x62}), u"a"},
        {"file ends inside a sequence", Bytes({0x61, 0x62, 0xE2, 0x82}), u"ab"},
    };
    for (const Case& c : cases) {
        const auto path = File("damaged.txt");
        WriteBytes(path, c.bytes);
        for (std::size_t bufferBytes : {WideFileBuffer::kMinimumBufferBytes, WideFileBuffer::kDefaultBufferBytes}) {
            WideInputFile in(bufferBytes);
            ASSERT_TRUE(in.Open(path)) << c.name;
            EXPECT_EQ(ReadUnits(in), c.units) << c.name;
            EXPECT_TRUE(in.HadConversionError()) << c.name;
        }
    }
}

}  // namespace
