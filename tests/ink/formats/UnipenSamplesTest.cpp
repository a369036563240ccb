/*
 * Checks the UNIPEN import against a second, independent reader on a set of sample files of lines
 * and words. Each sample is loaded and compared stroke by stroke, then saved in two formats and
 * loaded again, and the points must still be the same.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ink/formats/DocumentFiles.h"
#include "ink/PageCollection.h"
#include "testing/ink/UnipenSamples.h"

namespace {

using UnipenSamples = DocumentFiles;

// Reads page 0 alone, so the page count has to be checked before the result can stand for the
// whole collection.
std::vector<std::vector<Point>> StrokePoints(const PageCollection& collection)
{
    std::vector<std::vector<Point>> strokes;
    for (const InkStroke& stroke : collection.Page(0)->strokes.strokes) {
        strokes.push_back(stroke.Points());
    }
    return strokes;
}

// The independent reader's strokes, without the empty ones a load drops.
std::vector<std::vector<Point>> OracleStrokes(const std::filesystem::path& file)
{
    std::vector<std::vector<Point>> strokes;
    for (const StrokePath& path : unipen::ReadStrokes(file)) {
        if (!path.points.empty()) {
            strokes.push_back(path.points);
        }
    }
    return strokes;
}

TEST_F(UnipenSamples, EverySampleLoadsAsOnePageAndSurvivesNativeAndUnipenSaves)
{
    std::vector<std::filesystem::path> files = unipen::LineFiles();
    const std::vector<std::filesystem::path> words = unipen::WordFiles();
    files.insert(files.end(), words.begin(), words.end());
    // Without this count, an absent samples folder would leave the loop below with nothing to do,
    // and the test would pass.
    ASSERT_EQ(files.size(), 308u) << "samples missing under " << unipen::SamplesDir();

    for (const std::filesystem::path& file : files) {
        const std::string name = file.parent_path().filename().string() + "/" + file.filename().string();
        const std::vector<std::vector<Point>> expected = OracleStrokes(file);
        ASSERT_FALSE(expected.empty()) << name;
        IntRect box;
        for (const auto& stroke : expected) {
            for (const Point& point : stroke) {
                box.Include(point.x, point.y);
            }
        }

        PageCollection loaded;
        ASSERT_TRUE(loaded.LoadInkFile(file, false, nullptr, AllImportable())) << name;
        ASSERT_EQ(loaded.PageCount(), 1u) << name;
        EXPECT_EQ(StrokePoints(loaded), expected) << name;
        // The page reaches 32 units past the largest x and y of the ink.
        EXPECT_EQ(loaded.Width(), box.right + 32) << name;
        EXPECT_EQ(loaded.Height(), box.bottom + 32) << name;
        EXPECT_EQ(loaded.PaperStyle(), 0) << name;
        EXPECT_EQ(loaded.LanguageIndex(), -1) << name;

        for (const char* saved : {"sample.tavlo", "sample.unp"}) {
            // Both formats are written from the first load, not one from the other, so a loss in
            // the first cannot show up as a failure of the second.
            ASSERT_TRUE(loaded.SaveInkFile(File(saved), nullptr)) << name << " " << saved;
            PageCollection again;
            ASSERT_TRUE(again.LoadInkFile(File(saved), false, nullptr, AllImportable())) << name << " " << saved;
            EXPECT_EQ(StrokePoints(again), expected) << name << " " << saved;
            EXPECT_EQ(again.Width(), loaded.Width()) << name << " " << saved;
        }
    }
}

}  // namespace
