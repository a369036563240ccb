#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine {

struct OnlineModel;

struct CharsetResource {
    std::string name;
};

// A Tesseract model: its name (e.g. "eng") and its .traineddata bytes.
struct ModelResource {
    std::string name;
    std::vector<char> data;
    std::uint32_t checksum = 0;  // CRC-32 of data
};

struct WordListEntry {
    std::u16string word;
    std::uint32_t count = 0;  // 0 when the list gives no frequency
};

struct WordListResource {
    std::vector<WordListEntry> words;
};

// The on-line recogniser's network and character model, parsed once.
struct OnlineModelResource {
    std::shared_ptr<const OnlineModel> model;
};

using Resource = std::variant<CharsetResource, ModelResource, WordListResource, OnlineModelResource>;

// Tells the resource's kind by its magic and checks its structure; nothing for
// an empty, unknown or corrupt resource.
std::optional<Resource> ParseResource(std::string_view bytes);

// CRC-32 (zlib's) of a model's bytes, stored before them.
std::uint32_t Checksum(std::string_view bytes);

// The plain bytes of each resource kind, as the resource build step writes them.
std::string MakeCharsetResource();
std::string MakeModelResource(std::string_view name, std::string_view traineddata);
std::string MakeWordListResource(const std::vector<std::string>& utf8Lines);
// "KXOL", uint32 CRC-32 of the rest, uint32 size of the network file, the
// network file, the character model file.
std::string MakeOnlineModelResource(std::string_view network, std::string_view characterModel);

// Position-independent byte scrambling of .bin files.
void ScrambleInPlace(std::string& bytes);
void UnscrambleInPlace(std::string& bytes);

}  // namespace engine
