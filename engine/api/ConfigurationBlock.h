#pragma once

#include <string>

#include "engine/api/EngineObjects.h"

namespace engine {

// Applies the record-format configuration block to the recogniser; false when
// it does not parse (then nothing changes).
bool ApplyConfigurationBlock(const std::string& block, RecognizerObject& recognizer);

}  // namespace engine
