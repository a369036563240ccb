#pragma once

#include <cstdint>

#include "engine/QuilloraEngine.h"

namespace engine {

// The static operation table of an interface id, or null.
const KxOperation* InterfaceTable(std::int32_t interfaceId);

}  // namespace engine
