/*
 * These tests store typed values under slash-separated keys and check what the lookups return for
 * them. Plain reads are tried on an in-memory fake and on an INI file written to disk, so both
 * stores must treat types and group names alike. The program lookup is built on such reads: it
 * goes from a class key to a class id, from there to the server's command, and cuts that command
 * down to a program path.
 */
#include <gtest/gtest.h>

#include "app/files/RegistryValues.h"
#include "app/platform/MachineStore.h"
#include "fakes/FakeMachineStore.h"
#include "support/ShellTestFolders.h"

namespace {

using Type = MachineStore::Type;

TEST(ReadRegistryString, OnlyAStringValueCounts)
{
    FakeMachineStore store;
    const QString key = QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/RtfCvTaro");
    store.Set(key, QStringLiteral("Run"), Type::String, QStringLiteral("/opt/taro/convert"));
    // A value of this type is refused outright, not expanded: its row expects empty text although
    // the stored text is not empty.
    store.Set(key, QStringLiteral("Expand"), Type::ExpandString, QStringLiteral("%HOME%/convert"));
    store.Set(key, QStringLiteral("Number"), Type::Number, QStringLiteral("5"));
    store.Set(key, QStringLiteral("Bytes"), Type::Binary, QStringLiteral("ab"));
    store.Set(key, QStringLiteral("Empty"), Type::String, QString());
    // "Default" is the name under which a key's own value is stored; a read that gives no name
    // finds it.
    store.Set(key, QStringLiteral("Default"), Type::String, QStringLiteral("the key's own"));
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"Run", "/opt/taro/convert"}, {"Expand", ""}, {"Number", ""}, {"Bytes", ""},
        {"Empty", ""},                {"Absent", ""}, {"", "the key's own"},
    };
    // A null QString equals an empty one, so these rows do not tell an absent value from one
    // stored empty.
    for (const auto& c : cases) {
        EXPECT_EQ(ReadRegistryString(store, key, QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
    }
    // Groups may be written with backslashes, as the keys are named elsewhere.
    EXPECT_EQ(ReadRegistryString(store, QStringLiteral("Software\\Ruvodad Technologies\\zodeva Manager\\Zirara\\RtfCvTaro"),
                                 QStringLiteral("Run")),
              QStringLiteral("/opt/taro/convert"));
    EXPECT_EQ(ReadRegistryString(store, QStringLiteral("Software/Other"), QStringLiteral("Run")), QString());
}

using QtMachineStoreTest = ShellTestFolders;

TEST_F(QtMachineStoreTest, ReadsGroupsAndTypesOfAnIniFile)
{
    const std::filesystem::path file = Root() / "machine.ini";
    // Each doubled backslash in the literal is a single one in the file, where it separates
    // groups, and %20 stands for a blank. The RUN line is thus found under Software/Ruvodad
    // Technologies/zodeva Manager/Zirara/TxtCvNeta.
    WriteBytes(file,
               "[Software]\n"
               "Ruvodad%20Technologies\\zodeva%20Manager\\Zirara\\TxtCvNeta\\RUN=/opt/neta/run\n"
               "Microsoft\\Word\\Default=Microsoft Word 97\n"
               "Number=@Variant(\\0\\0\\0\\x2\\0\\0\\0\\x5)\n");
    const QtMachineStore store(Text(file));
    EXPECT_EQ(ReadRegistryString(store, QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/TxtCvNeta"),
                                 QStringLiteral("RUN")),
              QStringLiteral("/opt/neta/run"));
    EXPECT_EQ(ReadRegistryString(store, QStringLiteral("Software/Microsoft/Word"), QString()),
              QStringLiteral("Microsoft Word 97"));
    const std::optional<MachineStore::Value> number = store.Read(QStringLiteral("Software"), QStringLiteral("Number"));
    ASSERT_TRUE(number.has_value());
    EXPECT_EQ(number->type, Type::Number);
    // The value was just shown to exist, so the empty result comes from its type.
    EXPECT_EQ(ReadRegistryString(store, QStringLiteral("Software"), QStringLiteral("Number")), QString());
}

TEST(FindWordProcessorExecutable, TheServerCommandCutBeforeItsLastBlank)
{
    const QString classKey = QStringLiteral("Classes/JXW.Application/CLSID");
    // The braces hold the id that the class key's value names; the two must match or the chain
    // breaks.
    const QString serverKey = QStringLiteral("Classes/CLSID/{1234}/LocalServer32");
    const struct {
        const char* command;
        bool found;
        const char* program;
    } cases[] = {
        {"/opt/jxw/bin/jxw -automation", true, "/opt/jxw/bin/jxw"},
        {"/opt/my programs/jxw -a -b", true, "/opt/my programs/jxw -a"},
        {"/opt/jxw/jxw", true, "/opt/jxw/jxw"},
        {" /opt/jxw/jxw", true, " /opt/jxw/jxw"},
        {"", false, "unchanged"},
    };
    for (const auto& c : cases) {
        FakeMachineStore store;
        store.Set(classKey, QStringLiteral("Default"), Type::String, QStringLiteral("{1234}"));
        store.Set(serverKey, QStringLiteral("Default"), Type::String, QString::fromUtf8(c.command));
        // The preset text shows whether the call wrote its output: the empty command must leave it
        // alone.
        QString program = QStringLiteral("unchanged");
        EXPECT_EQ(FindWordProcessorExecutable(store, program), c.found) << c.command;
        EXPECT_EQ(program, QString::fromUtf8(c.program)) << c.command;
    }

    FakeMachineStore store;
    QString program;
    EXPECT_FALSE(FindWordProcessorExecutable(store, program));
    store.Set(classKey, QStringLiteral("Default"), Type::String, QStringLiteral("{1234}"));
    // The class id alone is not enough while no server command is stored under it.
    EXPECT_FALSE(FindWordProcessorExecutable(store, program));
    // The command must fit 544 bytes with its terminating zero: 270 units do, 271 not.
    store.Set(serverKey, QStringLiteral("Default"), Type::String, QString(270, QLatin1Char('x')));
    EXPECT_TRUE(FindWordProcessorExecutable(store, program));
    store.Set(serverKey, QStringLiteral("Default"), Type::String, QString(271, QLatin1Char('x')));
    EXPECT_FALSE(FindWordProcessorExecutable(store, program));
    // The refused command left the result of the call before it, 270 units without a blank and
    // therefore uncut.
    EXPECT_EQ(program.size(), 270);
}

} // namespace
