#pragma once

#include <cstdint>

#include "engine/QuilloraEngine.h"
#include "recognition/EngineFunctions.h"

// Operation `slot` of interface `interfaceId`, cast to its signature, or null
// when the engine has no such interface. The table is fetched anew each time.
template <typename Operation>
Operation FindEngineOperation(KxEngine engine, std::int32_t interfaceId, int slot)
{
    if (engine == nullptr) {
        return nullptr;
    }
    const KxOperation* table = EngineFunctions().getInterface(engine, interfaceId);
    if (table == nullptr || table[slot] == nullptr) {
        return nullptr;
    }
    return reinterpret_cast<Operation>(table[slot]);
}
