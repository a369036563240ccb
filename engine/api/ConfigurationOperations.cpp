/*
 * Stores raw configuration blocks on a configuration object; they are not parsed here but when the
 * configuration is attached to a recogniser.
 */
#include "engine/api/Operations.h"

#include <string>

namespace engine {

std::int32_t Configure(KxEngine engine, KxObject configurationHandle, KxObject parameterHandle, const KxBuffer* block)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto configuration = engine->Find<ConfigurationObject>(configurationHandle);
    if (configuration == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto parameter = engine->Find<ParameterObject>(parameterHandle);
    if (parameter == nullptr || parameter->block.format != KX_CONFIG_FORMAT_RECORDS ||
        parameter->block.version != KX_CONFIG_VERSION || parameter->block.flags != KX_CONFIG_FLAGS_NONE ||
        block == nullptr || block->data == nullptr ||
        block->length <= 0) {
        return KX_OK;  // accepted and ignored
    }
    try {
        // The bytes are copied by length, so zero bytes inside the block survive and the caller's
        // buffer is not needed after the call. Repeated calls append, which keeps the order in
        // which the blocks are later applied.
        configuration->blocks.emplace_back(static_cast<const char*>(block->data),
                                           static_cast<std::size_t>(block->length));
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

}  // namespace engine
