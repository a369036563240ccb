/*
 * Turns a configuration block into recogniser settings in two stages. Parse walks the records and
 * collects the values it accepts; ApplyConfigurationBlock copies them to the recogniser only once
 * the end record was reached, so a malformed block changes nothing. The uppercase constructor
 * feeds its built-in block through the same path, and the destructor hands a held ocr object back
 * along with its model.
 */
#include <cstdint>
#include <optional>

#include "engine/api/EngineObjects.h"
#include "engine/core/SharedRecognizers.h"
#include "engine/core/Utf.h"

namespace engine {

namespace {

struct Settings {
    // Empty means that the key was absent or its value refused; the recogniser then keeps what it
    // had.
    std::optional<double> xHeight, penPercent, marginPercent;
    std::optional<std::string> allowed;
};

unsigned ReadUint16(const std::string& block, std::size_t at)
{
    // The uint8_t casts stop bytes of 0x80 and up from sign-extending where char is signed.
    return static_cast<std::uint8_t>(block[at]) |
           (static_cast<unsigned>(static_cast<std::uint8_t>(block[at + 1])) << 8);
}

std::optional<Settings> Parse(const std::string& block)
{
    // Six bytes are the least that can parse: the magic and an end record.
    if (block.size() < 6 || block.compare(0, 4, "KXC1") != 0) {
        return std::nullopt;
    }
    Settings settings;
    std::size_t at = 4;
    while (true) {
        if (at + 2 > block.size()) {
            return std::nullopt;
        }
        const auto key = static_cast<std::uint8_t>(block[at]);
        const std::size_t length = static_cast<std::uint8_t>(block[at + 1]);
        at += 2;
        if (key == KX_CONFIG_KEY_END) {
            return settings;
        }
        // Must come before the switch, whose reads rely on the value's bytes lying inside the
        // block.
        if (at + length > block.size()) {
            return std::nullopt;
        }
        const bool isUint16 = length == 2;
        switch (key) {
        case KX_CONFIG_KEY_X_HEIGHT:
            // A value of the wrong length or out of range is dropped alone; the other records
            // still count.
            if (isUint16 && ReadUint16(block, at) >= 8 && ReadUint16(block, at) <= 200) {
                settings.xHeight = ReadUint16(block, at);
            }
            break;
        case KX_CONFIG_KEY_PEN_PERCENT:
            if (isUint16 && ReadUint16(block, at) >= 1 && ReadUint16(block, at) <= 100) {
                settings.penPercent = ReadUint16(block, at);
            }
            break;
        case KX_CONFIG_KEY_MARGIN_PERCENT:
            if (isUint16 && ReadUint16(block, at) <= 300) {
                settings.marginPercent = ReadUint16(block, at);
            }
            break;
        case KX_CONFIG_KEY_ALLOWED: {
            // ISO 8859-1 bytes are the first 256 code points.
            std::u16string units;
            for (std::size_t i = 0; i < length; ++i) {
                units += static_cast<char16_t>(static_cast<std::uint8_t>(block[at + i]));
            }
            settings.allowed = Utf16ToUtf8(units);
            break;
        }
        default:
            break;  // unknown keys (and the choice count, fixed here) are skipped
        }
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

RecognizerObject::RecognizerObject(bool uppercase) : uppercase(uppercase)
{
    if (uppercase) {
        // The uppercase recogniser is restricted even before block B arrives.
        static const unsigned char blockB[] = KX_CONFIG_BLOCK_B_BYTES;
        // The size is passed because the block contains zero bytes: built from the pointer alone,
        // the string would stop after 104 bytes, lose its end record and fail to parse.
        ApplyConfigurationBlock(std::string(reinterpret_cast<const char*>(blockB), sizeof blockB), *this);
    }
}

RecognizerObject::~RecognizerObject()
{
    if (ocr != nullptr && model != nullptr) {
        ReturnLineOcr(*model, std::move(ocr));
    }
}

}  // namespace engine
