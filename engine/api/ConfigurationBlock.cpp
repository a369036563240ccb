/*
 * Decodes a block of key, length and value records into optional settings and writes those present
 * to a recogniser. Parsing fills a local Settings first, and the recogniser is touched only once
 * the end record has been reached, so a truncated block changes nothing. A value of the wrong size
 * or out of range is dropped on its own while the rest of the block still applies. Settings absent
 * from the block keep the recogniser's current values, so blocks applied in turn add up and the
 * later one wins.
 */
#include "engine/api/ConfigurationBlock.h"

#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/core/Utf.h"

namespace engine {

namespace {

constexpr std::string_view kRecordsMagic = "KXC1";
// The magic and at least the end record.
constexpr std::size_t kLeastBlockSize = kRecordsMagic.size() + 2;
// Settings outside these bounds are ignored, as a garbled block's would be.
constexpr unsigned kLeastXHeightPixels = 8;
constexpr unsigned kMostXHeightPixels = 200;
constexpr unsigned kLeastPenPercent = 1;
constexpr unsigned kMostPenPercent = 100;
constexpr unsigned kMostMarginPercent = 300;

struct Settings {
    std::optional<double> xHeight, penPercent, marginPercent;
    std::optional<std::string> allowed;
};

// A uint16 record value (little endian), or nothing when the value has another size.
std::optional<unsigned> Uint16Value(std::string_view value)
{
    if (value.size() != 2) {
        return std::nullopt;
    }
    // Each char passes through uint8_t so that bytes of 0x80 and above do not sign-extend. The
    // bytes 2C 01 give 0x2C | (0x01 << 8) = 300.
    return static_cast<std::uint8_t>(value[0]) | (static_cast<unsigned>(static_cast<std::uint8_t>(value[1])) << 8);
}

std::optional<double> ValueWithin(std::string_view value, unsigned least, unsigned most)
{
    const std::optional<unsigned> number = Uint16Value(value);
    if (!number || *number < least || *number > most) {
        return std::nullopt;
    }
    return *number;
}

void ApplyRecord(std::uint8_t key, std::string_view value, Settings& settings)
{
    switch (key) {
    case KX_CONFIG_KEY_X_HEIGHT:
        if (const auto xHeight = ValueWithin(value, kLeastXHeightPixels, kMostXHeightPixels)) {
            settings.xHeight = xHeight;
        }
        break;
    case KX_CONFIG_KEY_PEN_PERCENT:
        if (const auto pen = ValueWithin(value, kLeastPenPercent, kMostPenPercent)) {
            settings.penPercent = pen;
        }
        break;
    case KX_CONFIG_KEY_MARGIN_PERCENT:
        if (const auto margin = ValueWithin(value, 0, kMostMarginPercent)) {
            settings.marginPercent = margin;
        }
        break;
    case KX_CONFIG_KEY_ALLOWED: {
        // ISO 8859-1 bytes are the first 256 code points.
        std::u16string units;
        for (const char byte : value) {
            units += static_cast<char16_t>(static_cast<std::uint8_t>(byte));
        }
        // A repeated record replaces the earlier set instead of adding to it.
        settings.allowed = Utf16ToUtf8(units);
        break;
    }
    default:
        break;  // unknown keys (and the choice count, fixed here) are skipped
    }
}

std::optional<Settings> Parse(std::string_view block)
{
    if (block.size() < kLeastBlockSize || !block.starts_with(kRecordsMagic)) {
        return std::nullopt;
    }
    Settings settings;
    std::size_t at = kRecordsMagic.size();
    while (true) {
        // Every record needs a key and a length byte. Running out before the end record rejects
        // the whole block, including the settings collected so far.
        if (at + 2 > block.size()) {
            return std::nullopt;
        }
        const auto key = static_cast<std::uint8_t>(block[at]);
        const std::size_t length = static_cast<std::uint8_t>(block[at + 1]);
        at += 2;
        // The end record's length byte must be present but its value is not looked at, and bytes
        // after the record are ignored.
        if (key == KX_CONFIG_KEY_END) {
            return settings;
        }
        // The length is a single byte, so a value holds at most 255 bytes.
        if (at + length > block.size()) {
            return std::nullopt;
        }
        ApplyRecord(key, block.substr(at, length), settings);
        at += length;
    }
}

}  // namespace

bool ApplyConfigurationBlock(const std::string& block, RecognizerObject& recognizer)
{
    const std::optional<Settings> settings = Parse(block);
    if (!settings) {
        return false;
    }
    if (settings->xHeight) {
        recognizer.render.xHeightPixels = *settings->xHeight;
    }
    if (settings->penPercent) {
        recognizer.render.penFraction = *settings->penPercent / 100.0;
    }
    if (settings->marginPercent) {
        recognizer.render.marginFraction = *settings->marginPercent / 100.0;
    }
    if (settings->allowed) {
        recognizer.allowedUtf8 = *settings->allowed;
    }
    return true;
}

}  // namespace engine
