/*
 * Feeds random bytes, read as a script of writer operations, to an RtfWriter and runs
 * DocumentFault on the finished text; an empty string from it means no fault was found. A second
 * test damages a good document to show that the check can fail.
 */
#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <vector>

#include "export/RtfWriter.h"
#include "testing/export/RtfOperationScript.h"

namespace {

std::string DocumentOf(const std::vector<std::uint8_t>& bytes)
{
    std::ostringstream out;
    {
        RtfWriter writer(out);
        rtf_script::ByteSource in(bytes.data(), bytes.size());
        rtf_script::SendOperations(in, writer);
    }
    return out.str();
}

TEST(RtfProperty, RandomOperationSequencesMakeCompleteAsciiDocuments)
{
    // The fixed seed gives the same 400 byte strings on each run, so the sequence number
    // identifies a failure.
    std::mt19937 random(19);
    for (int sequence = 0; sequence < 400; ++sequence) {
        std::vector<std::uint8_t> bytes(random() % 2000);
        for (std::uint8_t& byte : bytes) {
            byte = static_cast<std::uint8_t>(random());
        }
        const std::string document = DocumentOf(bytes);
        ASSERT_EQ(rtf_script::DocumentFault(document), "") << "sequence " << sequence;
    }
}

TEST(RtfProperty, TheCheckFindsBrokenDocuments)
{
    const std::string good = DocumentOf({});
    ASSERT_EQ(rtf_script::DocumentFault(good), "");
    struct Case {
        const char* name;
        std::string document;
    };
    // The last 11 characters are the closing paragraph, final brace and newline; the first case
    // puts them back behind an extra opening brace.
    const Case cases[] = {
        {"unclosed brace", good.substr(0, good.size() - 11) + "{\\pard\\par}\n"},
        {"escaped brace does not close", good.substr(0, 10) + "{\\}" + good.substr(10)},
        {"raw NUL", good.substr(0, 10) + std::string(1, '\0') + good.substr(10)},
        {"raw byte above 0x7e", good.substr(0, 10) + "\x7f" + good.substr(10)},
        {"cut short", good.substr(0, good.size() - 2)},
    };
    for (const Case& c : cases) {
        EXPECT_NE(rtf_script::DocumentFault(c.document), "") << c.name;
    }
}

}  // namespace
