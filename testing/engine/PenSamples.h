#pragma once

#include "testing/engine/EngineSession.h"

#include <filesystem>
#include <string>
#include <vector>

namespace engine::testing {

struct PenSample {
    std::string name;
    std::string text; // the transcription, UTF-8
    std::vector<Stroke> strokes;
};

// The samples of a UNIPEN folder (labels.tsv and its .unp files), in file order.
std::vector<PenSample> ReadUnipenFolder(const std::filesystem::path& folder);
// The samples of the given institutions in a gzip training file (header
// lines "#<TAB>id<TAB>institution<TAB>text", then one line of "x y" pairs per
// stroke), in file order; empty when unreadable.
std::vector<PenSample> ReadTrainingSamples(const std::filesystem::path& gzipFile,
                                           const std::vector<std::string>& institutions);
// The strokes of one .unp file; empty when unreadable.
std::vector<Stroke> ReadUnipenStrokes(const std::filesystem::path& file);

// Ink of a text drawn with a Hershey vector font (.jhf, glyphs in ASCII order
// from the space), letters about `height` units high, baseline at y.
class HersheyFont {
public:
    bool Load(const std::filesystem::path& file);
    std::vector<Stroke> Draw(const std::string& text, int x, int y, double scale) const;

private:
    struct Glyph {
        int left = 0, right = 0;
        std::vector<Stroke> strokes; // glyph units, origin at the glyph centre
    };
    std::vector<Glyph> glyphs_;
};

std::filesystem::path HersheyFontFolder();

} // namespace engine::testing
