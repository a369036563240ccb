/*
 * Empties the shared work arrays by assigning a freshly constructed set.
 */
#include "layout/LayoutWorkArrays.h"

void FreeLayoutArrays(LayoutWorkArrays& arrays)
{
    arrays = LayoutWorkArrays();
}
