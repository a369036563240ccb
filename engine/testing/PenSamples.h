#pragma once
// Moved to testing/engine/; this forward keeps branches made before the move building. Remove once they are merged.
#include "testing/engine/PenSamples.h"
