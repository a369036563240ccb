#pragma once

#include "engine/QuilloraEngine.h"

// The table of the real engine library. Only the program includes this header,
// and it links libQuilloraEngine; the recognition library and its tests never
// refer to the library's symbols. At start-up, before any recognition:
//     SetEngineFunctions(&RealEngineFunctions());
inline const KxFunctions& RealEngineFunctions()
{
    static constexpr KxFunctions functions = {
        kxCreateEngine, kxDestroyEngine, kxCreateObject, kxCreateObjectEx,
        kxSetProperty,  kxGetInterface,  kxReleaseObject, kxLoadObject,
    };
    return functions;
}
