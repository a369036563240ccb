#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>

#include "testing/engine/EngineSession.h"
#include "recognition/EngineFunctions.h"
#include "recognition/RealEngineFunctions.h"

// Every test runs with the real table, the build's program folder (unless
// QUILLORA_PROGRAM_FOLDER names another) and a user data folder of its own, so
// the developer's own lexicon and stored replacements never take part. The
// folder's name starts with the suite's prefix.
class RealEngineTest : public ::testing::Test {
protected:
    explicit RealEngineTest(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

    void SetUp() override
    {
        previousFunctions_ = SetEngineFunctions(&RealEngineFunctions());
        setenv("QUILLORA_PROGRAM_FOLDER", engine::testing::EngineProgramFolder().c_str(), 0);
        dataFolder_ = std::filesystem::temp_directory_path() /
                      (folderPrefix_ + std::to_string(::getpid()) + "-" +
                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dataFolder_);
        std::filesystem::create_directories(dataFolder_);
        if (const char* previous = std::getenv("XDG_DATA_HOME")) {
            previousDataHome_ = previous;
            hadDataHome_ = true;
        }
        setenv("XDG_DATA_HOME", dataFolder_.c_str(), 1);
    }

    void TearDown() override
    {
        if (hadDataHome_) {
            setenv("XDG_DATA_HOME", previousDataHome_.c_str(), 1);
        } else {
            unsetenv("XDG_DATA_HOME");
        }
        std::error_code ignored;
        std::filesystem::remove_all(dataFolder_, ignored);
        SetEngineFunctions(previousFunctions_);
    }

    const std::filesystem::path& DataFolder() const { return dataFolder_; }

private:
    std::string folderPrefix_;
    const KxFunctions* previousFunctions_ = nullptr;
    std::filesystem::path dataFolder_;
    std::string previousDataHome_;
    bool hadDataHome_ = false;
};
