/*
 * Checks how file names are chosen and where the program's folders lie, on real files below the
 * test's own folders. The parts build on each other: a free name comes from counting up past taken
 * ones, and a temporary file uses such a name in a private folder and exists as soon as its name
 * is returned. The last tests cover the profiles folder, the start of the trainer and the
 * documents folder.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <QDir>

#include "app/files/FileNames.h"
#include "app/files/ShellFolders.h"
#include "fakes/RecordingLauncher.h"
#include "support/ShellTestFolders.h"

namespace {

using FileNamesTest = ShellTestFolders;

// lstat reports on a link itself, not on what it points to, and the mask keeps the permission bits
// and drops the file type. The check is an EXPECT because ASSERT cannot be used in a function that
// returns a value.
mode_t ModeOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

TEST_F(FileNamesTest, UniqueFileNameTakesTheFirstFreeNumber)
{
    const std::filesystem::path stem = Root() / "S";
    EXPECT_EQ(UniqueFileName(Text(stem), QStringLiteral(".rtf")), Text(stem) + QStringLiteral(".rtf"));
    for (const char* taken : {"S.rtf", "S1.rtf", "S2.rtf"}) {
        WriteBytes(Root() / taken, "x");
    }
    // The bare name and the numbers 1 and 2 are taken, so counting stops at 3.
    EXPECT_EQ(UniqueFileName(Text(stem), QStringLiteral(".rtf")), Text(stem) + QStringLiteral("3.rtf"));
    EXPECT_EQ(UniqueFileNameA(stem.string(), ".rtf"), stem.string() + "3.rtf");
    // Another extension is another name.
    EXPECT_EQ(UniqueFileName(Text(stem), QStringLiteral(".txt")), Text(stem) + QStringLiteral(".txt"));
}

TEST(StripExtension, CutsFromTheLastDotOfTheWholeString)
{
    const struct {
        const char* path;
        const char* expected;
    } cases[] = {
        {"note.pen", "note"},
        {"/home/u/a.b.tavlo", "/home/u/a.b"},
        {"/home/u.v/memo", "/home/u"},
        {"memo", "memo"},
        {".pen", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // StripExtension cuts its argument in place, so each case needs a string of its own.
        QString path = QString::fromUtf8(c.path);
        StripExtension(path);
        EXPECT_EQ(path, QString::fromUtf8(c.expected)) << c.path;
    }
}

TEST_F(FileNamesTest, FileExistsByFindSeesFilesAndFolders)
{
    WriteBytes(Root() / "file", "");
    EXPECT_TRUE(FileExistsByFind(Text(Root() / "file")));
    EXPECT_TRUE(FileExistsByFind(Text(Root())));
    EXPECT_FALSE(FileExistsByFind(Text(Root() / "missing")));
    EXPECT_FALSE(FileExistsByFind(QString()));
}

TEST_F(FileNamesTest, TempFilesAreMadeExclusivelyInThePrivateRuntimeFolder)
{
    const QString first = TempFileName(QStringLiteral("qln-ink"), QStringLiteral(".fpd"));
    const std::filesystem::path folder = RuntimeFolder() / "quillora-tavlo";
    EXPECT_EQ(first, Text(folder / "qln-ink.fpd"));
    EXPECT_EQ(ModeOf(folder.string()), 0700u);
    // The call has already created the file, with access for its owner alone; the caller gets a
    // name that is in use, not just a free one.
    EXPECT_EQ(ModeOf(first.toStdString()), 0600u);
    // The first name is taken now, by the file just made.
    EXPECT_EQ(TempFileName(QStringLiteral("qln-ink"), QStringLiteral(".fpd")), Text(folder / "qln-ink1.fpd"));
    EXPECT_EQ(TempFileNameA("content", ".txt"), (folder / "content.txt").string());
    // A slash would make the name lead into another folder, so the answer is an empty string.
    EXPECT_TRUE(TempFileName(QStringLiteral("a/b"), QStringLiteral(".txt")).isEmpty());
}

TEST_F(FileNamesTest, APlantedSymlinkIsNeverFollowed)
{
    // Someone else's folder behind a link where ours would be.
    const std::filesystem::path elsewhere = Root() / "elsewhere";
    // Real, empty and with mode 0700, so the link in front of it is the only reason left to refuse
    // it.
    std::filesystem::create_directories(elsewhere);
    ::chmod(elsewhere.c_str(), 0700);
    std::filesystem::create_directory_symlink(elsewhere, RuntimeFolder() / "quillora-tavlo");
    const QString made = TempFileName(QStringLiteral("qln-ink"), QStringLiteral(".fpd"));
    // The lines below take the parent of this path and finally remove it with all its contents, so
    // an empty name has to end the test here.
    ASSERT_FALSE(made.isEmpty());
    // Nothing was made behind the link; the file went to another folder with the same strict
    // modes.
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere));
    const std::filesystem::path folder = std::filesystem::path(made.toStdString()).parent_path();
    EXPECT_NE(folder, RuntimeFolder() / "quillora-tavlo");
    EXPECT_FALSE(std::filesystem::is_symlink(folder));
    EXPECT_EQ(ModeOf(folder.string()), 0700u);
    EXPECT_EQ(ModeOf(made.toStdString()), 0600u);

    // A link at a file name inside our folder is a taken name, never opened.
    const std::filesystem::path target = Root() / "target";
    WriteBytes(target, "keep");
    std::filesystem::create_symlink(target, folder / "trap.txt");
    // The link counts as a taken name like any file, so the number 1 is added and its target keeps
    // its text.
    EXPECT_EQ(TempFileName(QStringLiteral("trap"), QStringLiteral(".txt")), Text(folder / "trap1.txt"));
    EXPECT_EQ(ReadBytes(target), "keep");
    // The replacement folder need not lie below the test's root, so the test removes it itself.
    std::filesystem::remove_all(folder);
}

TEST_F(FileNamesTest, AFolderOthersCanEnterIsNotPrivate)
{
    const std::filesystem::path open = RuntimeFolder() / "quillora-tavlo";
    // The chmod that follows sets the mode exactly, whatever the umask made of the new folder.
    std::filesystem::create_directories(open);
    ::chmod(open.c_str(), 0755);
    const QString made = TempFileName(QStringLiteral("x"), QStringLiteral(".txt"));
    ASSERT_FALSE(made.isEmpty());
    // A folder of the right name but with mode 0755 is passed over: it stays empty and the file is
    // made elsewhere.
    EXPECT_TRUE(std::filesystem::is_empty(open));
    std::filesystem::remove_all(std::filesystem::path(made.toStdString()).parent_path());
}

TEST_F(FileNamesTest, ProfilesFolderBelowTheMakersFolderCreatedOnlyWhenAsked)
{
    const std::filesystem::path expected = DataFolder() / "Corvanta" / "Quillora Trainer" / "profiles";
    // With false the path is only worked out; not even the topmost folder of it appears on disk.
    EXPECT_EQ(ProfilesFolder(false), Text(expected));
    EXPECT_FALSE(std::filesystem::exists(DataFolder() / "Corvanta"));
    // With true the same path comes back and all its missing levels are created.
    EXPECT_EQ(ProfilesFolder(true), Text(expected));
    EXPECT_TRUE(std::filesystem::is_directory(expected));
}

TEST_F(FileNamesTest, TheTrainerStartsFromTheProgramFolderWithoutExe)
{
    RecordingLauncher launcher;
    LaunchTrainer(launcher);
    // The recording launcher starts nothing, so the test needs no trainer program in the folder.
    ASSERT_EQ(launcher.calls.size(), 1u);
    EXPECT_EQ(launcher.calls[0].kind, RecordingLauncher::Call::Kind::Detached);
    EXPECT_EQ(launcher.calls[0].program, Text(ProgramFolder() / "QuilloraTrainer"));
    EXPECT_TRUE(launcher.calls[0].arguments.isEmpty());
}

TEST_F(FileNamesTest, TheDocumentsFolderIsTheUsersOwn)
{
    EXPECT_EQ(GetDocumentsFolder(), Text(Root() / "home" / "Documents"));
}

} // namespace
