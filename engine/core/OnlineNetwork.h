#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// Frames of values, row after row (frame-major).
struct FrameMatrix {
    int frames = 0;
    int width = 0;
    std::vector<float> values;

    float* Row(int frame) { return values.data() + static_cast<std::size_t>(frame) * static_cast<std::size_t>(width); }
    const float* Row(int frame) const
    {
        return values.data() + static_cast<std::size_t>(frame) * static_cast<std::size_t>(width);
    }
};

// The on-line recogniser's network: two 1-D convolutions (ReLU), a stack of
// bidirectional LSTM layers and a linear layer to the character classes, read
// from the trained weights file. Immutable once loaded, so one instance serves
// every recogniser at once.
class OnlineNetwork {
public:
    // Nothing when the file is not a complete, consistent weights file.
    static std::optional<OnlineNetwork> Parse(std::string_view bytes);

    int Features() const { return features_; }
    int Classes() const { return classes_; }
    // Output frames for this many input frames (the second convolution strides).
    int OutputFrames(int inputFrames) const;
    // Log-probabilities of the classes, one row per output frame.
    FrameMatrix Forward(const FrameMatrix& input) const;

private:
    struct Convolution {
        int in = 0, out = 0, kernel = 0, stride = 1;
        std::vector<float> weightT;  // (kernel, in, out)
        std::vector<float> bias;
    };
    struct Direction {
        std::vector<float> inputWeightT;      // (in, 4 hidden): transposed for row updates
        std::vector<float> recurrentWeightT;  // (hidden, 4 hidden)
        std::vector<float> bias;              // 4 hidden
    };

    static FrameMatrix Convolve(const Convolution& layer, const FrameMatrix& input);
    void RunDirection(const Direction& direction, const FrameMatrix& input, bool backwards, FrameMatrix& output,
                      int offset) const;
    // One bidirectional LSTM layer: forward outputs, then backward ones.
    FrameMatrix RunLayer(std::size_t layer, const FrameMatrix& x) const;
    // The linear layer to the classes and a log-softmax per frame.
    FrameMatrix LogProbabilitiesOf(const FrameMatrix& x) const;

    int features_ = 0;
    int classes_ = 0;
    int hidden_ = 0;
    Convolution conv1_, conv2_;
    std::vector<Direction> directions_;  // layer by layer, forward then backward
    std::vector<float> outWeightT_;      // (2 hidden, classes)
    std::vector<float> outBias_;
};

}  // namespace engine
