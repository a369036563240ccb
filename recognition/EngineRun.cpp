/*
 * Passes the engine a plain function that finds the caller's ProgressCallback again through the
 * context pointer.
 */
#include "recognition/EngineRun.h"

#include "recognition/EngineOperations.h"

namespace {

bool ForwardEngineProgress(int32_t done, int32_t total, void* context)
{
    return static_cast<ProgressCallback*>(context)->Report(done, total);
}

}  // namespace

bool RunEngineWithProgress(KxEngine engine, KxObject recognizer, ProgressCallback& progress)
{
    const auto run = FindEngineOperation<KxRunOp>(engine, KX_IID_RUN, KX_SLOT_RUN);
    if (run == nullptr) {
        return true;  // nothing ran, so nothing was stopped
    }
    // Only the low byte decides: 0x101 counts as completed, 0x100 as stopped.
    return (run(engine, recognizer, ForwardEngineProgress, &progress) & 0xFF) != 0;
}
