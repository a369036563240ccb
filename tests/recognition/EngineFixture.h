#pragma once

#include <string>
#include <string_view>

#include "testing/recognition/FakeEngine.h"
#include "UserTableFolders.h"

// A scripted engine, a fresh program folder and a user folder whose lexicon is
// empty, so an engine gets no user lexicon unless a test writes one.
class EngineFixture : public UserTableFolders {
protected:
    void SetUp() override
    {
        UserTableFolders::SetUp();
        WriteBytes(UserFolder() / "Lexicon.txt", "");
    }

    // A resource file of the program folder; ".bin" files are stored scrambled,
    // as the engine's data files are.
    void Install(std::string_view relativeName, std::string plain)
    {
        if (std::string_view(relativeName).ends_with(".bin")) {
            for (char& byte : plain) {
                byte = static_cast<char>(kxScrambleByte(static_cast<unsigned char>(byte)));
            }
        }
        WriteBytes(ProgramFolder() / relativeName, plain);
    }

    std::filesystem::path ProgramFolder() const { return Root() / "program"; }

    FakeEngine fake;
};
