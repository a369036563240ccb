// The layout tests' allocation limit, linked here so a test can make the
// layout analysis run out of memory inside a page recognition.
#include "layout/AllocationLimit.cpp"
