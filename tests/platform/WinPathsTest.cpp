#include "TestEnvironment.h"
#include "WinPaths.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

using namespace WinPaths;

TEST(WinPaths, WindowsLiteralsMapThroughTheWinePrefix)
{
    TestEnvironment env;
    QDir().mkpath(env.winePrefix() + "/drive_c/Program Files (x86)/TavrinIDE/QMX");
    QDir().mkpath(env.winePrefix() + "/dosdevices");
    QFile::link(env.winePrefix() + "/drive_c", env.winePrefix() + "/dosdevices/c:");

    EXPECT_EQ(toNative("C:\\Program Files (x86)\\TavrinIDE\\QMX"),
              QDir(env.winePrefix() + "/drive_c").canonicalPath() + "/Program Files (x86)/TavrinIDE/QMX");
    EXPECT_EQ(toNative("/home/user/a.bas"), "/home/user/a.bas");
    EXPECT_EQ(toNative("sub\\a.bas"), "sub/a.bas");
    // A drive without a link still gives a path inside the prefix, never one on our root.
    EXPECT_EQ(toNative("D:\\x"), env.winePrefix() + "/dosdevices/d:/x");
    EXPECT_EQ(toWine("/home/u/a.hex"), "Z:\\home\\u\\a.hex");
    EXPECT_EQ(userQMXFolder(), env.home() + "/QMX/");
    EXPECT_EQ(configFolder(), env.configHome() + "/TavrinStudio");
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
