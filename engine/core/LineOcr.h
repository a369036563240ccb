#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/InkImage.h"

namespace tesseract {
class TessBaseAPI;
}

namespace engine {

// One alternative of one character position and its probability (0, 1].
struct CharacterChoice {
    std::string utf8;
    double probability = 0.0;
};

struct OcrWord {
    std::string utf8;                                   // Tesseract's best reading
    double confidence;                                  // 0..1
    int left, right;                                    // image columns of the word's box
    std::vector<std::vector<CharacterChoice>> choices;  // per character position, best first
};

// One Tesseract LSTM instance initialised from an in-memory model, reading one
// raw text line per call. Not shared between threads.
class LineOcr {
public:
    LineOcr();
    ~LineOcr();
    LineOcr(const LineOcr&) = delete;
    LineOcr& operator=(const LineOcr&) = delete;

    // False when Tesseract refuses the model.
    bool Initialise(const std::string& modelName, const std::vector<char>& traineddata);
    // Characters the recognition may answer (UTF-8); empty for all.
    void SetAllowedCharacters(const std::string& utf8);
    std::vector<OcrWord> ReadLine(const InkImage& image);

private:
    std::unique_ptr<tesseract::TessBaseAPI> api_;
    bool ready_ = false;
};

}  // namespace engine
