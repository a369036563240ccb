#pragma once

#include <filesystem>
#include <vector>

#include "ink/StrokePath.h"

// The one reader of the shared UNIPEN samples for tests, benchmarks and the
// engine's sample sets, kept apart from the product's reader so that it can
// check it: the points between each ".PEN_DOWN" and ".PEN_UP" become one
// stroke (also when it has none); every other dot line is skipped.
namespace unipen {

// The environment's QUILLORA_SAMPLES_DIR, else the folder the build was configured with.
std::filesystem::path SamplesDir();

// The strokes of one file; empty when it cannot be read.
std::vector<StrokePath> ReadStrokes(const std::filesystem::path& file);

// The sample files of one folder of the handwriting samples, in name order.
std::vector<std::filesystem::path> SampleFiles(const char* folder);

// The line sample files, in name order.
inline std::vector<std::filesystem::path> LineFiles() { return SampleFiles("lines"); }
// The word sample files, in name order.
inline std::vector<std::filesystem::path> WordFiles() { return SampleFiles("words"); }

}  // namespace unipen
