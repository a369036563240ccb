/*
 * Supplies ink for tests: strokes with their transcriptions from sample files, and strokes drawn
 * with a vector font. ReadUnipenFolder walks a label list and calls ReadUnipenStrokes for the ink
 * of each entry, while ReadTrainingSamples decodes a whole gzip file line by line on its own. A
 * HersheyFont needs Load before Draw: until glyphs are loaded, Draw finds none and returns no
 * strokes.
 */
#include "testing/engine/PenSamples.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <zlib.h>

#include "testing/ink/UnipenSamples.h"

namespace engine::testing {

std::vector<Stroke> ReadUnipenStrokes(const std::filesystem::path& file)
{
    std::vector<Stroke> strokes;
    for (const StrokePath& path : unipen::ReadStrokes(file)) {
        Stroke& stroke = strokes.emplace_back();
        for (const ::Point& point : path.points) {
            stroke.push_back({point.x, point.y});
        }
    }
    return strokes;
}

std::vector<PenSample> ReadTrainingSamples(const std::filesystem::path& gzipFile,
                                           const std::vector<std::string>& institutions)
{
    std::vector<PenSample> samples;
    gzFile file = gzopen(gzipFile.string().c_str(), "rb");
    if (file == nullptr) {
        return samples;
    }
    std::string line;
    std::vector<char> buffer(1 << 16);
    // Stays false until a header is accepted, so stroke lines before that never reach
    // samples.back() on an empty list.
    bool keep = false;
    const auto handle = [&](const std::string& text) {
        if (text.rfind("#\t", 0) == 0) {
            const size_t second = text.find('\t', 2);
            // Passes npos on, since npos + 1 would wrap to 0 and search from the start again.
            const size_t third = second == std::string::npos ? second : text.find('\t', second + 1);
            if (third == std::string::npos) {
                keep = false;
                return;
            }
            // For "#\ta1\tX\thello" the tabs found are at 4 and 6, giving institution "X", id "a1"
            // and text "hello"; later tabs stay in the text.
            const std::string institution = text.substr(second + 1, third - second - 1);
            keep = std::find(institutions.begin(), institutions.end(), institution) != institutions.end();
            if (keep) {
                samples.push_back({text.substr(2, second - 2), text.substr(third + 1), {}});
            }
            return;
        }
        if (!keep) {
            return;
        }
        std::istringstream numbers(text);
        numbers.imbue(std::locale::classic());
        Stroke stroke;
        Point p;
        while (numbers >> p.x >> p.y) {
            stroke.push_back(p);
        }
        samples.back().strokes.push_back(std::move(stroke));
    };
    while (gzgets(file, buffer.data(), static_cast<int>(buffer.size())) != nullptr) {
        // gzgets returns at most one character less than the buffer holds, so a longer line
        // arrives in pieces and is handled once its newline is seen.
        line += buffer.data();
        if (!line.empty() && line.back() == '\n') {
            line.pop_back();
            handle(line);
            line.clear();
        }
    }
    if (!line.empty()) {
        handle(line);
    }
    gzclose(file);
    return samples;
}

std::vector<PenSample> ReadUnipenFolder(const std::filesystem::path& folder)
{
    std::vector<PenSample> samples;
    std::ifstream labels(folder / "labels.tsv");
    std::string line;
    while (std::getline(labels, line)) {
        const size_t tab = line.find('\t');
        if (tab == std::string::npos) {
            continue;
        }
        PenSample sample;
        sample.name = line.substr(0, tab);
        sample.text = line.substr(tab + 1);
        if (!sample.text.empty() && sample.text.back() == '\r') {
            sample.text.pop_back();
        }
        sample.strokes = ReadUnipenStrokes(folder / sample.name);
        // A label whose file gives no strokes is left out, so the result can be shorter than the
        // list.
        if (!sample.strokes.empty()) {
            samples.push_back(std::move(sample));
        }
    }
    return samples;
}

namespace {

bool RecordComplete(const std::string& record)
{
    // A record is 8 characters of header, with the pair count in columns 5 to 7, then two
    // characters per pair: a count of 3 needs 14. The size test comes first so that substr has a
    // count field to read.
    return record.size() >= 8 && record.size() >= 8 + 2 * static_cast<size_t>(std::stoi(record.substr(5, 3)));
}

} // namespace

bool HersheyFont::Load(const std::filesystem::path& file)
{
    std::ifstream in(file);
    if (!in) {
        return false;
    }
    std::string all, line;
    std::vector<std::string> records;
    // A glyph's vertex pairs may run over several lines: the count says how many.
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (records.empty() || RecordComplete(records.back())) {
            records.push_back(line);
        } else {
            records.back() += line;
        }
    }
    // Cleared only after the file was opened and read, so a failed open keeps the earlier glyphs.
    glyphs_.clear();
    for (const std::string& record : records) {
        if (record.size() < 10) {
            continue;
        }
        const int pairs = std::stoi(record.substr(5, 3));
        Glyph glyph;
        // Coordinates are letters counted from 'R': 'J' is -8 and 'Z' is 8. This first pair holds
        // the edges, so the vertices below start at pair 1.
        glyph.left = record[8] - 'R';
        glyph.right = record[9] - 'R';
        Stroke current;
        for (int i = 1; i < pairs && 8 + 2 * static_cast<size_t>(i) + 1 < record.size(); ++i) {
            const char a = record[8 + 2 * static_cast<size_t>(i)];
            const char b = record[9 + 2 * static_cast<size_t>(i)];
            // A space followed by 'R' lifts the pen and ends the stroke.
            if (a == ' ' && b == 'R') {
                if (!current.empty()) {
                    glyph.strokes.push_back(std::move(current));
                }
                current.clear();
                continue;
            }
            current.push_back({a - 'R', b - 'R'});
        }
        if (!current.empty()) {
            glyph.strokes.push_back(std::move(current));
        }
        glyphs_.push_back(std::move(glyph));
    }
    return !glyphs_.empty();
}

std::vector<Stroke> HersheyFont::Draw(const std::string& text, int x, int y, double scale) const
{
    std::vector<Stroke> strokes;
    double pen = x;
    for (char c : text) {
        // Through unsigned char, so bytes from 0x80 up don't turn negative. Characters without a
        // glyph are skipped and don't move the pen.
        const int index = static_cast<unsigned char>(c) - 32;
        if (index < 0 || index >= static_cast<int>(glyphs_.size())) {
            continue;
        }
        const Glyph& glyph = glyphs_[static_cast<size_t>(index)];
        // Glyph coordinates are relative to the centre: with edges -8 and 8 at scale 2 the pen
        // moves 16 before drawing and 16 after, 32 in all.
        pen -= glyph.left * scale;
        for (const Stroke& source : glyph.strokes) {
            Stroke stroke;
            // Densify, as a pen would sample the line.
            for (size_t i = 0; i < source.size(); ++i) {
                const Point& a = source[i];
                const Point& b = i + 1 < source.size() ? source[i + 1] : source[i];
                // One point per glyph unit of length, at least one: (0,0) to (3,4) gives 5 points,
                // t = 0 to 0.8. The segment's end is left to the next round, where the last vertex
                // gets a single step of its own.
                const int steps = i + 1 < source.size() ? std::max(1, static_cast<int>(std::hypot(b.x - a.x, b.y - a.y))) : 1;
                for (int s = 0; s < steps; ++s) {
                    const double t = static_cast<double>(s) / steps;
                    stroke.push_back({static_cast<int32_t>(std::lround(pen + (a.x + (b.x - a.x) * t) * scale)),
                                      static_cast<int32_t>(std::lround(y + (a.y + (b.y - a.y) * t) * scale))});
                }
            }
            strokes.push_back(std::move(stroke));
        }
        pen += glyph.right * scale;
    }
    return strokes;
}

std::filesystem::path HersheyFontFolder()
{
    return QUILLORA_HERSHEY_FONTS_DIR;
}

} // namespace engine::testing
