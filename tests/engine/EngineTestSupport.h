/*
 * Gives engine tests their shared steps: naming a language by index and checking that its data
 * file exists, loading a stroke font, reading a file and passing pen strokes to a session.
 */
#pragma once

#include "testing/engine/EngineSession.h"
#include "engine/resources/ResourceBuilder.h"
#include "testing/engine/PenSamples.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine::testing {

// Language indexes the tests use.
constexpr int kEnglishGB = 0;
constexpr int kFrench = 1;
constexpr int kEnglishUS = 10;
constexpr int kJapanese = 11;

// A test that needs a language fails loudly when it is not installed.
inline void RequireLanguage(int language)
{
    ASSERT_TRUE(std::filesystem::exists(FirstDataFile(language)))
        << "language " << language << " is not installed: " << FirstDataFile(language)
        << " is missing (install its Tesseract package and rebuild)";
}

inline HersheyFont LoadHershey(const char* name)
{
    HersheyFont font;
    // EXPECT_TRUE is used because ASSERT_TRUE needs a function returning void; after a failed load
    // the test is marked failed but still receives the font object.
    EXPECT_TRUE(font.Load(HersheyFontFolder() / name)) << "Hershey font " << name << " missing (hershey-fonts-data)";
    return font;
}

inline bool ReadWholeFileForTest(const std::filesystem::path& path, std::string& bytes)
{
    return ReadWholeFile(path, bytes);
}

inline void Feed(EngineSession& session, const std::vector<Stroke>& strokes)
{
    // Strokes go in one by one in the given order.
    for (const Stroke& stroke : strokes) {
        session.AddStroke(stroke);
    }
}

} // namespace engine::testing
