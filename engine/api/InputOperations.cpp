/*
 * Collects pen strokes into an input object. The plain and the uppercase entry point share one
 * helper, which checks the handle, the input's kind and the arguments, then copies the points into
 * a new stroke and appends it. A stroke's position in the list follows the order of the calls
 * until the input is cleared.
 */
#include "engine/api/Operations.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace engine {

namespace {

std::int32_t AddStrokeTo(KxEngine engine, KxObject inputHandle, bool uppercase, const std::int32_t* x,
                         std::int32_t xStride, const std::int32_t* y, std::int32_t yStride, std::int32_t count)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto input = engine->Find<InputObject>(inputHandle);
    if (input == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    // The kind was fixed when the input was created, and each entry point serves only its own
    // kind.
    if (input->uppercase != uppercase) {
        return KX_ERROR_WRONG_TYPE;
    }
    // A count of zero passes even with null arrays and appends an empty stroke, which still takes
    // up an index.
    if (count < 0 || (count > 0 && (x == nullptr || y == nullptr || xStride <= 0 || yStride <= 0 ||
                                    xStride % 4 != 0 || yStride % 4 != 0))) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    // Indices run from 0 to 32767, so 32768 strokes fit and the next one is refused.
    if (input->strokes.size() > static_cast<std::size_t>(kMaxIndex)) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    try {
        // Surplus points are dropped without an error: a count of 40000 keeps the first 32768.
        InkStrokeData stroke(static_cast<std::size_t>(std::min(count, kMaxIndex + 1)));
        const auto* xBytes = reinterpret_cast<const unsigned char*>(x);
        const auto* yBytes = reinterpret_cast<const unsigned char*>(y);
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            // Strides are distances in bytes. Interleaved x, y pairs use a stride of 8, so point 2
            // is read at offset 16; separate packed arrays use 4.
            std::memcpy(&stroke[i].x, xBytes + i * static_cast<std::size_t>(xStride), sizeof(std::int32_t));
            std::memcpy(&stroke[i].y, yBytes + i * static_cast<std::size_t>(yStride), sizeof(std::int32_t));
        }
        // Appended only once it is filled, so an exception on the way leaves the earlier strokes
        // as they were.
        input->strokes.push_back(std::move(stroke));
    } catch (...) {
        return KX_ERROR_BAD_ARGUMENT;
    }
    return KX_OK;
}

}  // namespace

std::int32_t InputClear(KxEngine engine, KxObject inputHandle, std::int32_t)
{
    if (engine == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    const auto input = engine->Find<InputObject>(inputHandle);
    if (input == nullptr) {
        return KX_ERROR_BAD_HANDLE;
    }
    // The input keeps its kind and can be filled again under the same handle.
    input->strokes.clear();
    return KX_OK;
}

std::int32_t AddStroke(KxEngine engine, KxObject input, const std::int32_t* x, std::int32_t xStride,
                       const std::int32_t* y, std::int32_t yStride, std::int32_t count)
{
    return AddStrokeTo(engine, input, false, x, xStride, y, yStride, count);
}

std::int32_t AddUppercaseStroke(KxEngine engine, KxObject input, const std::int32_t* x, std::int32_t xStride,
                                const std::int32_t* y, std::int32_t yStride, std::int32_t count)
{
    return AddStrokeTo(engine, input, true, x, xStride, y, yStride, count);
}

// The uppercase input's mode and flags choose nothing in this engine.
std::int32_t InputSetValue(KxEngine engine, KxObject inputHandle, std::int32_t)
{
    return engine != nullptr && engine->Find<InputObject>(inputHandle) != nullptr ? KX_OK : KX_ERROR_BAD_HANDLE;
}

}  // namespace engine
