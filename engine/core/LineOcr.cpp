#include "engine/core/LineOcr.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <mutex>

#include <tesseract/baseapi.h>
#include <tesseract/resultiterator.h>

extern "C" void omp_set_max_active_levels(int levels);  // libgomp, loaded with Tesseract

namespace engine {

namespace {

// Per-character alternatives ("lstm_choice_mode" 2) feed the candidate rescoring.
constexpr const char* kChoiceMode = "2";
constexpr int kSourceDpi = 300;
constexpr double kMinProbability = 1e-4;
// Tesseract gives each alternative a cost, lowest first; costs this far apart
// differ by a factor e in probability.
constexpr double kCostScale = 10.0;

bool IsBlank(const char* unichar)
{
    return unichar == nullptr || unichar[0] == '\0' || unichar[0] == ' ';
}

// A position's alternatives as probabilities, best first; none for the blank
// positions between words.
std::vector<CharacterChoice> ChoicesOf(const std::vector<std::pair<const char*, float>>& position)
{
    std::vector<CharacterChoice> choices;
    if (position.empty() || IsBlank(position.front().first)) {
        return choices;
    }
    const double best = position.front().second;
    double total = 0.0;
    for (const auto& [unichar, cost] : position) {
        if (!IsBlank(unichar)) {
            const double weight = std::exp(-(static_cast<double>(cost) - best) / kCostScale);
            choices.push_back({unichar, weight});
            total += weight;
        }
    }
    for (CharacterChoice& choice : choices) {
        choice.probability = std::clamp(choice.probability / total, kMinProbability, 1.0);
    }
    std::stable_sort(choices.begin(), choices.end(),
                     [](const CharacterChoice& a, const CharacterChoice& b) { return a.probability > b.probability; });
    return choices;
}

}  // namespace

LineOcr::LineOcr() : api_(std::make_unique<tesseract::TessBaseAPI>())
{
    // Tesseract's OpenMP teams cost more than they give on one short line and
    // would crowd the machine; no active parallel level means one thread, as
    // OMP_THREAD_LIMIT=1 would (which libgomp reads too early for us to set).
    static std::once_flag once;
    std::call_once(once, [] { omp_set_max_active_levels(0); });
}

LineOcr::~LineOcr()
{
    api_->End();
}

bool LineOcr::Initialise(const std::string& modelName, const std::vector<char>& traineddata)
{
    if (traineddata.empty() || traineddata.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return false;
    }
    const std::vector<std::string> names{"debug_file", "lstm_choice_mode"};
    const std::vector<std::string> values{"/dev/null", kChoiceMode};
    // Init writes Tesseract's process-wide parameters (debug_file), so
    // instances initialise one at a time.
    static std::mutex initMutex;
    std::lock_guard lock(initMutex);
    const int status = api_->Init(traineddata.data(), static_cast<int>(traineddata.size()), modelName.c_str(),
                                  tesseract::OEM_LSTM_ONLY, nullptr, 0, &names, &values, false, nullptr);
    ready_ = status == 0;
    if (ready_) {
        api_->SetPageSegMode(tesseract::PSM_RAW_LINE);
    }
    return ready_;
}

void LineOcr::SetAllowedCharacters(const std::string& utf8)
{
    if (ready_) {
        // The space between words is always allowed.
        const std::string allowed = utf8.empty() ? utf8 : utf8 + " ";
        api_->SetVariable("tessedit_char_whitelist", allowed.c_str());
    }
}

std::vector<OcrWord> LineOcr::ReadLine(const InkImage& image)
{
    std::vector<OcrWord> words;
    if (!ready_ || image.width <= 0 || image.height <= 0) {
        return words;
    }
    api_->SetImage(image.pixels.data(), image.width, image.height, 1, image.width);
    api_->SetSourceResolution(kSourceDpi);
    if (api_->Recognize(nullptr) != 0) {
        api_->Clear();
        return words;
    }
    std::unique_ptr<tesseract::ResultIterator> it(api_->GetIterator());
    if (it == nullptr) {
        api_->Clear();
        return words;
    }
    do {
        std::unique_ptr<char[]> text(it->GetUTF8Text(tesseract::RIL_WORD));
        if (text == nullptr || text[0] == '\0') {
            continue;
        }
        OcrWord word;
        word.utf8 = text.get();
        word.confidence = std::clamp(it->Confidence(tesseract::RIL_WORD) / 100.0, 0.0, 1.0);
        int left = 0, top = 0, right = 0, bottom = 0;
        it->BoundingBox(tesseract::RIL_WORD, &left, &top, &right, &bottom);
        word.left = left;
        word.right = right;
        if (const auto* symbols = it->GetBestLSTMSymbolChoices(); symbols != nullptr) {
            for (const auto& position : *symbols) {
                std::vector<CharacterChoice> choices = ChoicesOf(position);
                if (!choices.empty()) {
                    word.choices.push_back(std::move(choices));
                }
            }
        }
        words.push_back(std::move(word));
    } while (it->Next(tesseract::RIL_WORD));
    api_->Clear();
    return words;
}

}  // namespace engine
