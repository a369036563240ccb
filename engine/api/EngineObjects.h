#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/QuilloraEngine.h"
#include "engine/core/EngineData.h"
#include "engine/core/InkImage.h"
#include "engine/core/LineOcr.h"
#include "engine/core/OnlineRecognition.h"
#include "engine/core/ResourceFormat.h"
#include "engine/core/WordLexicon.h"

namespace engine {

// Every object of an engine. The engine's handle table holds one reference per
// handle given out; objects that use others (a recogniser its input and
// resources, an iterator its result) hold their own.
struct EngineObject {
    virtual ~EngineObject() = default;
};

struct ParameterObject : EngineObject {
    KxParameterBlock block{};
};

struct InputObject : EngineObject {
    explicit InputObject(bool uppercase) : uppercase(uppercase) {}
    bool uppercase;
    std::vector<InkStrokeData> strokes;
};

struct CharsetObject : EngineObject {};

struct ModelObject : EngineObject {
    std::shared_ptr<const ModelResource> model;
};

// A language model read by the on-line recogniser instead of Tesseract.
struct OnlineModelObject : EngineObject {
    std::shared_ptr<const OnlineModel> model;
};

struct WordListObject : EngineObject {
    std::shared_ptr<const WordLexicon> words;
};

struct LexiconObject : EngineObject {
    std::vector<std::u16string> words;
    std::shared_ptr<const WordLexicon> completed;
};

struct ConfigurationObject : EngineObject {
    std::vector<std::string> blocks;  // record-format blocks, in the order given
};

struct RecognizerObject : EngineObject {
    explicit RecognizerObject(bool uppercase);
    ~RecognizerObject() override;
    RecognizerObject(const RecognizerObject&) = delete;
    RecognizerObject& operator=(const RecognizerObject&) = delete;

    // Hands the Tesseract instance back to the shared ones, for the next
    // recogniser of the same model.
    void HandBackOcr();

    bool uppercase;
    std::shared_ptr<InputObject> input;
    std::shared_ptr<const ModelResource> model;
    std::unique_ptr<LineOcr> ocr;               // taken when a model is attached, handed back at the end
    std::shared_ptr<const OnlineModel> online;  // instead of model and ocr
    std::shared_ptr<const WordLexicon> wordList;
    std::shared_ptr<const WordLexicon> userLexicon;
    RenderSettings render;
    std::string allowedUtf8;  // empty: every character of the model
    int candidateCount = 1;
    bool languageContext = false;
    std::shared_ptr<const RecognitionResult> last;
};

struct ResultObject : EngineObject {
    std::shared_ptr<const RecognitionResult> result;
};

struct TopCandidateObject : EngineObject {
    std::shared_ptr<const RecognitionResult> result;
};

struct SegmentIteratorObject : EngineObject {
    std::shared_ptr<const RecognitionResult> result;
    std::size_t word = 0;
};

struct CandidateIteratorObject : EngineObject {
    std::shared_ptr<const RecognitionResult> result;
    std::size_t word = 0;
    std::size_t candidate = 0;
};

}  // namespace engine

struct KxEngineInstance {
    std::unordered_map<const engine::EngineObject*, std::shared_ptr<engine::EngineObject>> objects;

    KxObject Add(std::shared_ptr<engine::EngineObject> object)
    {
        engine::EngineObject* raw = object.get();
        objects.emplace(raw, std::move(object));
        return raw;
    }

    template <typename T>
    std::shared_ptr<T> Find(KxObject handle) const
    {
        const auto it = objects.find(static_cast<const engine::EngineObject*>(handle));
        return it == objects.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second);
    }
};
