// The search paths dialog's list: ticks, the tick mask the settings keep, adding and removing.
#include "explorers/SearchPathEntries.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

QList<bool> ticks(int count, std::initializer_list<int> ticked)
{
    QList<bool> t(count, false);
    for (int i : ticked)
        t[i] = true;
    return t;
}

TEST(SearchPathEntriesTest, MaskHasBitIModulo32ForEachTickedEntry)
{
    struct Case {
        QList<bool> ticks;
        int mask;
        bool canApply;
    };
    const Case cases[] = {
        {ticks(3, {0, 2}), 5, true},
        {ticks(3, {}), 0, false},                   // no folder ticked: nothing to apply
        {ticks(32, {31}), INT_MIN, true},           // the 32nd folder's bit is the sign bit
        {ticks(33, {32}), 1, true},                 // the 33rd folder shares the first one's bit
        {ticks(33, {0, 32}), 1, true},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(CheckedMask(c.ticks), c.mask);
        EXPECT_EQ(CanApply(c.mask), c.canApply) << c.mask;
    }
    EXPECT_TRUE(IsChecked(32, 1));
    EXPECT_TRUE(IsChecked(31, INT_MIN));
    EXPECT_FALSE(IsChecked(1, 1));
}

TEST(SearchPathEntriesTest, TicksComeFromTheMask)
{
    QStringList paths;
    for (int i = 0; i < 34; ++i)
        paths << QString("/f%1/").arg(i);
    SearchPathEntries entries;
    entries.Load(paths, 1 | 4);
    EXPECT_EQ(entries.Ticks(), ticks(34, {0, 2, 32}));
    EXPECT_EQ(entries.TickedPaths(), (QStringList{"/f0/", "/f2/", "/f32/"}));
}

TEST(SearchPathEntriesTest, AddAppendsTheFolderUntickedWithOneSeparator)
{
    SearchPathEntries entries;
    entries.Load({"/a/"}, 1);
    entries.Add("/b");
    entries.Add("/c/");
    EXPECT_EQ(entries.Paths(), (QStringList{"/a/", "/b/", "/c/"}));
    EXPECT_EQ(entries.Mask(), 1);
}

TEST(SearchPathEntriesTest, RemoveKeepsTheTicksWithTheirFolders)
{
    SearchPathEntries entries;
    entries.Load({"/a/", "/b/", "/c/"}, 1 | 2);
    ASSERT_TRUE(entries.Remove(0));
    EXPECT_EQ(entries.Paths(), (QStringList{"/b/", "/c/"}));
    EXPECT_EQ(entries.TickedPaths(), QStringList{"/b/"});
    EXPECT_EQ(entries.Mask(), 1);  // "/b/" now holds bit 0; "/c/" stays unticked
}

TEST(SearchPathEntriesTest, RemoveNeverEmptiesTheList)
{
    SearchPathEntries entries;
    entries.Load({"/only/"}, 1);
    EXPECT_FALSE(entries.Remove(0));
    entries.Add("/second/");
    EXPECT_FALSE(entries.Remove(-1));  // nothing selected
    EXPECT_FALSE(entries.Remove(2));
    EXPECT_TRUE(entries.Remove(1));
    EXPECT_EQ(entries.Paths(), QStringList{"/only/"});
}

}  // namespace
