#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <unistd.h>

#include "ink/PageCollection.h"
#include "ink/RichTextStreamer.h"
#include "ink/formats/InkFileReaders.h"
#include "testing/ink/FakePageContent.h"

// A fresh folder per test, removed afterwards, with byte-exact file helpers.
class DocumentFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillora-documents-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }

    void TearDown() override
    {
        std::error_code error;
        std::filesystem::permissions(folder_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, error);
        std::filesystem::remove_all(folder_, error);
    }

    std::filesystem::path File(const std::string& name) const { return folder_ / name; }
    const std::filesystem::path& Folder() const { return folder_; }

    std::filesystem::path WriteFile(const std::string& name, const std::string& bytes) const
    {
        std::ofstream(File(name), std::ios::binary) << bytes;
        return File(name);
    }

    static std::string ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    // Saved under the name and read back as bytes; empty when the save failed.
    std::string Saved(const PageCollection& collection, const std::string& name,
                      RichTextStreamer* richText = nullptr) const
    {
        if (!collection.SaveInkFile(File(name), richText)) {
            return {};
        }
        return ReadBytes(File(name));
    }

    // The files of the folder, for checking that no temporary file is left.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder_)) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::filesystem::path folder_;
};

inline InkStroke StrokeWith(std::vector<Point> points, PenStyle pen = PenStyle())
{
    InkStroke stroke(pen);
    stroke.path.points = std::move(points);
    return stroke;
}

// Two pages: the first with two strokes (the second in a pen of its own), the
// second with one.
inline void FillTwoPageNote(PageCollection& note)
{
    note.Clear();
    note.InsertPage(1);
    note.Page(0)->strokes.strokes = {StrokeWith({{10, 20}, {30, 40}}),
                                     StrokeWith({{5, 6}}, PenStyle(0xff102030u, 2.5f, 1.5f, 1))};
    note.Page(1)->strokes.strokes = {StrokeWith({{100, 200}})};
}

inline const std::vector<std::string>& AllImportable()
{
    static const std::vector<std::string> extensions = ImportableInkFileExtensions();
    return extensions;
}

// A streamer that keeps the bytes and counts the calls.
class CountingStreamer final : public RichTextStreamer {
public:
    std::string bytes;
    int reads = 0;
    int writes = 0;

    void ReadRtf(std::istream& in) override
    {
        ++reads;
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    void WriteRtf(std::ostream& out) override
    {
        ++writes;
        out << bytes;
    }
};
