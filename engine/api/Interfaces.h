#pragma once

#include "engine/QuilloraEngine.h"

namespace engine {

// The static operation table of an interface id, or null.
const KxOperation* InterfaceTable(int32_t interfaceId);

} // namespace engine
