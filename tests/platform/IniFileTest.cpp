/*
 * Tests IniFile, which reads a Windows-style ini file and looks up sections and keys without
 * regard to case.
 */
#include "IniFile.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

TEST(IniFileTest, FindsSectionsAndKeysWithoutRegardToCase)
{
    TestEnvironment env;
    const QString path = env.writeFile("programmer.ini",
                                       "; list of tools\r\n"
                                       "[PICkit 2]\r\n"
                                       "Display = PICkit 2 Programmer\r\n"
                                       "Filename=\"C:\\Program Files\\PICkit2\\pk2cmd.exe\"\r\n"
                                       "Params=-B -F$hex-filename$ -M\r\n"
                                       "display=second one loses\r\n"
                                       "\r\n"
                                       "[Bootloader]\n"
                                       "Filename=/usr/bin/loader\n"
                                       "Broken line without equals\n"
                                       "[pickit 2]\n"
                                       "Extra=1\n");
    // The file mixes CRLF and LF endings, a comment line, a line without '=', a repeated key and a
    // section named again in other case; the checks below show how each is read.
    IniFile ini(path);
    EXPECT_TRUE(ini.exists());
    // A section named again in other case is listed once, under its first spelling.
    EXPECT_EQ(ini.ReadSections(), QStringList({"PICkit 2", "Bootloader"}));
    EXPECT_EQ(ini.ReadString("pickit 2", "DISPLAY"), "PICkit 2 Programmer");
    // Blanks around '=' are dropped, the surrounding double quotes are removed and backslashes
    // stay as written.
    EXPECT_EQ(ini.ReadString("PICkit 2", "filename"), "C:\\Program Files\\PICkit2\\pk2cmd.exe");
    EXPECT_EQ(ini.ReadString("PICkit 2", "Params"), "-B -F$hex-filename$ -M");
    // Keys of both 'PICkit 2' blocks come together in file order; the later 'display' is not
    // listed again and loses to the first.
    EXPECT_EQ(ini.ReadSection("PICKIT 2"), QStringList({"Display", "Filename", "Params", "Extra"}));
    EXPECT_EQ(ini.ReadInteger("PICkit 2", "Extra", 0), 1);
    EXPECT_EQ(ini.ReadString("Bootloader", "Params", "none"), "none");
    EXPECT_TRUE(ini.ValueExists("bootloader", "FILENAME"));
    EXPECT_FALSE(ini.SectionExists("Missing"));
}

TEST(IniFileTest, MissingFileReadsAsEmpty)
{
    // A missing file gives no sections and the caller's default for every read, and still reports
    // the path it was given.
    IniFile ini("/nonexistent/programmer.ini");
    EXPECT_FALSE(ini.exists());
    EXPECT_TRUE(ini.ReadSections().isEmpty());
    EXPECT_EQ(ini.ReadString("A", "B", "fallback"), "fallback");
    EXPECT_EQ(ini.FileName(), "/nonexistent/programmer.ini");
}
