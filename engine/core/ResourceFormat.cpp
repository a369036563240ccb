/*
 * Reads and writes the engine's binary resources, each marked by a four-byte magic at its start.
 * ParseResource picks a parser by that magic, and the parsers check lengths before they read and
 * give nothing at the first mismatch. The Make functions build the same layouts, so a change to
 * one side needs the same change on the other. Parsing expects plain bytes: scrambling is a
 * separate step over a whole buffer, and unscrambling has to come first.
 */
#include "engine/core/ResourceFormat.h"

#include <algorithm>
#include <cstring>

#include <zlib.h>

#include "engine/QuilloraEngine.h"
#include "engine/core/LittleEndian.h"
#include "engine/core/OnlineRecognition.h"
#include "engine/core/Utf.h"

namespace engine {

namespace {

constexpr std::size_t kMagicSize = 4;
constexpr const char* kOnlineModelMagic = "KXOL";
constexpr std::size_t kMaxModelNameLength = 64;
// Bounds the offset table to 4 + 8 * 1000 = 8004 bytes, so its size cannot overflow.
constexpr std::int64_t kMaxTraineddataEntries = 1000;

// The magic must have at least four characters, as that many are read from the pointer.
bool StartsWithMagic(std::string_view bytes, const char* magic)
{
    return bytes.size() >= kMagicSize && bytes.substr(0, kMagicSize) == std::string_view(magic, kMagicSize);
}

// A .traineddata starts with an int32 entry count and one int64 offset per
// entry, each -1 (absent) or inside the file after the table. Tesseract reads
// the entries one after the other from the table's end and sizes each by the
// next offset, so the present offsets must start there and rise strictly.
bool LooksLikeTraineddata(std::string_view data)
{
    if (data.size() < 4) {
        return false;
    }
    const auto entries = static_cast<std::int64_t>(ReadLittleEndian<std::int32_t>(data, 0));
    if (entries < 1 || entries > kMaxTraineddataEntries) {
        return false;
    }
    // Three entries end the table at 4 + 8 * 3 = 28. At least one byte must follow it.
    const auto tableEnd = static_cast<std::size_t>(4 + 8 * entries);
    if (data.size() <= tableEnd) {
        return false;
    }
    // While this is -1 no present entry has been seen, and the next one must sit exactly at the
    // table's end. With three entries in a 100-byte file, offsets 28, -1, 40 pass, but 30, -1, 40
    // fail at the first.
    std::int64_t previous = -1;
    for (std::int64_t i = 0; i < entries; ++i) {
        const auto offset = ReadLittleEndian<std::int64_t>(data, static_cast<std::size_t>(4 + 8 * i));
        if (offset == -1) {
            continue;
        }
        const bool inPlace = previous == -1 ? offset == static_cast<std::int64_t>(tableEnd) : offset > previous;
        if (!inPlace || offset >= static_cast<std::int64_t>(data.size())) {
            return false;
        }
        previous = offset;
    }
    // A table whose entries are all absent is refused.
    return previous != -1;
}

// Plain ASCII ranges keep the answer independent of the locale; dots, slashes and spaces are
// excluded.
bool IsModelNameCharacter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

// After the magic come one length byte, the name, a little-endian CRC-32 and the data. For "eng"
// the name starts at byte 5, the checksum at 8 and the data at 12. The checksum covers the data
// alone, not the name.
std::optional<Resource> ParseModel(std::string_view bytes)
{
    if (bytes.size() < kMagicSize + 1) {
        return std::nullopt;
    }
    // Char may be signed, so the byte is read as unsigned before it is compared as a length.
    const auto nameLength = static_cast<std::uint8_t>(bytes[kMagicSize]);
    const std::size_t nameStart = kMagicSize + 1;
    if (nameLength == 0 || nameLength > kMaxModelNameLength || bytes.size() < nameStart + nameLength) {
        return std::nullopt;
    }
    const std::string_view name = bytes.substr(nameStart, nameLength);
    for (char c : name) {
        if (!IsModelNameCharacter(c)) {
            return std::nullopt;
        }
    }
    const std::size_t checksumStart = nameStart + nameLength;
    if (bytes.size() < checksumStart + 4) {
        return std::nullopt;
    }
    const auto checksum = ReadLittleEndian<std::uint32_t>(bytes, checksumStart);
    const std::string_view data = bytes.substr(checksumStart + 4);
    // Tesseract does not survive every damaged model, so damage stops here.
    if (Checksum(data) != checksum || !LooksLikeTraineddata(data)) {
        return std::nullopt;
    }
    return ModelResource{std::string(name), std::vector<char>(data.begin(), data.end()), checksum};
}

// A word's frequency: decimal digits, saturating at the uint32 range; 0 for
// anything else.
std::uint32_t WordCount(std::string_view digits)
{
    std::uint32_t count = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') {
            return 0;
        }
        // The 64-bit step cannot overflow, since count is at most 4294967295 before it.
        // "5000000000" reaches 500000000, then exceeds the range and becomes 4294967295. Further
        // digits keep it there, but a later non-digit still gives 0.
        const std::uint64_t next = std::uint64_t{count} * 10 + static_cast<std::uint64_t>(c - '0');
        count = next > 0xFFFFFFFFu ? 0xFFFFFFFFu : static_cast<std::uint32_t>(next);
    }
    return count;
}

// Reads one word per line, optionally followed by a tab and its count. The last line needs no line
// break, and a list without a single word is refused.
std::optional<Resource> ParseWordList(std::string_view bytes)
{
    WordListResource list;
    std::string_view rest = bytes.substr(kMagicSize);
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // The carriage return has to go before the count is read, because WordCount would turn
        // "120\r" into 0.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        std::uint32_t count = 0;
        // Only the first tab separates; another one lands in the count and makes it 0.
        const std::size_t tab = line.find('\t');
        if (tab != std::string_view::npos) {
            count = WordCount(line.substr(tab + 1));
            line = line.substr(0, tab);
        }
        // Tested after the count is cut off, so a line holding only a tab and a number is skipped
        // as well.
        if (line.empty()) {
            continue;
        }
        list.words.push_back({Utf8ToUtf16(line), count});
    }
    if (list.words.empty()) {
        return std::nullopt;
    }
    return list;
}

std::optional<Resource> ParseOnlineModel(std::string_view bytes)
{
    // Eight bytes cover the checksum and the network size, which also keeps rest.size() - 4 below
    // from wrapping around.
    if (bytes.size() < kMagicSize + 8) {
        return std::nullopt;
    }
    const auto checksum = ReadLittleEndian<std::uint32_t>(bytes, kMagicSize);
    const std::string_view rest = bytes.substr(kMagicSize + 4);
    if (Checksum(rest) != checksum) {
        return std::nullopt;
    }
    const auto networkSize = ReadLittleEndian<std::uint32_t>(rest, 0);
    // Comparing with what remains avoids adding to a size read from the data. Everything after the
    // network belongs to the character model.
    if (networkSize > rest.size() - 4) {
        return std::nullopt;
    }
    std::optional<OnlineModel> model =
        OnlineModel::Parse(rest.substr(4, networkSize), rest.substr(4 + std::size_t{networkSize}));
    if (!model) {
        return std::nullopt;
    }
    // Copies of the resource share this one read-only model.
    return OnlineModelResource{std::make_shared<const OnlineModel>(std::move(*model))};
}

}  // namespace

std::uint32_t Checksum(std::string_view bytes)
{
    uLong crc = crc32(0L, Z_NULL, 0);
    while (!bytes.empty()) {
        // zlib takes the length as uInt, which can be narrower than size_t, so long input goes in
        // pieces of at most 1 GiB with the running CRC carried over. Empty input gives 0.
        const auto piece = static_cast<uInt>(std::min<std::size_t>(bytes.size(), 1u << 30));
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes.data()), piece);
        bytes.remove_prefix(piece);
    }
    return static_cast<std::uint32_t>(crc);
}

std::optional<Resource> ParseResource(std::string_view bytes)
{
    if (StartsWithMagic(bytes, KX_RESOURCE_CHARSET_MAGIC)) {
        const std::string_view name = bytes.substr(kMagicSize);
        // The whole remainder must match, so even a trailing line break is refused.
        if (name != KX_CHARSET_UCS2_NAME) {
            return std::nullopt;
        }
        return CharsetResource{std::string(name)};
    }
    if (StartsWithMagic(bytes, KX_RESOURCE_MODEL_MAGIC)) {
        return ParseModel(bytes);
    }
    if (StartsWithMagic(bytes, KX_RESOURCE_WORDLIST_MAGIC)) {
        return ParseWordList(bytes);
    }
    if (StartsWithMagic(bytes, kOnlineModelMagic)) {
        return ParseOnlineModel(bytes);
    }
    return std::nullopt;
}

std::string MakeCharsetResource()
{
    return std::string(KX_RESOURCE_CHARSET_MAGIC) + KX_CHARSET_UCS2_NAME;
}

// The name's length is stored in one byte and nothing is checked here. For ParseModel to accept
// the result, the name needs 1 to 64 permitted characters and the data must pass its structure
// check.
std::string MakeModelResource(std::string_view name, std::string_view traineddata)
{
    std::string bytes(KX_RESOURCE_MODEL_MAGIC);
    bytes += static_cast<char>(static_cast<std::uint8_t>(name.size()));
    bytes += name;
    AppendLittleEndian32(bytes, Checksum(traineddata));
    bytes += traineddata;
    return bytes;
}

// Lines are written as given, so each may already hold a tab and a count; a line break inside one
// would split it into two entries.
std::string MakeWordListResource(const std::vector<std::string>& utf8Lines)
{
    std::string bytes(KX_RESOURCE_WORDLIST_MAGIC);
    for (const std::string& line : utf8Lines) {
        bytes += line;
        bytes += '\n';
    }
    return bytes;
}

std::string MakeOnlineModelResource(std::string_view network, std::string_view characterModel)
{
    // Built first because the checksum, which precedes it in the output, covers the size field and
    // both files.
    std::string rest;
    AppendLittleEndian32(rest, static_cast<std::uint32_t>(network.size()));
    rest += network;
    rest += characterModel;
    std::string bytes(kOnlineModelMagic);
    AppendLittleEndian32(bytes, Checksum(rest));
    return bytes + rest;
}

// Each byte is replaced on the basis of its own value alone, so the length stays the same.
void ScrambleInPlace(std::string& bytes)
{
    for (char& c : bytes) {
        c = static_cast<char>(kxScrambleByte(static_cast<unsigned char>(c)));
    }
}

void UnscrambleInPlace(std::string& bytes)
{
    kxUnscrambleBytes(bytes.data(), bytes.size());
}

}  // namespace engine
