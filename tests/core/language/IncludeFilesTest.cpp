#include "language/IncludeFiles.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

std::string str(const QString &s) { return s.toStdString(); }

// Changes the working folder for the life of the object.
class WorkingFolder {
public:
    explicit WorkingFolder(const QString &path) : saved(QDir::currentPath()) { QDir::setCurrent(path); }
    ~WorkingFolder() { QDir::setCurrent(saved); }

private:
    QString saved;
};

// A fresh tree with one folder per place an include name is looked for.
struct SearchTree {
    TestEnvironment env;
    QString root = env.root();
    IncludeSearchFolders folders{root + "/page", root + "/QMX", root + "/userlib"};

    SearchTree()
    {
        for (const char *f : {"/work", "/page", "/QMX/includes/Sources", "/userlib"})
            QDir().mkpath(root + f);
    }
    QString put(const QString &relative, const QByteArray &text = "' x\r\n") const
    {
        return QFileInfo(env.writeFile(relative, text)).absoluteFilePath();
    }
};

TEST(GetFullIncludeFileName, TakesTheFirstPlaceInTheSearchOrder)
{
    // The same name in every place from the k-th on: the k-th wins.
    const QStringList places = {"work/x.inc", "page/x.inc", "QMX/x.inc", "userlib/x.inc", "QMX/includes/x.inc",
                                "QMX/includes/Sources/x.inc"};
    for (int first = 0; first < places.size(); ++first) {
        SearchTree tree;
        for (int i = first; i < places.size(); ++i)
            tree.put(places[i]);
        const WorkingFolder cwd(tree.root + "/work");
        QString name = "x.inc";
        EXPECT_TRUE(GetFullIncludeFileName(name, tree.folders)) << str(places[first]);
        EXPECT_EQ(str(name), str(tree.root + "/" + places[first]));
    }
}

TEST(GetFullIncludeFileName, NamesAndFoldersAreFoundWithoutRegardToCase)
{
    SearchTree tree;
    QDir(tree.root + "/QMX/includes").removeRecursively();
    const QString file = tree.put("QMX/Includes/sources/Util.INC");
    QString name = "util.inc";
    EXPECT_TRUE(GetFullIncludeFileName(name, tree.folders));
    EXPECT_EQ(str(name), str(file));
}

// As the compiler reads an include name: a backslash separates folders.
TEST(GetFullIncludeFileName, ABackslashSeparatesFolders)
{
    SearchTree tree;
    const QString page = tree.put("page/sub/Two.Inc");
    const QString library = tree.put("QMX/includes/Sources/devices/Pins.inc");
    const struct {
        QString written;
        QString file;
    } cases[] = {{"sub\\Two.Inc", page}, {"SUB\\two.inc", page}, {"devices\\pins.INC", library}};
    for (const auto &c : cases) {
        QString name = c.written;
        EXPECT_TRUE(GetFullIncludeFileName(name, tree.folders)) << str(c.written);
        EXPECT_EQ(str(name), str(c.file));
    }
}

TEST(GetFullIncludeFileName, WhatIsNotFoundLeavesTheNameAlone)
{
    SearchTree tree;
    const WorkingFolder cwd(tree.root + "/work");
    QDir().mkpath(tree.root + "/page/folder.inc");  // a folder is no include file
    tree.put("QMX/includes/Sources/later.inc");
    QDir().mkpath(tree.root + "/page/later.inc");

    for (const QString &given : {QString(), QString("none.inc"), QString("folder.inc")}) {
        QString name = given;
        EXPECT_FALSE(GetFullIncludeFileName(name, tree.folders)) << str(given);
        EXPECT_EQ(name, given);
    }
    QString later = "later.inc";
    EXPECT_TRUE(GetFullIncludeFileName(later, tree.folders));
    EXPECT_EQ(str(later), str(tree.root + "/QMX/includes/Sources/later.inc"));
}

TEST(GetFullIncludeFileName, AbsoluteNamesStandForThemselvesAndEmptyFoldersAreSkipped)
{
    SearchTree tree;
    const QString file = tree.put("elsewhere/a.inc");
    QString name = file;
    EXPECT_TRUE(GetFullIncludeFileName(name, tree.folders));
    EXPECT_EQ(name, file);
    // No page open and no folders set: only the name as written is tried, never the root folder.
    tree.put("QMX/includes/b.inc");
    QString b = "b.inc";
    EXPECT_FALSE(GetFullIncludeFileName(b, IncludeSearchFolders{}));
}

// The analyser fixture tree: sources beside the active page, library files in the stand-in compiler.
struct FixtureTree {
    QString page = TestEnvironment::fixtures() + "/analyser/includes";
    QString compiler = TestEnvironment::fixtureCompiler();
    IncludeSearchFolders folders{page, compiler, {}};

    QStringList listed(const QString &source) const
    {
        QStringList list;
        GetIncludeFiles(source, list, folders);
        return relative(list);
    }
    QStringList relative(const QStringList &list) const
    {
        QStringList relative;
        for (const QString &path : list)
            relative << (path.startsWith(page) ? "page" + path.mid(page.size())
                                               : "compiler" + path.mid(compiler.size()));
        return relative;
    }
};

struct ListingCase {
    const char *source;
    QStringList expected;
};

TEST(GetIncludeFiles, DepthFirstWithDuplicatesCyclesCutAndBlankNames)
{
    const std::vector<ListingCase> cases = {
        // Each include before its own; an include reached twice is listed twice; unresolved names
        // are left out; library includes are found in the compiler's folders, whatever their case.
        {"main.bas",
         {"page/a.inc", "page/c.inc", "page/b.inc", "page/c.inc", "compiler/Includes/Sources/x.inc",
          "compiler/Includes/Sources/util.inc", "compiler/Includes/lib.inc"}},
        // p and q include each other and self.inc includes itself: an include on the current chain
        // is neither listed again nor read again, but the same file on another branch is.
        {"cycle.bas", {"page/p.inc", "page/q.inc", "page/c.inc", "page/self.inc", "page/c.inc", "page/c.inc"}},
        // A name with a blank is taken whole when a file has that name, else split at the blank.
        {"blanks.bas", {"page/my lib.inc", "page/d.inc", "page/e.inc"}},
        {"self.inc", {"page/c.inc"}},
        {"missing.bas", {}},
    };
    const FixtureTree tree;
    for (const ListingCase &c : cases)
        EXPECT_EQ(tree.listed(c.source), c.expected) << c.source;
}

// A page's text as it reads now names the includes; those files are read from disk.
TEST(GetIncludeFilesOfText, TheNamesOfTheTextThenTheFilesOnDisk)
{
    struct Case {
        QStringList names;
        QString file;  // the page's file, relative to the page folder; bare for a page not saved
        QStringList expected;
    };
    const std::vector<Case> cases = {
        {{"a.inc", "missing.inc", "LIB.INC"}, "/main.bas", {"page/a.inc", "page/c.inc", "compiler/Includes/lib.inc"}},
        {{"d.inc e.inc"}, "/main.bas", {"page/d.inc", "page/e.inc"}},
        // The page's own file is never one of its includes; an unsaved page has none.
        {{"self.inc", "c.inc"}, "/self.inc", {"page/c.inc"}},
        {{"self.inc"}, "Untitled1", {"page/self.inc", "page/c.inc"}},
        {{}, "/main.bas", {}},
    };
    const FixtureTree tree;
    for (const Case &c : cases) {
        QStringList list;
        GetIncludeFilesOfText(c.names, c.file.startsWith('/') ? tree.page + c.file : c.file, list, tree.folders);
        EXPECT_EQ(tree.relative(list), c.expected) << qPrintable(c.names.join(' '));
    }
}

TEST(GetIncludeFiles, AppendsToTheListAndFollowsLinksToTheSameFileAsOneFile)
{
    TestEnvironment env;
    env.writeFile("src/a.inc", "Include \"alias.inc\"\r\nInclude \"b.inc\"\r\n");
    env.writeFile("src/b.inc", "' leaf\r\n");
    ASSERT_TRUE(QFile::link(env.root() + "/src/a.inc", env.root() + "/src/alias.inc"));
    const IncludeSearchFolders folders{env.root() + "/src", {}, {}};
    QStringList list{"kept"};
    GetIncludeFiles("a.inc", list, folders);
    EXPECT_EQ(list, QStringList({"kept", env.root() + "/src/b.inc"}));
}

// Thirty levels in which each file includes the next level's two files, which both include the
// level after: listed every time reached, that would be 2^31 entries. The listing stops at its
// limit, having read each file once, and a small graph still lists every repeat.
TEST(GetIncludeFiles, FilesIncludingTheSameFilesAgainStopAtTheLimit)
{
    TestEnvironment env;
    const int levels = 30;
    for (int level = 0; level < levels; ++level) {
        const QByteArray next = level + 1 < levels ? "Include \"l" + QByteArray::number(level + 1) + "a.inc\"\r\n"
                                                     "Include \"l" + QByteArray::number(level + 1) + "b.inc\"\r\n"
                                                   : QByteArray("' last\r\n");
        for (const char *side : {"a", "b"})
            env.writeFile("src/l" + QString::number(level) + side + ".inc", next);
    }
    env.writeFile("src/main.bas", "Include \"l0a.inc\"\r\n");
    const IncludeSearchFolders folders{env.root() + "/src", {}, {}};
    QStringList list{"kept"};
    GetIncludeFiles("main.bas", list, folders);
    EXPECT_EQ(list.size(), 1 + 10'000);
    EXPECT_EQ(list.value(1), env.root() + "/src/l0a.inc");
    EXPECT_EQ(list.value(2), env.root() + "/src/l1a.inc");

    env.writeFile("src/small.bas", "Include \"l28a.inc\"\r\n");
    list.clear();
    GetIncludeFiles("small.bas", list, folders);
    const QString dir = env.root() + "/src/";
    EXPECT_EQ(list, QStringList({dir + "l28a.inc", dir + "l29a.inc", dir + "l29b.inc"}));
}

TEST(GetIncludeFiles, ReadsSavedFilesInEveryEncoding)
{
    TestEnvironment env;
    const QString text = "' Grüße\r\nInclude \"b.inc\"\r\n";
    QByteArray utf16{"\xFF\xFE"};
    for (const QChar c : text)
        utf16 += char(c.unicode() & 0xFF), utf16 += char(c.unicode() >> 8);
    env.writeFile("src/main.bas", utf16);
    env.writeFile("src/b.inc", "\xEF\xBB\xBFInclude \"c.inc\"\r\n");
    env.writeFile("src/c.inc", "' Stra\xDF" "e in Windows-1252\rInclude \"d.inc\"\r");
    env.writeFile("src/d.inc", "");
    QStringList list;
    GetIncludeFiles(env.root() + "/src/main.bas", list, IncludeSearchFolders{env.root() + "/src", {}, {}});
    EXPECT_EQ(list, QStringList({env.root() + "/src/b.inc", env.root() + "/src/c.inc", env.root() + "/src/d.inc"}));
}

TEST(FindFiles, OwnFilesSortedThenSubfoldersNeverDotFoldersOrLinks)
{
    TestEnvironment env;
    const QString root = env.root() + "/tree";
    for (const char *f : {"z.bas", "A.BAS", "notes.txt", ".hidden.bas", "sub/b.bas", "sub/deep/c.Bas", ".svn/x.bas",
                          "Another/d.bas"})
        env.writeFile(QString("tree/") + f, "x");
    QDir().mkpath(root + "/folder.bas");
    // A link back to the top would make the search endless; a link to a file is a file.
    ASSERT_TRUE(QFile::link(root, root + "/sub/loop"));
    ASSERT_TRUE(QFile::link(root + "/z.bas", root + "/sub/link.bas"));

    QStringList list{"kept"};
    FindFiles(list, root, "*.bas");
    EXPECT_EQ(list, QStringList({"kept", root + "/.hidden.bas", root + "/A.BAS", root + "/z.bas",
                                 root + "/Another/d.bas", root + "/sub/b.bas", root + "/sub/link.bas",
                                 root + "/sub/deep/c.Bas"}));

    QStringList all;
    FindFiles(all, root + "/sub/", "*.*");
    EXPECT_EQ(all, QStringList({root + "/sub/b.bas", root + "/sub/link.bas", root + "/sub/deep/c.Bas"}));

    QStringList none;
    FindFiles(none, root + "/no such folder", "*.bas");
    EXPECT_TRUE(none.isEmpty());
}

}  // namespace
