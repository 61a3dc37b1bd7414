#include "TestEnvironment.h"
#include "WinPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <unistd.h>

using namespace WinPaths;

namespace {

// The prefix as Wine makes it (c: and z:), and a further drive d: on a folder of the test's own.
struct FixturePrefix {
    explicit FixturePrefix(const TestEnvironment &env)
    {
        prefix = env.winePrefix();
        driveC = env.makeWinePrefix();
        QDir().mkpath(env.root() + "/data/sub");
        QFile::link(env.root() + "/data", prefix + "/dosdevices/d:");
        driveD = QDir(env.root() + "/data").canonicalPath();
    }
    QString prefix, driveC, driveD;
};

}  // namespace

TEST(WinPaths, WindowsPathsMapThroughThePrefixDrivesBothWays)
{
    TestEnvironment env;
    const FixturePrefix wine(env);
    struct Case {
        QString windows, native;
    };
    const Case cases[] = {
        {R"(C:\Program Files\Tool\pk.exe)", wine.driveC + "/Program Files/Tool/pk.exe"},
        {R"(C:\)", wine.driveC + "/"},
        {R"(D:\sub\f.bas)", wine.driveD + "/sub/f.bas"},
        {R"(Z:\home\u\p.bas)", "/home/u/p.bas"},
        {R"(Z:\)", "/"},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(toNative(c.windows), c.native) << qPrintable(c.windows);
        EXPECT_EQ(toWine(c.native), c.windows) << qPrintable(c.native);
    }
    // Either letter case and either separator name the same drive.
    EXPECT_EQ(toNative("c:/Program Files/Tool"), wine.driveC + "/Program Files/Tool");
    EXPECT_EQ(toNative(R"(d:\sub)"), wine.driveD + "/sub");
    // The deepest drive holding a path names it; z: (the root) holds everything else.
    EXPECT_EQ(toWine(wine.driveD), R"(D:\)");
    EXPECT_EQ(toWine(wine.prefix + "/other"), "Z:" + QString(wine.prefix + "/other").replace('/', '\\'));
    // The path is cleaned before its drive is found.
    EXPECT_EQ(toWine(wine.driveC + "/x/../Program Files"), R"(C:\Program Files)");
    // A path reached through a link keeps its own name on z:, so it maps back to itself; inside
    // a drive reached through a link, it is named on that drive.
    QDir().mkpath(env.root() + "/plain/sub");
    QFile::link(env.root() + "/plain", env.root() + "/linked");
    EXPECT_EQ(toWine(env.root() + "/linked/sub"), "Z:" + QString(env.root() + "/linked/sub").replace('/', '\\'));
    QFile::link(wine.prefix, env.root() + "/prefix-link");
    EXPECT_EQ(toWine(env.root() + "/prefix-link/drive_c/Program Files"), R"(C:\Program Files)");
}

TEST(WinPaths, WindowsLiteralsWithoutAPrefix)
{
    TestEnvironment env;  // WINEPREFIX names a folder that does not exist
    EXPECT_EQ(toNative("/home/user/a.bas"), "/home/user/a.bas");
    EXPECT_EQ(toNative("sub\\a.bas"), "sub/a.bas");
    // Z: is the root, as Wine makes it, so the Windows form of a path maps back to it.
    EXPECT_EQ(toWine("/home/u/a.hex"), "Z:\\home\\u\\a.hex");
    EXPECT_EQ(toNative(toWine("/home/u/a.hex")), "/home/u/a.hex");
    // Another drive without a link still gives a path inside the prefix, never one on our root.
    EXPECT_EQ(toNative("D:\\x"), env.winePrefix() + "/dosdevices/d:/x");
    EXPECT_EQ(userQMXFolder(), env.home() + "/QMX/");
    EXPECT_EQ(configFolder(), env.configHome() + "/TavrinStudio");
}

TEST(WinPaths, StoredProgramPathsAreFoundOnDisk)
{
    TestEnvironment env;
    const FixturePrefix wine(env);
    const QString tool = env.writeFile("wine/drive_c/Program Files/Tool/PK3CMD.exe", "MZ");
    EXPECT_EQ(existingNative(R"(C:\Program Files\Tool\pk3cmd.exe)"),
              wine.driveC + "/Program Files/Tool/PK3CMD.exe");
    EXPECT_EQ(existingNative(tool), tool);
    EXPECT_EQ(existingNative(R"(C:\Tools\none.exe)"), wine.driveC + "/Tools/none.exe");
    EXPECT_EQ(existingNative(""), "");
}

TEST(WinPaths, FindsNamesWithoutRegardToCase)
{
    TestEnvironment env;
    env.writeFile("QMX/Includes/PPI/P16F877.ppi", "x");
    env.writeFile("QMX/includes/other.inc", "x");
    const QString root = env.root();
    EXPECT_EQ(resolveCaseInsensitive(root + "/qmx/INCLUDES/ppi/p16f877.PPI"), root + "/QMX/Includes/PPI/P16F877.ppi");
    // Two folders differ only in case: the first in sorted order wins, every time.
    EXPECT_EQ(resolveCaseInsensitive(root + "/qmx/includes/other.inc"), root + "/QMX/includes/other.inc");
    EXPECT_EQ(resolveCaseInsensitive(root + "/QMX/Includes/PPI/P18F452.ppi"), QString());
    EXPECT_EQ(resolveOrSame(root + "/none.bas"), root + "/none.bas");
}

// The same answers whether a file system snapshot lives or not; within one, what was looked at
// is not looked at again, so a file made meanwhile shows only once the snapshot has ended.
TEST(WinPaths, ASnapshotAnswersAsTheFileSystemDidWhenFirstAsked)
{
    for (const bool inSnapshot : {false, true}) {
        TestEnvironment env;
        const QString root = env.root();
        env.writeFile("src/X.PBE", "x");
        env.writeFile("src/x.Pbe", "x");
        env.writeFile("src/a.bas", "a");
        QFile::link(root + "/src", root + "/link");
        std::optional<FileSystemSnapshot> snapshot;
        if (inSnapshot)
            snapshot.emplace();
        EXPECT_EQ(resolveCaseInsensitive(root + "/src/x.pbe"), root + "/src/X.PBE") << inSnapshot;
        EXPECT_EQ(resolveCaseInsensitive(root + "/SRC/A.BAS"), root + "/src/a.bas") << inSnapshot;
        EXPECT_TRUE(sameFile(root + "/link/a.bas", root + "/src/a.bas")) << inSnapshot;
        EXPECT_EQ(resolveCaseInsensitive(root + "/src/B.bas"), QString()) << inSnapshot;

        env.writeFile("src/b.BAS", "b");
        EXPECT_EQ(resolveCaseInsensitive(root + "/src/B.bas"), inSnapshot ? QString() : root + "/src/b.BAS")
            << inSnapshot;
        snapshot.reset();
        EXPECT_EQ(resolveCaseInsensitive(root + "/src/B.bas"), root + "/src/b.BAS") << inSnapshot;
    }
}

TEST(WinPaths, NameHelpers)
{
    EXPECT_EQ(changeFileExt("/a/b.c/file.bas", ".hex"), "/a/b.c/file.hex");
    EXPECT_EQ(changeFileExt("/a/b.c/file", ".mta"), "/a/b.c/file.mta");
    EXPECT_EQ(extractFileExt("/a/b.c/file"), "");
    EXPECT_EQ(extractFileExt("/a/file.BAS"), ".BAS");
    EXPECT_EQ(extractFilePath("/a/file.bas"), "/a/");
    EXPECT_EQ(extractFileName("/a/file.bas"), "file.bas");
    EXPECT_EQ(parentFolder("/opt/Tavrin/QMX"), "/opt/Tavrin");
    EXPECT_EQ(parentFolder("/opt/Tavrin/QMX/"), "/opt/Tavrin");
    EXPECT_EQ(parentFolder("/opt/Tavrin/Compiler24"), "/opt/Tavrin");
    EXPECT_EQ(includeTrailingDelimiter("/a"), "/a/");
    EXPECT_EQ(excludeTrailingDelimiter("/a//"), "/a");
}

TEST(WinPaths, SameFileSeesThroughLinks)
{
    TestEnvironment env;
    const QString data = env.root() + "/data";
    QDir().mkpath(data);
    QFile f(data + "/x.bas");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();
    QFile::copy(data + "/x.bas", data + "/copy.bas");
    QFile::link(data, env.root() + "/link");
    QFile::link(data + "/x.bas", env.root() + "/x-link.bas");

    EXPECT_TRUE(sameFile(data + "/x.bas", env.root() + "/link/x.bas"));
    EXPECT_TRUE(sameFile(env.root() + "/x-link.bas", data + "/./x.bas"));
    EXPECT_FALSE(sameFile(data + "/x.bas", data + "/copy.bas"));
    ASSERT_EQ(::link(QFile::encodeName(data + "/x.bas").constData(), QFile::encodeName(data + "/hard.bas").constData()), 0);
    EXPECT_TRUE(sameFile(data + "/hard.bas", env.root() + "/link/x.bas"));
    EXPECT_TRUE(sameFile(data + "/new.bas", env.root() + "/link/sub/../new.bas"));  // not there yet
    EXPECT_FALSE(sameFile(data + "/new.bas", data + "/other.bas"));
    EXPECT_FALSE(sameFile(QString(), QString()));
}
