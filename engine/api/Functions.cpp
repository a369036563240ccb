/*
 * Implements the C entry points that create, load, configure and release engine objects. Each
 * object sits in the engine's table as a shared pointer, and the caller holds its address as a
 * handle that later calls look up by address and type. Releasing a handle drops only the table's
 * reference, so data a recogniser has taken from a released model or word list stays alive.
 * Creation and loading turn exceptions into null, because none may cross the C boundary. Further
 * operations are reached through the tables that kxGetInterface returns.
 */
#include <cstring>
#include <new>
#include <optional>
#include <string>

#include "engine/api/EngineObjects.h"
#include "engine/api/Interfaces.h"
#include "engine/core/SharedRecognizers.h"

namespace engine {

namespace {

// A resource larger than this is refused rather than read on.
constexpr std::size_t kMaxResourceSize = std::size_t{512} * 1024 * 1024;
// Also the most that one call of the read callback may deliver.
constexpr std::size_t kReadChunk = 64 * 1024;

// Types without a case give null. That includes the parameter type, which needs its block and is
// made by kxCreateObjectEx.
std::shared_ptr<EngineObject> MakeObject(std::int32_t type)
{
    switch (type) {
    case KX_TYPE_INPUT:
        return std::make_shared<InputObject>(false);
    case KX_TYPE_INPUT_UPPERCASE:
        return std::make_shared<InputObject>(true);
    case KX_TYPE_RECOGNIZER:
        return std::make_shared<RecognizerObject>(false);
    case KX_TYPE_RECOGNIZER_UPPERCASE:
        return std::make_shared<RecognizerObject>(true);
    case KX_TYPE_LEXICON:
        return std::make_shared<LexiconObject>();
    case KX_TYPE_CONFIGURATION:
        return std::make_shared<ConfigurationObject>();
    default:
        return nullptr;
    }
}

// Moves the payload out of the variant, so the caller must not use the resource afterwards.
std::shared_ptr<EngineObject> MakeLoadedObject(Resource&& resource)
{
    if (std::holds_alternative<CharsetResource>(resource)) {
        return std::make_shared<CharsetObject>();
    }
    if (auto* model = std::get_if<ModelResource>(&resource)) {
        auto object = std::make_shared<ModelObject>();
        object->model = std::make_shared<const ModelResource>(std::move(*model));
        return object;
    }
    if (auto* online = std::get_if<OnlineModelResource>(&resource)) {
        auto object = std::make_shared<OnlineModelObject>();
        object->model = std::move(online->model);
        return object;
    }
    return nullptr;  // word lists are made through the shared ones
}

// The whole resource, read in chunks; nothing when the callback misbehaves
// or the resource is too large.
std::optional<std::string> ReadResource(KxReadCallback read, void* context)
{
    std::string bytes;
    std::string chunk(kReadChunk, '\0');
    while (true) {
        // The callback returns the number of bytes it wrote, and zero marks the end. A short read
        // is not the end, so reading goes on.
        const std::size_t got = read(chunk.data(), chunk.size(), context);
        if (got == 0) {
            return bytes;
        }
        // The count is checked against the chunk first, since append would otherwise read past the
        // buffer. That also keeps the sum from overflowing. A resource of exactly 512 MiB still
        // passes, one byte more is refused.
        if (got > chunk.size() || bytes.size() + got > kMaxResourceSize) {
            return std::nullopt;
        }
        bytes.append(chunk.data(), got);
    }
}

// The object a resource holds, or null when it holds none.
std::shared_ptr<EngineObject> LoadObject(const std::string& bytes)
{
    // Position 0 is valid even in an empty string, so a resource shorter than four bytes is
    // compared without throwing.
    if (bytes.compare(0, 4, KX_RESOURCE_WORDLIST_MAGIC) == 0) {
        std::shared_ptr<const WordLexicon> words = SharedWordList(bytes);
        if (words == nullptr) {
            return nullptr;
        }
        auto object = std::make_shared<WordListObject>();
        object->words = std::move(words);
        return object;
    }
    std::optional<Resource> resource = ParseResource(bytes);
    return resource ? MakeLoadedObject(std::move(*resource)) : nullptr;
}

// The recogniser's properties; unknown ids are accepted and ignored.
std::int32_t SetRecognizerProperty(RecognizerObject& recognizer, std::uint32_t propertyId, const void* value,
                                   std::size_t size)
{
    if (propertyId == KX_PROP_WORD_SEGMENTS || propertyId == KX_PROP_INK_RANGES ||
        propertyId == KX_PROP_CANDIDATE_SCORES) {
        // Always on here, but still int32 properties.
        if (value == nullptr || size < sizeof(std::int32_t)) {
            return KX_ERROR_BAD_ARGUMENT;
        }
    } else if (propertyId == KX_PROP_CANDIDATE_COUNT) {
        std::int32_t count = 0;
        if (value == nullptr || size < sizeof count) {
            return KX_ERROR_BAD_ARGUMENT;
        }
        // Copied bytewise because the caller's pointer need not be aligned for an int32.
        std::memcpy(&count, value, sizeof count);
        // Counts below 1 are raised, not refused: both 0 and -5 store 1 and return KX_OK.
        recognizer.candidateCount = count < 1 ? 1 : count;
    } else if (propertyId == KX_PROP_LANGUAGE_CONTEXT) {
        if (value == nullptr || size < 1) {
            return KX_ERROR_BAD_ARGUMENT;
        }
        // Only the first byte is read, so a one-byte flag is enough whatever size is passed.
        recognizer.languageContext = *static_cast<const unsigned char*>(value) != 0;
    }
    return KX_OK;
}

}  // namespace

}  // namespace engine

// The eight exported functions.

using engine::EngineObject;
using engine::LoadObject;
using engine::MakeObject;
using engine::ParameterObject;
using engine::ReadResource;
using engine::RecognizerObject;
using engine::SetRecognizerProperty;

extern "C" {

KxEngine kxCreateEngine(std::uint32_t interfaceVersion)
{
    // Only the major bits have to agree; a caller whose other version bits differ is still
    // accepted.
    if ((interfaceVersion & KX_INTERFACE_MAJOR_MASK) != (KX_INTERFACE_VERSION & KX_INTERFACE_MAJOR_MASK)) {
        return nullptr;
    }
    // With nothrow, a failed allocation gives null like a version mismatch does.
    return new (std::nothrow) KxEngineInstance();
}

std::int32_t kxDestroyEngine(KxEngine engine)
{
    // Deleting the engine drops the table's references, so handles from it must not be used
    // afterwards. A null engine is accepted, as delete ignores null.
    delete engine;
    return KX_OK;
}

KxObject kxCreateObject(KxEngine engine, std::int32_t type)
{
    if (engine == nullptr) {
        return nullptr;
    }
    try {
        std::shared_ptr<EngineObject> object = MakeObject(type);
        return object == nullptr ? nullptr : engine->Add(std::move(object));
    } catch (...) {
        return nullptr;
    }
}

KxObject kxCreateObjectEx(KxEngine engine, std::int32_t type, const void* block, std::size_t size)
{
    if (engine == nullptr) {
        return nullptr;
    }
    // Only parameter objects read the block; for other types block and size are ignored.
    if (type != KX_TYPE_PARAMETER) {
        return kxCreateObject(engine, type);
    }
    if (block == nullptr || size < KX_PARAMETER_BLOCK_SIZE) {
        return nullptr;
    }
    try {
        auto object = std::make_shared<ParameterObject>();
        // The object keeps its own copy, so the caller's block need not outlive the call.
        std::memcpy(&object->block, block, sizeof object->block);
        return engine->Add(std::move(object));
    } catch (...) {
        return nullptr;
    }
}

std::int32_t kxSetProperty(KxEngine engine, KxObject object, std::uint32_t propertyId, const void* value,
                           std::size_t size)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto recognizer = engine->Find<RecognizerObject>(object);
    if (recognizer == nullptr) {
        // Every object derives from EngineObject, so this second lookup fails only for an unknown
        // handle. A known object of another type accepts a property without effect.
        return engine->Find<EngineObject>(object) == nullptr ? KX_ERROR_BAD_HANDLE : KX_OK;
    }
    return SetRecognizerProperty(*recognizer, propertyId, value, size);
}

const KxOperation* kxGetInterface(KxEngine engine, std::int32_t interfaceId)
{
    return engine == nullptr ? nullptr : engine::InterfaceTable(interfaceId);
}

std::int32_t kxReleaseObject(KxEngine engine, KxObject object)
{
    if (object == nullptr) {
        return KX_OK;
    }
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    // The handle serves only as a lookup key and is not dereferenced, so an address that is not in
    // the table gives an error. The object itself is destroyed here unless something else still
    // shares it.
    return engine->objects.erase(static_cast<const EngineObject*>(object)) == 0 ? KX_ERROR_BAD_HANDLE : KX_OK;
}

KxObject kxLoadObject(KxEngine engine, KxReadCallback read, void* context)
{
    if (engine == nullptr || read == nullptr) {
        return nullptr;
    }
    try {
        // The resource is read completely before it is parsed, and the table is changed last, so a
        // failed load adds nothing to the engine.
        const std::optional<std::string> bytes = ReadResource(read, context);
        std::shared_ptr<EngineObject> object = bytes ? LoadObject(*bytes) : nullptr;
        return object == nullptr ? nullptr : engine->Add(std::move(object));
    } catch (...) {
        return nullptr;
    }
}

}  // extern "C"
