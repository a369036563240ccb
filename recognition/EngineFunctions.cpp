#include "recognition/EngineFunctions.h"

#include <atomic>

namespace {

KxEngine AbsentCreateEngine(uint32_t) { return nullptr; }
int32_t AbsentDestroyEngine(KxEngine) { return KX_OK; }
KxObject AbsentCreateObject(KxEngine, int32_t) { return nullptr; }
KxObject AbsentCreateObjectEx(KxEngine, int32_t, const void*, size_t) { return nullptr; }
int32_t AbsentSetProperty(KxEngine, KxObject, uint32_t, const void*, size_t) { return KX_ERROR_BAD_HANDLE; }
const KxOperation* AbsentGetInterface(KxEngine, int32_t) { return nullptr; }
int32_t AbsentReleaseObject(KxEngine, KxObject) { return KX_OK; }
KxObject AbsentLoadObject(KxEngine, KxReadCallback, void*) { return nullptr; }

// Entries are matched by position, so their order must follow the fields of KxFunctions.
constexpr KxFunctions kAbsentEngine = {
    AbsentCreateEngine, AbsentDestroyEngine, AbsentCreateObject, AbsentCreateObjectEx,
    AbsentSetProperty,  AbsentGetInterface,  AbsentReleaseObject, AbsentLoadObject,
};

std::atomic<const KxFunctions*> installed{&kAbsentEngine};

}  // namespace

const KxFunctions& EngineFunctions() { return *installed.load(std::memory_order_acquire); }

const KxFunctions* SetEngineFunctions(const KxFunctions* functions)
{
    // Release here pairs with acquire in EngineFunctions, so a reader seeing the new pointer also
    // sees the table's contents written before it.
    return installed.exchange(functions != nullptr ? functions : &kAbsentEngine, std::memory_order_acq_rel);
}
