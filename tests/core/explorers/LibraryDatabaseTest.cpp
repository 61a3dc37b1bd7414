// The library explorer's lists built from fixture folders, and its filter.
#include "explorers/LibraryDatabase.h"

#include "language/CodeAnalyser.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

#include <QDir>

namespace {

// Every path built here sits under the shared fixtures folder's "libexplorer" sub-folder, so each
// test names only the folder or file it reads.
QString fixture(const QString &name) { return TestEnvironment::fixtures() + "/libexplorer/" + name; }

LibraryEntry lib(const QString &folder, const QString &name, int count, int key)
{
    // The expected kind follows from the count alone: lib(a, "b.inc", 0, 3) gives
    // liLibWithoutProcs, and any positive count gives liLibWithProcs.
    return {name, folder + "/" + name, count, key, count > 0 ? liLibWithProcs : liLibWithoutProcs};
}

LibraryProcedure proc(const QString &name, const QString &hint) { return {name, hint, liProcedure}; }

class LibraryDatabaseTest : public testing::Test {
protected:
    // Runs once for the whole suite, before the first test's fixture is built, rather than once
    // per test.
    static void SetUpTestSuite() { BuildCompiledExpressions(); }
    // gtest builds a new fixture for each test, so every test starts from an empty database.
    LibraryDatabase db;
};

TEST_F(LibraryDatabaseTest, ListsTheLibrariesOfEachFolderInOrderWithTheirProcedures)
{
    const QString a = fixture("A"), b = fixture("B");
    // The returned count is the number of libraries found over both folders: three in A and one in
    // B.
    EXPECT_EQ(db.BuildDatabase({a, b}), 4);

    // Sorted without regard to case, any case of ".inc"; no sub-folders, no other extensions,
    // and a folder named like a library is not one.
    const QList<LibraryEntry> libraries{lib(a, "a.inc", 3, 0), lib(a, "b.inc", 0, 3), lib(a, "UPPER.INC", 1, 3),
                                       lib(b, "c.inc", 2, 4)};
    // Each key is where the library's procedures start in the flat procedure list: a.inc starts at
    // 0, b.inc and UPPER.INC at 3 (b.inc adds none), and c.inc at 3 + 0 + 1 = 4.
    EXPECT_EQ(db.LibFileData(), libraries);

    // A procedure with an empty list has no hint, and the next one still shows its own list;
    // a one-letter name never gets one; comments that mention "proc" declare nothing.
    const QList<LibraryProcedure> procs{proc("Foo", ""),
                                   proc("Bar", "(pA As Byte, pB As Word)"),
                                   proc("x", ""),
                                   proc("Upper", "(bValue As Byte)"),
                                   proc("DelayCycles", "(wCount As Word)"),
                                   proc("Tabbed_2", "(pX As Dword)")};
    EXPECT_EQ(db.LibProcData(), procs);
    // The index is counted from the library's key: c.inc's key 4 plus 1 is list entry 5,
    // "Tabbed_2".
    EXPECT_EQ(db.Procedure(db.LibFileData()[3], 1).Caption, "Tabbed_2");
}

TEST_F(LibraryDatabaseTest, LibraryFileNameIsTheFolderAsListedWithOneSeparator)
{
    // The folder is given with and without a trailing separator, and both must give the same
    // single-separator file name.
    for (const QString &folder : {fixture("B"), fixture("B") + "/"}) {
        db.BuildDatabase({folder});
        ASSERT_EQ(db.LibFileData().size(), 1);
        EXPECT_EQ(db.LibFileData()[0].LibFileName, fixture("B") + "/c.inc") << folder.toStdString();
    }
}

TEST_F(LibraryDatabaseTest, FoldersWithoutLibrariesAddNothing)
{
    // An empty folder, a folder that does not exist and a path to a file each add no library.
    EXPECT_EQ(db.BuildDatabase({fixture("Empty"), fixture("missing"), fixture("A/readme.txt")}), 0);
    EXPECT_TRUE(db.LibProcData().isEmpty());
}

TEST_F(LibraryDatabaseTest, EmptyEntryDoesNotStandForTheCurrentFolder)
{
    TestEnvironment env;
    env.writeFile("cwd/here.inc", "Proc Here()\r\n");
    const QString saved = QDir::currentPath();
    QDir::setCurrent(env.root() + "/cwd");
    // The working folder now holds here.inc, so a count of 1 means only B's c.inc was read and the
    // empty entry read nothing.
    const int count = db.BuildDatabase({"", fixture("B")});
    // The working folder is put back before the check so the following tests do not run inside the
    // temporary folder.
    QDir::setCurrent(saved);
    EXPECT_EQ(count, 1);
}

TEST_F(LibraryDatabaseTest, RebuildingStartsAfresh)
{
    db.BuildDatabase({fixture("A"), fixture("B")});
    EXPECT_EQ(db.BuildDatabase({fixture("B")}), 1);
    // A key of 0 on the first library and two procedures in all show that nothing from the earlier
    // build of A and B is kept.
    EXPECT_EQ(db.LibFileData()[0].ChildKey, 0);
    EXPECT_EQ(db.LibProcData().size(), 2);
}

TEST_F(LibraryDatabaseTest, ProceduresOfFilesInEveryEncoding)
{
    TestEnvironment env;
    const QString ansi = env.writeFile("enc/ansi.inc", "' Caf\xe9\r\nProc Caf\xe9Proc(bX As Byte)\r\nProc Plain()\r\n");
    // The bytes after the UTF-16 little-endian byte order mark are 23 two-byte characters, hence
    // the length of 46.
    const QString utf16 = env.writeFile("enc/wide.inc", QByteArray("\xff\xfe", 2) + QByteArray(
        "P\0r\0o\0c\0 \0W\0i\0d\0e\0(\0b\0X\0 \0A\0s\0 \0B\0y\0t\0e\0)\0\r\0\n\0", 46));
    EXPECT_EQ(db.LoadProcs(ansi), 2);  // "CaféProc" declares "Caf": names are ASCII
    EXPECT_EQ(db.LoadProcs(utf16), 1);
    // LoadProcs appends to the same list, so the wide file's only procedure is the last entry
    // after the ANSI file's two.
    EXPECT_EQ(db.LibProcData().last(), proc("Wide", "(bX As Byte)"));
    // A file that does not exist adds no procedure.
    EXPECT_EQ(db.LoadProcs(env.root() + "/enc/none.inc"), 0);
}

struct FilterCase {
    bool exclude, include;
    QStringList visibleLibraries;
    bool proceduresVisible;
};

TEST_F(LibraryDatabaseTest, FilterShowsLibrariesByWhetherTheyHaveProcedures)
{
    db.BuildDatabase({fixture("A"), fixture("B")});
    // The exclude flag shows b.inc, the only library without procedures, and the include flag
    // shows the libraries that have them; procedures are shown only when include is set.
    const FilterCase cases[] = {
        {true, true, {"a.inc", "b.inc", "UPPER.INC", "c.inc"}, true},
        {false, true, {"a.inc", "UPPER.INC", "c.inc"}, true},
        {true, false, {"b.inc"}, false},
        {false, false, {}, false},
    };
    for (const FilterCase &c : cases) {
        // The two flags are combined into one mask, and both visibility checks read only that
        // mask.
        const int mask = LibFilterMask(c.exclude, c.include);
        QStringList visible;
        for (const LibraryEntry &library : db.LibFileData())
            if (IsLibraryVisible(mask, library))
                visible << library.Caption;
        EXPECT_EQ(visible, c.visibleLibraries) << mask;
        EXPECT_EQ(AreProceduresVisible(mask), c.proceduresVisible) << mask;
    }
}

}  // namespace
