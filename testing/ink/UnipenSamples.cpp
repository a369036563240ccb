/*
 * Finds and parses the handwriting samples: SamplesDir supplies the root, SampleFiles lists the
 * .unp files below it, and ReadStrokes turns one such file into pen strokes.
 */
#include "testing/ink/UnipenSamples.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"

namespace unipen {

std::filesystem::path SamplesDir()
{
    // A variable set to an empty text counts as not set.
    if (const char* folder = std::getenv("QUILLORA_SAMPLES_DIR"); folder != nullptr && *folder != '\0') {
        return folder;
    }
    return QUILLORA_SAMPLES_DIR;
}

std::vector<StrokePath> ReadStrokes(const std::filesystem::path& file)
{
    std::ifstream in(file);
    std::vector<StrokePath> strokes;
    std::string line;
    bool penDown = false;
    while (std::getline(in, line)) {
        // Without this, an empty line of a file with CRLF line ends would not look empty.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.rfind(".PEN_DOWN", 0) == 0) {
            strokes.emplace_back();
            penDown = true;
        } else if (line.rfind(".PEN_UP", 0) == 0) {
            penDown = false;
        } else if (penDown && !line.empty() && line[0] != '.') {
            std::istringstream numbers(line);
            ImbueClassic(numbers);
            Point point;
            // A line that does not begin with two numbers adds no point.
            if (numbers >> point.x >> point.y) {
                strokes.back().points.push_back(point);
            }
        }
    }
    return strokes;
}

std::vector<std::filesystem::path> SampleFiles(const char* folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    // The error code makes a folder that cannot be opened give an empty list, not an exception.
    for (const auto& entry : std::filesystem::directory_iterator(SamplesDir() / "handwriting" / folder, error)) {
        if (entry.path().extension() == ".unp") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace unipen
