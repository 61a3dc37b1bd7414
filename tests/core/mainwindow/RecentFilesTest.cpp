/*
 * Tests the recent-files list: its order, its capacity and the menu captions it builds. It also
 * tests saving to and loading from a registry store and an INI file. The fixture gives store tests
 * a fresh environment, so each store test starts from an empty registry file.
 */
#include "mainwindow/RecentFiles.h"
#include "settings/Settings.h"
#include "RegistryStore.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

namespace {

const QString Key = "\\software\\WexTools\\TavrinNewIDE\\Recent";

// Adds from the last entry to the first, because each Add puts its file on top. For example, {X,
// b, c} is added as c, b, X and reads back as X, b, c.
RecentFiles listOf(const QStringList &newestFirst)
{
    RecentFiles list;
    for (auto it = newestFirst.crbegin(); it != newestFirst.crend(); ++it)
        list.Add(*it);
    return list;
}

class MruListTest : public ::testing::Test {
protected:
    TestEnvironment env;
    // Declared after env, so env is built before its configHome() names the store's file.
    RegistryStore store{env.configHome() + "/user.reg"};
};

}  // namespace

// The default capacity is four, so the fifth Add pushes out /a/1.bas. Each Add returns true
// because the list changed.
TEST(MruList, KeepsTheNewestFilesUpToTheCapacity)
{
    RecentFiles list;
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(list.Add(QString("/a/%1.bas").arg(i)));
    EXPECT_EQ(list.Files(), QStringList({"/a/5.bas", "/a/4.bas", "/a/3.bas", "/a/2.bas"}));
}

TEST(MruList, AMatchIgnoresLetterCaseAndMovesTheEntryUp)
{
    RecentFiles list = listOf({"/a/X.bas", "/a/b.bas", "/a/c.bas"});
    // Already first: nothing changes, not even the letter case.
    EXPECT_FALSE(list.Add("/a/x.BAS"));
    EXPECT_EQ(list.Files(), QStringList({"/a/X.bas", "/a/b.bas", "/a/c.bas"}));
    // Further down: moved to the top with the new letter case.
    EXPECT_TRUE(list.Add("/a/C.BAS"));
    EXPECT_EQ(list.Files(), QStringList({"/a/C.BAS", "/a/X.bas", "/a/b.bas"}));
}

// SetMaxFiles returns false when nothing changes, and clamps to the range 1 to 8: 0 becomes 1 and
// 9 becomes 8. The four entries survive the shrink until the next Add trims them to one.
TEST(MruList, CapacityIsClampedAndTrimsOnlyAtTheNextAdd)
{
    RecentFiles list = listOf({"/1", "/2", "/3", "/4"});
    EXPECT_FALSE(list.SetMaxFiles(4));
    EXPECT_TRUE(list.SetMaxFiles(0));
    EXPECT_EQ(list.MaxFiles(), 1);
    EXPECT_EQ(list.Count(), 4);
    list.Add("/5");
    EXPECT_EQ(list.Files(), QStringList{"/5"});
    EXPECT_TRUE(list.SetMaxFiles(9));
    EXPECT_EQ(list.MaxFiles(), 8);
    EXPECT_TRUE(list.SetMaxFiles(3));
    EXPECT_EQ(list.MaxFiles(), 3);
}

// The index counts from zero, so 3 gives "&4". The flag picks the full path or the bare name.
// Ampersands are doubled so the menu shows them instead of taking them as mnemonics.
TEST(MruList, CaptionsNumberFromOneWithTwoBlanksAndKeepAmpersands)
{
    EXPECT_EQ(RecentFiles::MenuCaption(0, "/home/u/p.bas", true), "&1  /home/u/p.bas");
    EXPECT_EQ(RecentFiles::MenuCaption(0, "/home/u/p.bas", false), "&1  p.bas");
    EXPECT_EQ(RecentFiles::MenuCaption(3, "/a&b/R&D.bas", true), "&4  /a&&b/R&&D.bas");
}

// With two files, all four values are still written, the unused ones as empty strings.
TEST_F(MruListTest, SavesEveryValueAndLoadsWhatWasSaved)
{
    listOf({"/a/y.bas", "/a/x.bas"}).SaveToRegistry(store, Key);
    EXPECT_EQ(store.valueNames(Key), QStringList({"MRU1", "MRU2", "MRU3", "MRU4"}));
    EXPECT_EQ(store.readString(Key, "MRU3"), "");
    EXPECT_EQ(store.readString(Key, "MRU4"), "");

    RecentFiles again;
    again.LoadFromRegistry(store, Key);
    EXPECT_EQ(again.Files(), QStringList({"/a/y.bas", "/a/x.bas"}));

    // The settings object reads the same values through the other spelling of the key.
    ASSERT_TRUE(store.flush());
    Settings settings(store, ScreenMetrics{});
    QStringList recent;
    settings.GetRecentlyUsedList(recent);
    EXPECT_EQ(recent, QStringList({"y.bas=/a/y.bas", "x.bas=/a/x.bas"}));
}

// Cases: a gap at MRU2 ends reading after /p, and empty values are skipped while reading goes on.
// MRU5 lies past the capacity, and an empty key loads nothing. Each load replaces /stale.
TEST_F(MruListTest, LoadingStopsAtAMissingValueAndSkipsEmptyOnes)
{
    struct Case {
        QList<QPair<QString, QString>> values;
        QStringList expected;
    };
    const Case cases[] = {
        {{{"MRU1", "/p"}, {"MRU3", "/r"}}, {"/p"}},
        {{{"MRU1", ""}, {"MRU2", "/q"}, {"MRU3", ""}, {"MRU4", "/s"}}, {"/q", "/s"}},
        {{{"MRU1", "/1"}, {"MRU2", "/2"}, {"MRU3", "/3"}, {"MRU4", "/4"}, {"MRU5", "/5"}}, {"/1", "/2", "/3", "/4"}},
        {{}, {}},
    };
    for (const Case &c : cases) {
        // Clears the previous case's values.
        store.deleteKey(Key);
        for (const auto &[name, value] : c.values)
            store.writeString(Key, name, value);
        RecentFiles list = listOf({"/stale"});
        list.LoadFromRegistry(store, Key);
        EXPECT_EQ(list.Files(), c.expected);
    }
    store.writeInteger(Key, "MRU1", 7);  // a value of another type counts as missing
    RecentFiles list;
    list.LoadFromRegistry(store, Key);
    EXPECT_TRUE(list.Files().isEmpty());
}

// Saving rewrites only the MRU List section, with all four keys and CRLF endings. On load, the
// section name matches regardless of letter case. Unlike the registry, an empty value ends
// reading, and a missing file empties the list.
TEST_F(MruListTest, IniFormStopsAtTheFirstEmptyKeyAndKeepsOtherSections)
{
    const QString ini = env.writeFile("prog.ini", "[Other]\r\nA=1\r\n[MRU List]\r\n1=/old\r\n[Tail]\r\nB=2\r\n");
    listOf({"/a/one.bas", "/a/two.bas"}).SaveToIni(ini);
    EXPECT_EQ(env.readFile(ini),
              "[Other]\r\nA=1\r\n[MRU List]\r\n1=/a/one.bas\r\n2=/a/two.bas\r\n3=\r\n4=\r\n[Tail]\r\nB=2\r\n");
    RecentFiles loaded;
    loaded.LoadFromIni(ini);
    EXPECT_EQ(loaded.Files(), QStringList({"/a/one.bas", "/a/two.bas"}));

    env.writeFile("gap.ini", "[mru list]\n1=/a\n2=\n3=/c\n");
    loaded.LoadFromIni(env.root() + "/gap.ini");
    EXPECT_EQ(loaded.Files(), QStringList{"/a"});
    loaded.LoadFromIni(env.root() + "/missing.ini");
    EXPECT_TRUE(loaded.Files().isEmpty());
}

// With no name given, the program's path takes an .ini extension, replacing any it has. A bare
// name goes beside the program, and an absolute path is kept.
TEST(MruList, IniFileNameFollowsTheProgramWhenItHasNoFolder)
{
    EXPECT_EQ(RecentFiles::IniFilePath("", "/opt/ts/tavrin-studio"), "/opt/ts/tavrin-studio.ini");
    EXPECT_EQ(RecentFiles::IniFilePath("", "/opt/ts/ide.bin"), "/opt/ts/ide.ini");
    EXPECT_EQ(RecentFiles::IniFilePath("recent.ini", "/opt/ts/ide"), "/opt/ts/recent.ini");
    EXPECT_EQ(RecentFiles::IniFilePath("/etc/r.ini", "/opt/ts/ide"), "/etc/r.ini");
}
