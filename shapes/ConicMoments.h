#pragma once

// Forwards the old path until the branches that include it have moved.
#include "shapes/fits/ConicMoments.h"
