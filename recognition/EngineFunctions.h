#pragma once

#include "engine/QuilloraEngine.h"

// The one table through which the wrapper reaches the engine's eight functions.
// Until the program installs the real library's table (RealEngineFunctions.h),
// it holds an absent engine: kxCreateEngine gives null, so every recognition
// yields no text. Tests install a scripted engine in its place.

// The table in use; never null.
const KxFunctions& EngineFunctions();

// Installs `functions` (null: the absent engine) and returns the table it
// replaces. The table must outlive its use; install it before any recognition
// starts (the page-recognition worker reads it without a lock).
const KxFunctions* SetEngineFunctions(const KxFunctions* functions);
