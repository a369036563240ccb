#pragma once

#include <cstddef>

// Heap bytes in use through operator new in this benchmark program, and the
// most in use since the last ResetHeapPeak. The counting operators live in
// their own file so no caller inlines them.
std::size_t HeapBytesInUse();
std::size_t HeapPeakBytes();
void ResetHeapPeak();
