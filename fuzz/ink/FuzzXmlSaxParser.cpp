/*
 * Runs arbitrary bytes through the XML parser from a string stream, adds what each callback
 * receives to one sum, and traps if the parser stops early.
 */
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ink/formats/XmlSaxParser.h"

namespace {

// Touches every byte handed to a callback, so out-of-range views are caught.
class ChecksumHandler : public XmlSaxParser {
public:
    std::size_t sum = 0;

protected:
    void OnStartElement(std::string_view name) override { Add(name); }
    void OnAttribute(std::string_view name, std::string_view value) override
    {
        Add(name);
        Add(value);
    }
    void OnStartTagEnd() override { ++sum; }
    void OnEndElement(std::string_view name) override { Add(name); }
    void OnText(std::string_view text) override { Add(text); }
    void OnComment(std::string_view text) override { Add(text); }
    void OnError(int code) override { sum += static_cast<std::size_t>(code); }

private:
    void Add(std::string_view bytes)
    {
        for (const char c : bytes) {
            // Where char is signed, byte 0xE9 would add -23 without the cast; with it, 233.
            sum += static_cast<unsigned char>(c);
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ChecksumHandler handler;
    handler.Parse(in);
    // eofbit is set only when a read runs past the last byte, so Parse must keep reading even
    // after OnError.
    if (!in.eof()) {
        __builtin_trap();  // a string stream always runs to its end
    }
    // The mask returns 0 for any sum, as libFuzzer expects.
    return static_cast<int>(handler.sum & 0);
}
