#pragma once

#include <memory>
#include <string_view>

#include "engine/core/LineOcr.h"
#include "engine/core/ResourceFormat.h"
#include "engine/core/WordLexicon.h"

namespace engine {

// Initialising Tesseract costs about 100 ms and building a word list up to
// half a second, and the program makes an engine for every recognition step.
// So initialised Tesseract instances wait here between engine objects (each
// used by one object at a time), and built word lists are shared read-only
// while any object holds them. Both are keyed by content, so results are the
// same as with fresh ones. Thread-safe.

// An initialised instance for the model, or null when Tesseract refuses it.
std::unique_ptr<LineOcr> TakeLineOcr(const ModelResource& model);
// Hands an instance back for the next engine object of the same model.
void ReturnLineOcr(const ModelResource& model, std::unique_ptr<LineOcr> ocr);

// The word list of a word-list resource, built once while it is in use; null
// when the resource is no word list.
std::shared_ptr<const WordLexicon> SharedWordList(std::string_view resourceBytes);

}  // namespace engine
