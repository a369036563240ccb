#pragma once

#include "engine/QuilloraEngine.h"
#include "ink/ProgressCallbacks.h"

// Runs the recogniser (164/0) reporting to `progress`; true when the run
// completed, false when the callback stopped it.
bool RunEngineWithProgress(KxEngine engine, KxObject recognizer, ProgressCallback& progress);
