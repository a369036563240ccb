/*
 * Offers one input to two independent parsers and puts a small fixed query to each model that
 * loads. Bytes that neither accepts end the run normally; an abort means that a loaded model broke
 * a promise about its results.
 */
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/core/CharacterModel.h"
#include "engine/core/OnlineNetwork.h"

// Arbitrary bytes as the on-line recogniser's weights file and as its
// character model file; whatever parses is used once.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (const auto network = engine::OnlineNetwork::Parse(bytes)) {
        engine::FrameMatrix input;
        input.frames = 3;
        input.width = network->Features();
        input.values.assign(static_cast<std::size_t>(3 * network->Features()), 0.5f);
        const engine::FrameMatrix out = network->Forward(input);
        // The output shape must match what the network itself announces for 3 input frames.
        if (out.frames != network->OutputFrames(3) || out.width != network->Classes()) {
            std::abort();
        }
    }
    if (const auto model = engine::CharacterModel::Parse(bytes)) {
        // The history is at most the first 8 bytes; the minimum keeps the end iterator inside
        // shorter input.
        const std::vector<std::uint8_t> history(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(size, 8)));
        for (int symbol = 0; symbol < 256; symbol += 17) {
            const double p = model->LogProbability(history, static_cast<std::uint8_t>(symbol));
            // Negated because p > 1e-9 is false for NaN and would let it pass.
            if (!(p <= 1e-9)) {
                std::abort(); // a log-probability, never above 0 nor NaN
            }
        }
    }
    return 0;
}
