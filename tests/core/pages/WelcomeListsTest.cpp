/*
 * Checks two WelcomeLists helpers: recentFiles turns "name=path" entries into name and path pairs,
 * and sampleFiles collects the .bas files found below a Samples folder and its subfolders.
 */
#include "TestEnvironment.h"
#include "pages/WelcomeLists.h"

#include <gtest/gtest.h>

TEST(WelcomeLists, RecentPairsKeepTheWholePathWhateverTheNameHolds)
{
    // Each kept entry's name is the last part of its path, and an '=' may appear in both. An entry
    // with no '=' ("broken") is dropped, and so is one whose name differs from its path's file
    // name ("x.bas" against other.bas).
    const QList<TNamedFile> files = WelcomeLists::recentFiles(
        {"p.bas=/home/u/p.bas", "a=b.bas=/x/a=b.bas", "c=d=e.bas=/y=z/c=d=e.bas", "broken", "x.bas=/q/other.bas"});
    const QList<TNamedFile> expected = {
        {"p.bas", "/home/u/p.bas"}, {"a=b.bas", "/x/a=b.bas"}, {"c=d=e.bas", "/y=z/c=d=e.bas"}};
    EXPECT_EQ(files, expected);
}

TEST(WelcomeLists, SamplesAreFoundBelowTheSamplesFolderWhateverItsLetterCase)
{
    TestEnvironment env;
    env.writeFile("qmx/Samples/b.bas", "");
    env.writeFile("qmx/Samples/A.BAS", "");
    env.writeFile("qmx/Samples/notes.txt", "");
    env.writeFile("qmx/Samples/z/deep/c.bas", "");
    env.writeFile("qmx/Samples/m/b.bas", "");
    const QString root = env.root() + "/qmx/Samples/";
    // The expected order is by name, then by path. A.BAS comes first, and both b.bas files are
    // kept. The .txt file is left out.
    const QList<TNamedFile> expected = {
        {"A.BAS", root + "A.BAS"}, {"b.bas", root + "b.bas"}, {"b.bas", root + "m/b.bas"}, {"c.bas", root + "z/deep/c.bas"}};
    EXPECT_EQ(WelcomeLists::sampleFiles(env.root() + "/qmx/"), expected);
    // A folder that does not exist gives an empty list, not a failure.
    EXPECT_TRUE(WelcomeLists::sampleFiles(env.root() + "/none/").isEmpty());
}
