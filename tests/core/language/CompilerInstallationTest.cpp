/*
 * Checks the CompilerInstallation path helpers: where the compiler program, device description and
 * pin definition files, manuals, version programs, keyword database and programmer list sit
 * relative to a compiler folder, and how a result file name is formed from a source name. The
 * first test works on strings alone for an installation that does not exist. Later tests build
 * files in a TestEnvironment to show that an existing file is returned with its case on disk. They
 * also show that a Windows path registered by the older IDE is mapped through the Wine prefix.
 */
#include "language/CompilerInstallation.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

using namespace CompilerInstallation;

// Converts to std::string so gtest prints both sides of a failed comparison as readable text.
std::string str(const QString &s) { return s.toStdString(); }

TEST(CompilerInstallation, LayoutOfAnInstallationNotOnDisk)
{
    // Nothing exists: every file is where the installation lays it out, so a caller can name it.
    const QString cp = "/opt/TavrinIDE/QMX";
    EXPECT_EQ(str(compilerProgram(cp)), "/opt/TavrinIDE/QMX/Zarcomp.exe");
    EXPECT_EQ(str(deviceDescriptionFile(cp, "18F452")), "/opt/TavrinIDE/QMX/Includes/PPI/P18F452.ppi");
    EXPECT_EQ(str(eightBitDeviceList(cp)), "/opt/TavrinIDE/QMX/Includes/8bit_device.info");
    // With nothing on disk each helper keeps its own spelling, so this path has "includes" and
    // "Defs" while the description file above has "Includes/PPI".
    EXPECT_EQ(str(pinDefinitionFile(cp, "24FJ64GA002")), "/opt/TavrinIDE/QMX/includes/Defs/24FJ64GA002.def");
    EXPECT_EQ(libraryFolders(cp), QStringList({"/opt/TavrinIDE/QMX/includes", "/opt/TavrinIDE/QMX/includes/Sources"}));
    EXPECT_EQ(str(compilerManual(cp)), "/opt/TavrinIDE/QMX/Docs/1 - Tavrin Compiler Manual.pdf");
    EXPECT_EQ(str(compiler24Manual(cp)), "/opt/TavrinIDE/QMX/Docs/1 - Tavrin24 Compiler Manual.pdf");
    EXPECT_EQ(str(compilerVersionProgram(cp)), "/opt/TavrinIDE/QMX/App.exe");
    EXPECT_EQ(str(compiler24VersionProgram(cp)), "/opt/TavrinIDE/QMX/App24.exe");
    // resultFile replaces only the last extension: "my.prog.bas" keeps ".prog" and gets ".hex" or
    // ".pbe" in place of ".bas".
    EXPECT_EQ(str(resultFile("/w/my.prog.bas", ".hex")), "/w/my.prog.hex");
    EXPECT_EQ(str(resultFile("/w/my.prog.bas", ".pbe")), "/w/my.prog.pbe");
    // A dot in a folder name, as in "/w.d", is not an extension, so the suffix is simply appended
    // to "noext".
    EXPECT_EQ(str(resultFile("/w.d/noext", ".asm")), "/w.d/noext.asm");
}

// One row: the compiler folder, the path the older IDE registered (empty when there is none), and
// the keyword database and programmer list expected for them.
struct AboveCase {
    QString compilerPath;
    QString legacyPath;
    QString keywordDatabase;
    QString programmerList;
};

// "The folder above" is the parent folder, whether or not the path ends in a separator and
// whatever the length of the compiler folder's name.
TEST(CompilerInstallation, TheFolderAboveIsTheParentFolder)
{
    // "/QMX" gives files at the root, and an empty path gives bare relative names. In the last row
    // the legacy path moves only the keyword database, while the programmer list still follows the
    // compiler path.
    const std::vector<AboveCase> cases = {
        {"/opt/TavrinIDE/QMX", "", "/opt/TavrinIDE/database.mcd", "/opt/TavrinIDE/programmer.ini"},
        {"/opt/TavrinIDE/QMX/", "", "/opt/TavrinIDE/database.mcd", "/opt/TavrinIDE/programmer.ini"},
        {"/opt/Tavrin/Compiler24", "", "/opt/Tavrin/database.mcd", "/opt/Tavrin/programmer.ini"},
        {"/QMX", "", "/database.mcd", "/programmer.ini"},
        {"", "", "database.mcd", "programmer.ini"},
        // The older IDE's registered path decides where the keyword database is.
        {"/opt/TavrinIDE/QMX", "/srv/old/QMX/", "/srv/old/database.mcd", "/opt/TavrinIDE/programmer.ini"},
    };
    for (const AboveCase &c : cases) {
        // The compiler path is streamed on failure so the failing row can be told apart.
        EXPECT_EQ(str(keywordDatabase(c.compilerPath, c.legacyPath)), str(c.keywordDatabase)) << str(c.compilerPath);
        EXPECT_EQ(str(programmerList(c.compilerPath)), str(c.programmerList)) << str(c.compilerPath);
    }
}

TEST(CompilerInstallation, TheOlderIdesWindowsPathIsReadThroughTheWinePrefix)
{
    TestEnvironment env;
    // Lays out a minimal Wine drive: the Windows folder tree under drive_c, and dosdevices/c:
    // linked to it, which is the link that resolves the C: drive letter.
    QDir().mkpath(env.winePrefix() + "/drive_c/Program Files (x86)/TavrinIDE/QMX");
    QDir().mkpath(env.winePrefix() + "/dosdevices");
    ASSERT_TRUE(QFile::link(env.winePrefix() + "/drive_c", env.winePrefix() + "/dosdevices/c:"));
    // The database is written as "Database.MCD" one level above the QMX folder, in a case other
    // than the usual "database.mcd".
    env.writeFile("wine/drive_c/Program Files (x86)/TavrinIDE/Database.MCD", "KEY(x)\r\n");
    // The expected path is canonical because it is reached through the c: link. The compiler path
    // points nowhere, so the legacy path alone decides.
    EXPECT_EQ(str(keywordDatabase("/elsewhere/QMX", "C:\\Program Files (x86)\\TavrinIDE\\QMX")),
              str(QDir(env.winePrefix() + "/drive_c").canonicalPath() + "/Program Files (x86)/TavrinIDE/Database.MCD"));
}

TEST(CompilerInstallation, FilesAreFoundWithoutRegardToCase)
{
    TestEnvironment env;
    const QString cp = env.root() + "/TavrinIDE/QMX";
    // Each file differs in case from the layout of the first test, in its folders and in its name
    // or extension. Each helper must return the path exactly as it is spelled on disk.
    const QString ppi = env.writeFile("TavrinIDE/QMX/includes/ppi/p18f452.PPI", "x");
    const QString defs = env.writeFile("TavrinIDE/QMX/includes/DEFS/24FJ64GA002.DEF", "x");
    const QString manual = env.writeFile("TavrinIDE/QMX/docs/1 - tavrin compiler manual.PDF", "x");
    const QString ini = env.writeFile("TavrinIDE/Programmer.INI", "x");
    const QString hex = env.writeFile("work/Blink.HEX", "x");
    EXPECT_EQ(str(deviceDescriptionFile(cp, "18F452")), str(ppi));
    EXPECT_EQ(str(compilerManual(cp)), str(manual));
    // The trailing separator shows that the parent-folder rule and the case-insensitive lookup
    // work together.
    EXPECT_EQ(str(programmerList(cp + "/")), str(ini));
    EXPECT_EQ(str(resultFile(env.root() + "/work/Blink.bas", ".hex")), str(hex));
    EXPECT_EQ(str(pinDefinitionFile(cp, "24FJ64GA002")), str(defs));
}

TEST(CompilerInstallation, TheStandInInstallationHasItsLibraryFolders)
{
    const QString cp = TestEnvironment::fixtureCompiler();
    // The fixture installation spells its folder "Includes", so the library folders follow the
    // disk rather than the lower-case layout used when nothing exists.
    EXPECT_EQ(libraryFolders(cp), QStringList({cp + "/Includes", cp + "/Includes/Sources"}));
}

}  // namespace
