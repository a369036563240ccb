#pragma once
// Moved to testing/ink/; this forward keeps branches made before the move building. Remove once they are merged.
#include "testing/ink/CallFormat.h"
