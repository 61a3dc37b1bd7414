// The search of the find and replace dialogs: direction, letter case, whole words, and every
// match for Replace All.
#include "editor/TextSearch.h"

#include <gtest/gtest.h>

namespace {
qsizetype at(const QString &text, const QString &what, qsizetype from, SearchOptions o)
{
    return TextSearch::Find(text, what, from, o).Start;
}
}  // namespace

TEST(TextSearch, DownwardsFromAPosition)
{
    const QString text = "Dim x\nx = X + 1";
    EXPECT_EQ(at(text, "x", 0, {}), 4);
    EXPECT_EQ(at(text, "x", 5, {}), 6);
    EXPECT_EQ(at(text, "x", 7, {}), 10);                  // any case
    EXPECT_EQ(at(text, "x", 7, {true, false, true}), -1);  // matching case: no "x" after 7
    EXPECT_EQ(at(text, "", 0, {}), -1);
    EXPECT_EQ(at(text, "x", 99, {}), -1);
}

TEST(TextSearch, UpwardsEndsBeforeThePosition)
{
    const QString text = "ab ab ab";
    const SearchOptions up{false, false, false};
    EXPECT_EQ(at(text, "ab", 8, up), 6);
    EXPECT_EQ(at(text, "ab", 7, up), 3);  // the match at 6 does not end before 7
    EXPECT_EQ(at(text, "ab", 1, up), -1);
    EXPECT_EQ(at(text, "ab", 2, up), 0);
}

TEST(TextSearch, WholeWordsOnly)
{
    const QString text = "Count Cnt Cnt_1 Cnt";
    const SearchOptions whole{false, true, true};
    EXPECT_EQ(at(text, "Cnt", 0, whole), 6);
    EXPECT_EQ(at(text, "Cnt", 7, whole), 16);  // "Cnt_1" is another word
    EXPECT_EQ(at(text, "Cnt", 17, {false, true, false}), 6);
}

TEST(TextSearch, FindAllNeverOverlaps)
{
    const QList<TextMatch> all = TextSearch::FindAll("aaaa", "aa", {});
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0].Start, 0);
    EXPECT_EQ(all[1].Start, 2);
    EXPECT_TRUE(TextSearch::FindAll("abc", "x", {}).isEmpty());
}
