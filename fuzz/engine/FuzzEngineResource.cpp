/*
 * Each run creates its own engine and destroys it last, after any loaded object and its
 * recogniser. The loader pulls its input through Read, which advances the position in a Source
 * that lives on the entry point's stack.
 */
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "engine/QuilloraEngine.h"

namespace {

struct Source {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at;
    std::size_t chunk;
};

// Returns 0 once the data is used up. Ten bytes with a chunk of 4 arrive as 4, 4 and 2 when the
// caller asks for more.
std::size_t Read(void* buffer, std::size_t size, void* context)
{
    auto* source = static_cast<Source*>(context);
    const std::size_t n = std::min({size, source->chunk, source->size - source->at});
    std::memcpy(buffer, source->data + source->at, n);
    source->at += n;
    return n;
}

} // namespace

// Streams arbitrary bytes as a resource, in a chunk size the first byte picks;
// whatever loads is attached to a recogniser and released.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    KxEngine engine = kxCreateEngine(KX_INTERFACE_VERSION);
    // Adding 1 gives chunks of 1 to 256; a chunk of 0 would make every read look like the end.
    Source source{data + 1, size - 1, 0, static_cast<std::size_t>(data[0]) + 1};
    KxObject object = kxLoadObject(engine, &Read, &source);
    if (object != nullptr) {
        KxObject recognizer = kxCreateObject(engine, KX_TYPE_RECOGNIZER);
        auto attach = reinterpret_cast<KxAttachResourceOp>(kxGetInterface(engine, KX_IID_ATTACH)[KX_SLOT_ATTACH_RESOURCE]);
        attach(engine, recognizer, object);
        kxReleaseObject(engine, object);
        kxReleaseObject(engine, recognizer);
    }
    kxDestroyEngine(engine);
    return 0;
}
