#include "engine/core/OnlineNetwork.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <system_error>
#include <thread>

#include "engine/core/LittleEndian.h"

namespace engine {

namespace {

constexpr std::uint32_t kVersion = 1;
// Sizes past these are no network this engine was trained to run.
constexpr std::uint32_t kMaxWidth = 1024;
constexpr std::uint32_t kMaxKernel = 15;
constexpr std::uint32_t kMaxLayers = 8;

class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool U32(std::uint32_t& value)
    {
        if (bytes_.size() < 4) {
            return false;
        }
        value = ReadLittleEndian<std::uint32_t>(bytes_, 0);
        bytes_.remove_prefix(4);
        return true;
    }

    bool Floats(std::size_t count, std::vector<float>& values)
    {
        if (bytes_.size() / 4 < count) {
            return false;
        }
        values.resize(count);
        for (std::size_t i = 0; i < count; ++i) {
            std::uint32_t bits = 0;
            U32(bits);
            float value;
            std::memcpy(&value, &bits, sizeof value);
            if (!std::isfinite(value)) {
                return false;
            }
            values[i] = value;
        }
        return true;
    }

    bool AtEnd() const { return bytes_.empty(); }

private:
    std::string_view bytes_;
};

// (rows, columns) row-major -> (columns, rows) row-major.
std::vector<float> Transposed(const std::vector<float>& matrix, std::size_t rows, std::size_t columns)
{
    std::vector<float> result(matrix.size());
    for (std::size_t r = 0; r < rows; ++r) {
        for (std::size_t c = 0; c < columns; ++c) {
            result[c * rows + r] = matrix[r * columns + c];
        }
    }
    return result;
}

// out += x * rows of weightT (inputs rows of outputs each), sixteen outputs
// at a time held in registers. Each output's sum runs over the inputs in
// order, so results do not depend on the vector width; the wider units are
// used where the processor has them.
constexpr std::size_t kLanes = 16;

// The release build (GCC) makes AVX-512 and AVX2 copies of these loops beside the
// default one. Fuzzing builds (Clang) would trace every compare in them for
// coverage and check every load, twenty times the arithmetic (the bounds are
// fixed when the weights are read) for nothing the fuzzer can use; Clang
// cannot do both on one function, and fuzzing needs no AVX2.
#if defined(__clang__)
#define QUILLORA_PRODUCT_LOOP __attribute__((no_sanitize("coverage", "address")))
#else
#define QUILLORA_PRODUCT_LOOP __attribute__((target_clones("avx512f", "avx2", "default")))
#endif

QUILLORA_PRODUCT_LOOP void AddProduct(const float* __restrict x, std::size_t inputs, const float* __restrict weightT,
                                      float* __restrict out, std::size_t outputs)
{
    std::size_t j0 = 0;
    for (; j0 + kLanes <= outputs; j0 += kLanes) {
        float sum[kLanes];
        for (std::size_t j = 0; j < kLanes; ++j) {
            sum[j] = out[j0 + j];
        }
        for (std::size_t k = 0; k < inputs; ++k) {
            const float value = x[k];
            const float* __restrict row = weightT + k * outputs + j0;
            for (std::size_t j = 0; j < kLanes; ++j) {
                sum[j] += value * row[j];
            }
        }
        for (std::size_t j = 0; j < kLanes; ++j) {
            out[j0 + j] = sum[j];
        }
    }
    for (std::size_t k = 0; k < inputs; ++k) {
        for (std::size_t j = j0; j < outputs; ++j) {
            out[j] += x[k] * weightT[k * outputs + j];
        }
    }
}

// The same for all frames: tiles of four frames by 32 outputs are summed over
// every input in vector registers, so each weight row is loaded once per four
// frames and no partial sum goes back to memory. Each output's sum still runs
// over the inputs in order, so the result is the one AddProduct gives.
typedef float Vector16 __attribute__((vector_size(64)));
constexpr int kTileFrames = 4;

QUILLORA_PRODUCT_LOOP void AddProducts(const FrameMatrix& input, const float* __restrict weightT,
                                       FrameMatrix& output)
{
    const auto inputs = static_cast<std::size_t>(input.width);
    const auto outputs = static_cast<std::size_t>(output.width);
    int t0 = 0;
    if (outputs % 32 == 0) {
        for (; t0 + kTileFrames <= input.frames; t0 += kTileFrames) {
            for (std::size_t j0 = 0; j0 < outputs; j0 += 32) {
                Vector16 sum[kTileFrames][2];
                for (int r = 0; r < kTileFrames; ++r) {
                    std::memcpy(&sum[r][0], output.Row(t0 + r) + j0, sizeof(Vector16));
                    std::memcpy(&sum[r][1], output.Row(t0 + r) + j0 + 16, sizeof(Vector16));
                }
                for (std::size_t k = 0; k < inputs; ++k) {
                    Vector16 w0, w1;
                    std::memcpy(&w0, weightT + k * outputs + j0, sizeof w0);
                    std::memcpy(&w1, weightT + k * outputs + j0 + 16, sizeof w1);
                    for (int r = 0; r < kTileFrames; ++r) {
                        const float value = input.Row(t0 + r)[k];
                        sum[r][0] += value * w0;
                        sum[r][1] += value * w1;
                    }
                }
                for (int r = 0; r < kTileFrames; ++r) {
                    std::memcpy(output.Row(t0 + r) + j0, &sum[r][0], sizeof(Vector16));
                    std::memcpy(output.Row(t0 + r) + j0 + 16, &sum[r][1], sizeof(Vector16));
                }
            }
        }
    }
    for (int t = t0; t < input.frames; ++t) {
        AddProduct(input.Row(t), inputs, weightT, output.Row(t), outputs);
    }
}

float Sigmoid(float v)
{
    return 1.0f / (1.0f + std::exp(-v));
}

// tanh through one exponential (libm's tanhf is several times slower); the
// cancellation near 0 costs at most a few 1e-8.
float Tanh(float v)
{
    return 2.0f / (1.0f + std::exp(-2.0f * v)) - 1.0f;
}

// The sizes in a weights file's header, in file order.
struct NetworkShape {
    std::uint32_t version = 0, features = 0, classes = 0, conv1 = 0, conv2 = 0, kernel = 0, stride = 0, hidden = 0,
                  layers = 0;
};

std::optional<NetworkShape> ReadShape(Reader& reader)
{
    NetworkShape shape;
    if (!reader.U32(shape.version) || !reader.U32(shape.features) || !reader.U32(shape.classes) ||
        !reader.U32(shape.conv1) || !reader.U32(shape.conv2) || !reader.U32(shape.kernel) ||
        !reader.U32(shape.stride) || !reader.U32(shape.hidden) || !reader.U32(shape.layers)) {
        return std::nullopt;
    }
    return shape;
}

bool IsRunnable(const NetworkShape& shape)
{
    const auto inRange = [](std::uint32_t v, std::uint32_t high) { return v >= 1 && v <= high; };
    return shape.version == kVersion && inRange(shape.features, kMaxWidth) && inRange(shape.classes, kMaxWidth) &&
           inRange(shape.conv1, kMaxWidth) && inRange(shape.conv2, kMaxWidth) && inRange(shape.kernel, kMaxKernel) &&
           shape.kernel % 2 != 0 && inRange(shape.stride, 4) && inRange(shape.hidden, kMaxWidth) &&
           inRange(shape.layers, kMaxLayers);
}

// A layer's weights as the forward pass reads them.
struct LayerWeights {
    std::vector<float> weightT;
    std::vector<float> bias;
};

// A convolution's weights, stored (out, in, kernel), read into (kernel, in, out).
std::optional<LayerWeights> ReadConvolution(Reader& reader, std::size_t in, std::size_t out, std::size_t kernel)
{
    std::vector<float> weight;
    LayerWeights layer;
    if (!reader.Floats(out * in * kernel, weight) || !reader.Floats(out, layer.bias)) {
        return std::nullopt;
    }
    layer.weightT.resize(weight.size());
    for (std::size_t o = 0; o < out; ++o) {
        for (std::size_t i = 0; i < in; ++i) {
            for (std::size_t k = 0; k < kernel; ++k) {
                layer.weightT[(k * in + i) * out + o] = weight[(o * in + i) * kernel + k];
            }
        }
    }
    return layer;
}

struct DirectionWeights {
    std::vector<float> inputWeightT;
    std::vector<float> recurrentWeightT;
    std::vector<float> bias;
};

// One LSTM direction: the input and recurrent weights of the four gates
// (stored gates by inputs, read transposed) and their bias.
std::optional<DirectionWeights> ReadDirection(Reader& reader, std::size_t in, std::size_t hidden)
{
    const std::size_t gates = 4 * hidden;
    std::vector<float> inputWeight, recurrentWeight;
    DirectionWeights direction;
    if (!reader.Floats(gates * in, inputWeight) || !reader.Floats(gates * hidden, recurrentWeight) ||
        !reader.Floats(gates, direction.bias)) {
        return std::nullopt;
    }
    direction.inputWeightT = Transposed(inputWeight, gates, in);
    direction.recurrentWeightT = Transposed(recurrentWeight, gates, hidden);
    return direction;
}

// The linear layer to the classes, the last thing in the file.
std::optional<LayerWeights> ReadOutputLayer(Reader& reader, std::size_t in, std::size_t classes)
{
    std::vector<float> weight;
    LayerWeights layer;
    if (!reader.Floats(classes * in, weight) || !reader.Floats(classes, layer.bias) || !reader.AtEnd()) {
        return std::nullopt;
    }
    layer.weightT = Transposed(weight, classes, in);
    return layer;
}

// The LSTM layers' directions, layer by layer, forward then backward.
std::optional<std::vector<DirectionWeights>> ReadDirections(Reader& reader, std::size_t firstIn, std::size_t hidden,
                                                            std::uint32_t layers)
{
    std::vector<DirectionWeights> directions;
    for (std::uint32_t layer = 0; layer < layers; ++layer) {
        const std::size_t in = layer == 0 ? firstIn : 2 * hidden;
        for (int direction = 0; direction < 2; ++direction) {
            std::optional<DirectionWeights> weights = ReadDirection(reader, in, hidden);
            if (!weights) {
                return std::nullopt;
            }
            directions.push_back(std::move(*weights));
        }
    }
    return directions;
}

// Log-softmax in place, in double for the sum.
void LogSoftmax(float* out, int classes)
{
    const float top = *std::max_element(out, out + classes);
    double sum = 0.0;
    for (int k = 0; k < classes; ++k) {
        sum += std::exp(static_cast<double>(out[k] - top));
    }
    const auto logSum = static_cast<float>(std::log(sum));
    for (int k = 0; k < classes; ++k) {
        out[k] = out[k] - top - logSum;
    }
}

}  // namespace

std::optional<OnlineNetwork> OnlineNetwork::Parse(std::string_view bytes)
{
    if (bytes.size() < 4 || bytes.substr(0, 4) != "QOLN") {
        return std::nullopt;
    }
    Reader reader(bytes.substr(4));
    const std::optional<NetworkShape> shape = ReadShape(reader);
    if (!shape || !IsRunnable(*shape)) {
        return std::nullopt;
    }
    // The parts in file order, each read only when the one before it was.
    const std::size_t hidden = shape->hidden;
    std::optional<LayerWeights> conv1 = ReadConvolution(reader, shape->features, shape->conv1, shape->kernel);
    std::optional<LayerWeights> conv2 =
        conv1 ? ReadConvolution(reader, shape->conv1, shape->conv2, shape->kernel) : std::nullopt;
    std::optional<std::vector<DirectionWeights>> directions =
        conv2 ? ReadDirections(reader, shape->conv2, hidden, shape->layers) : std::nullopt;
    std::optional<LayerWeights> output =
        directions ? ReadOutputLayer(reader, 2 * hidden, shape->classes) : std::nullopt;
    if (!output) {
        return std::nullopt;
    }
    const auto kernel = static_cast<int>(shape->kernel);
    OnlineNetwork network;
    network.features_ = static_cast<int>(shape->features);
    network.classes_ = static_cast<int>(shape->classes);
    network.hidden_ = static_cast<int>(shape->hidden);
    network.conv1_ = {network.features_, static_cast<int>(shape->conv1), kernel, 1, std::move(conv1->weightT),
                      std::move(conv1->bias)};
    network.conv2_ = {static_cast<int>(shape->conv1), static_cast<int>(shape->conv2), kernel,
                      static_cast<int>(shape->stride), std::move(conv2->weightT), std::move(conv2->bias)};
    for (DirectionWeights& direction : *directions) {
        network.directions_.push_back(
            {std::move(direction.inputWeightT), std::move(direction.recurrentWeightT), std::move(direction.bias)});
    }
    network.outWeightT_ = std::move(output->weightT);
    network.outBias_ = std::move(output->bias);
    return network;
}

int OnlineNetwork::OutputFrames(int inputFrames) const
{
    return inputFrames <= 0 ? 0 : (inputFrames - 1) / conv2_.stride + 1;
}

FrameMatrix OnlineNetwork::Convolve(const Convolution& layer, const FrameMatrix& input)
{
    FrameMatrix output;
    output.frames = input.frames <= 0 ? 0 : (input.frames - 1) / layer.stride + 1;
    output.width = layer.out;
    output.values.resize(static_cast<std::size_t>(output.frames) * static_cast<std::size_t>(layer.out));
    const int pad = layer.kernel / 2;
    const auto in = static_cast<std::size_t>(layer.in);
    const auto out = static_cast<std::size_t>(layer.out);
    for (int t = 0; t < output.frames; ++t) {
        float* row = output.Row(t);
        std::copy(layer.bias.begin(), layer.bias.end(), row);
        for (int k = 0; k < layer.kernel; ++k) {
            const int source = t * layer.stride + k - pad;
            if (source >= 0 && source < input.frames) {
                AddProduct(input.Row(source), in, layer.weightT.data() + static_cast<std::size_t>(k) * in * out, row,
                           out);
            }
        }
        for (std::size_t o = 0; o < out; ++o) {
            row[o] = std::max(row[o], 0.0f);
        }
    }
    return output;
}

void OnlineNetwork::RunDirection(const Direction& direction, const FrameMatrix& input, bool backwards,
                                 FrameMatrix& output, int offset) const
{
    const auto hidden = static_cast<std::size_t>(hidden_);
    const std::size_t gates = 4 * hidden;
    FrameMatrix projected;
    projected.frames = input.frames;
    projected.width = static_cast<int>(gates);
    projected.values.resize(static_cast<std::size_t>(input.frames) * gates);
    for (int t = 0; t < input.frames; ++t) {
        std::copy(direction.bias.begin(), direction.bias.end(), projected.Row(t));
    }
    AddProducts(input, direction.inputWeightT.data(), projected);
    std::vector<float> h(hidden, 0.0f), c(hidden, 0.0f);
    for (int step = 0; step < input.frames; ++step) {
        const int t = backwards ? input.frames - 1 - step : step;
        float* z = projected.Row(t);
        AddProduct(h.data(), hidden, direction.recurrentWeightT.data(), z, gates);
        float* out = output.Row(t) + offset;
        for (std::size_t j = 0; j < hidden; ++j) {
            const float i = Sigmoid(z[j]);
            const float f = Sigmoid(z[hidden + j]);
            const float g = Tanh(z[2 * hidden + j]);
            const float o = Sigmoid(z[3 * hidden + j]);
            c[j] = f * c[j] + i * g;
            h[j] = o * Tanh(c[j]);
            out[j] = h[j];
        }
    }
}

FrameMatrix OnlineNetwork::RunLayer(std::size_t layer, const FrameMatrix& x) const
{
    FrameMatrix next;
    next.frames = x.frames;
    next.width = 2 * hidden_;
    next.values.assign(static_cast<std::size_t>(x.frames) * static_cast<std::size_t>(next.width), 0.0f);
    const Direction& forward = directions_[2 * layer];
    const Direction& backward = directions_[2 * layer + 1];
    // The two directions share only their input and write apart, so the
    // backward one runs on a second thread; without one, one after the other.
    std::optional<std::thread> backwardThread;
    try {
        backwardThread.emplace([&] { RunDirection(backward, x, true, next, hidden_); });
    } catch (const std::system_error&) {
        backwardThread.reset();
    }
    RunDirection(forward, x, false, next, 0);
    if (backwardThread) {
        backwardThread->join();
    } else {
        RunDirection(backward, x, true, next, hidden_);
    }
    return next;
}

FrameMatrix OnlineNetwork::LogProbabilitiesOf(const FrameMatrix& x) const
{
    FrameMatrix logits;
    logits.frames = x.frames;
    logits.width = classes_;
    logits.values.resize(static_cast<std::size_t>(x.frames) * static_cast<std::size_t>(classes_));
    for (int t = 0; t < x.frames; ++t) {
        float* out = logits.Row(t);
        std::copy(outBias_.begin(), outBias_.end(), out);
        AddProduct(x.Row(t), static_cast<std::size_t>(x.width), outWeightT_.data(), out,
                   static_cast<std::size_t>(classes_));
        LogSoftmax(out, classes_);
    }
    return logits;
}

FrameMatrix OnlineNetwork::Forward(const FrameMatrix& input) const
{
    FrameMatrix x = Convolve(conv2_, Convolve(conv1_, input));
    for (std::size_t layer = 0; 2 * layer + 1 < directions_.size(); ++layer) {
        x = RunLayer(layer, x);
    }
    return LogProbabilitiesOf(x);
}

}  // namespace engine
