#pragma once

#include <filesystem>

#include "engine/QuilloraEngine.h"

// Streams a resource file into the engine (kxLoadObject) and returns the object
// it made, or null. A file that does not open (or a folder) gives null without
// calling the engine. Names ending in ".bin" (exactly, in lower case) are
// stored scrambled and are unscrambled while they stream.
KxObject LoadEngineResource(KxEngine engine, const std::filesystem::path& path);
