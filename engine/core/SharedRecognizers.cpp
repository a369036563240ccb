/*
 * Keeps a process-wide pool of idle recognisers and a cache of word lists behind one mutex. An
 * engine object takes a recogniser out, owns it alone while it works and hands it back with the
 * same model, whose key selects the pool. Word lists are shared instead: the map watches them
 * through weak pointers, while a short queue keeps the newest ones alive. Loading a model and
 * parsing a list run outside the lock, so two threads may do the same work at once.
 */
#include "engine/core/SharedRecognizers.h"

#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace engine {

namespace {

// Idle instances kept per model; more would only hold memory.
constexpr std::size_t kMaxIdlePerModel = 2;
constexpr std::size_t kRecentWordLists = 2;

// Joins name, checksum and size, so a changed model under an old name gets its own pool: "eng"
// with checksum 7 and 100 bytes gives "eng/7/100".
std::string ModelKey(const ModelResource& model)
{
    return model.name + '/' + std::to_string(model.checksum) + '/' + std::to_string(model.data.size());
}

// Never destroyed: Tesseract's own globals may be gone at process exit.
struct Shared {
    std::mutex mutex;
    std::map<std::string, std::vector<std::unique_ptr<LineOcr>>> idle;
    std::map<std::string, std::weak_ptr<const WordLexicon>> wordLists;
    std::deque<std::shared_ptr<const WordLexicon>> recentWordLists;  // kept between engine objects
};

Shared& TheShared()
{
    static Shared* shared = new Shared();
    return *shared;
}

}  // namespace

std::unique_ptr<LineOcr> TakeLineOcr(const ModelResource& model)
{
    const std::string key = ModelKey(model);
    {
        Shared& shared = TheShared();
        std::lock_guard lock(shared.mutex);
        auto it = shared.idle.find(key);
        if (it != shared.idle.end() && !it->second.empty()) {
            // The pointer is moved out first, because pop_back destroys the slot it leaves.
            std::unique_ptr<LineOcr> ocr = std::move(it->second.back());
            it->second.pop_back();
            return ocr;
        }
    }
    auto ocr = std::make_unique<LineOcr>();
    if (!ocr->Initialise(model.name, model.data)) {
        return nullptr;
    }
    return ocr;
}

void ReturnLineOcr(const ModelResource& model, std::unique_ptr<LineOcr> ocr)
{
    if (ocr == nullptr) {
        return;
    }
    ocr->SetAllowedCharacters("");
    Shared& shared = TheShared();
    std::lock_guard lock(shared.mutex);
    std::vector<std::unique_ptr<LineOcr>>& idle = shared.idle[ModelKey(model)];
    if (idle.size() < kMaxIdlePerModel) {
        idle.push_back(std::move(ocr));
    }
    // else: destroyed here, under the lock, which keeps Tesseract calls ordered
}

std::shared_ptr<const WordLexicon> SharedWordList(std::string_view resourceBytes)
{
    const std::string key = std::to_string(Checksum(resourceBytes)) + '/' + std::to_string(resourceBytes.size());
    Shared& shared = TheShared();
    {
        std::lock_guard lock(shared.mutex);
        // For a new key operator[] adds an empty weak pointer, whose lock() is null just like that
        // of an expired list, so both cases go on to build.
        if (auto list = shared.wordLists[key].lock()) {
            return list;
        }
    }
    const std::optional<Resource> resource = ParseResource(resourceBytes);
    const auto* words = resource ? std::get_if<WordListResource>(&*resource) : nullptr;
    if (words == nullptr) {
        return nullptr;
    }
    auto list = std::make_shared<const WordLexicon>(words->words);
    std::lock_guard lock(shared.mutex);
    if (auto existing = shared.wordLists[key].lock()) {
        return existing;  // another thread built it meanwhile
    }
    shared.wordLists[key] = list;
    shared.recentWordLists.push_front(list);
    // With two lists held, a third pushes out the one built longest ago. That one then lives only
    // as long as some engine object holds it. A cache hit does not change the order.
    if (shared.recentWordLists.size() > kRecentWordLists) {
        shared.recentWordLists.pop_back();
    }
    return list;
}

}  // namespace engine
