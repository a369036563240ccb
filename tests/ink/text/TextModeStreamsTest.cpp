/*
 * Tests the stream buffers that turn CR LF into LF on input and LF into CR LF on output, first
 * over in-memory buffers and then through real files. The file test checks the raw bytes in binary
 * mode, so the translation cannot hide itself.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "ink/text/TextModeStreams.h"

namespace {

std::string ReadThrough(const std::string& bytes)
{
    std::stringbuf source(bytes);
    CrLfInputBuffer filter(&source);
    std::istream in(&filter);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only a CR directly before an LF is dropped: "\r\r\n" keeps its first CR, and a CR between
// letters stays.
TEST(CrLfInput, AcceptsBothLineEnds)
{
    struct Case {
        std::string bytes;
        std::string expected;
    };
    const Case cases[] = {
        {"a\r\nb\n", "a\nb\n"},
        {"a\rb", "a\rb"},
        {"\r\r\n", "\r\n"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadThrough(c.bytes), c.expected);
    }
    // A CR LF pair that straddles the filter's buffer boundary still folds.
    const std::string longLine = std::string(4095, 'x') + "\r\nend";
    // 4095 letters and the CR fill 4096 bytes, which leaves the LF to the next block.
    EXPECT_EQ(ReadThrough(longLine), std::string(4095, 'x') + "\nend");
}

TEST(CrLfOutput, WritesCarriageReturnBeforeEveryLineFeed)
{
    std::stringbuf target;
    CrLfOutputBuffer filter(&target);
    std::ostream out(&filter);
    out << "ab\ncd\n" << '\n';
    out.put('\n');
    // The filter may still hold characters, so flush before looking at the target.
    out.flush();
    EXPECT_EQ(target.str(), "ab\r\ncd\r\n\r\n\r\n");
}

TEST(TextModeFiles, RoundTripThroughDisk)
{
    const auto path = std::filesystem::temp_directory_path() / "quillora-text-mode-test.txt";
    TextModeOutputFile output;
    ASSERT_TRUE(output.Open(path));
    output.Stream() << "1 2\n3\n";
    ASSERT_TRUE(output.Close());

    std::ifstream raw(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(raw), {}), "1 2\r\n3\r\n");

    TextModeInputFile input;
    ASSERT_TRUE(input.Open(path));
    std::string line;
    std::getline(input.Stream(), line);
    EXPECT_EQ(line, "1 2");
    // Removing the file also sets up the next check, which opens the same path and must fail.
    std::filesystem::remove(path);

    TextModeInputFile missing;
    EXPECT_FALSE(missing.Open(path));
    EXPECT_TRUE(missing.Stream().fail());
}

}  // namespace
