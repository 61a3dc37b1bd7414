/*
 * Tests PPIFile, the reader of device description files. It covers the CORE line; the register,
 * bit and interrupt sections between bracketed markers; the fuse setting lines; and finding files
 * by device name without regard to case. Most cases build a file from text in memory through
 * fromText, and the rest read the fixture installation's files.
 */
#include "PPIFile.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Splits the text into lines the way a load does, so these cases need no file on disk.
PPIFile fromText(const char *text) { return PPIFile(TextFile::splitLines(QString::fromLatin1(text))); }

// Register entries come in each form: name "=" address, blanks around "=", a blank only, and a
// bare name. Bit entries follow comment lines that name their register with one blank, none or
// two.
const char *const kSample =
    ";PIC18F452 description\n"
    "CORE=16\n"
    "[REGSTART]\n"
    "PORTA=F80\n"
    "PORTB = F81\n"
    "TRISB F93\n"
    "LATC\n"
    "[REGEND]\n"
    "[BITSTART]\n"
    "; PORTA bits\n"
    "RA0=0\n"
    "RA1 = 1\n"
    ";PORTB bits\n"
    "RB0=0\n"
    ";  TRISB two blanks\n"
    "TRISB0=0\n"
    "; PORTC\n"
    "RC0\n"
    "[BITEND]\n"
    "[ISRSTART]\n"
    "INT0\n"
    "TMR0\n"
    "[ISREND]\n";

}  // namespace

TEST(PPIFile, ReadsTheEditorSections)
{
    const PPIFile file = fromText(kSample);
    EXPECT_EQ(file.core(), 16);
    // A name ends at "=" or a blank, so the bare line LATC, which has neither, yields an empty
    // name.
    EXPECT_EQ(file.registerNames(), QStringList({"PORTA", "PORTB", "TRISB", ""}));
    // Each bit takes the register named by the comment above it plus "bits_". After two blanks no
    // register name is read, and the bare "RC0" yields only "bits_".
    EXPECT_EQ(file.bitNames(),
              QStringList({"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0", "bits_TRISB0", "bits_"}));
    EXPECT_EQ(file.interruptNames(), QStringList({"INT0", "TMR0"}));
}

TEST(PPIFile, LineEndsDoNotMatter)
{
    TestEnvironment env;
    const QByteArray lf(kSample);
    // The sample is rewritten with CRLF and with lone CR, written to disk and loaded, and it must
    // give the same lines as the LF text.
    for (const QByteArray &end : {QByteArray("\r\n"), QByteArray("\r")}) {
        QByteArray bytes = lf;
        bytes.replace("\n", end);
        PPIFile file;
        ASSERT_TRUE(file.load(env.writeFile("P18F452.ppi", bytes)));
        EXPECT_EQ(file.lines, fromText(kSample).lines);
        EXPECT_EQ(file.core(), 16);
        EXPECT_EQ(file.bitNames().size(), 5);
    }
}

TEST(PPIFile, CoreLine)
{
    struct Case { const char *text; int core; };
    // The cases show the number is read from at most four characters after "=". "   16" gives 1,
    // "99999999" gives 9999, "16 ;x" cannot be read and gives 0, the key matches in either case,
    // and the first CORE line wins.
    const Case cases[] = {
        {"CORE=16", 16},     {"core=24", 24},       {"CORE=   16", 1},   {"CORE=16 ;x", 0},
        {"CORE =16", 0},     {"CORE=", 0},          {"CORE=abc", 0},     {"X=1\nCORE=14\nCORE=16", 14},
        {"RAM=1536", 0},     {"CORE=99999999", 9999},
    };
    for (const Case &c : cases)
        EXPECT_EQ(fromText(c.text).core(), c.core) << c.text;
}

TEST(PPIFile, MarkersAreWholeLinesInEitherCase)
{
    // Lower-case markers read like upper-case ones.
    EXPECT_EQ(fromText("x\n[regstart]\nA=1\n[RegEnd]\n").registerNames(), QStringList{"A"});
    // A marker with a blank around it is no marker.
    EXPECT_TRUE(fromText("x\n [REGSTART]\nA=1\n[REGEND]\n").registerNames().isEmpty());
    EXPECT_TRUE(fromText("x\n[REGSTART]\nA=1\n[REGEND] \n").registerNames().isEmpty());
    // A section whose start marker is the first line is not read.
    EXPECT_TRUE(fromText("[REGSTART]\nA=1\n[REGEND]\n").registerNames().isEmpty());
    EXPECT_TRUE(fromText("[BITSTART]\n;A x\nB=1\n[BITEND]\n").bitNames().isEmpty());
    // The end marker must follow the start marker.
    EXPECT_TRUE(fromText("x\n[REGEND]\n[REGSTART]\nA=1\n").registerNames().isEmpty());
    // The first marker counts.
    EXPECT_EQ(fromText("x\n[REGSTART]\nA\n[REGEND]\n[REGSTART]\nB\n[REGEND]\n").registerNames(), QStringList{""});
}

TEST(PPIFile, InterruptSectionEndsOnlyAtExactISREND)
{
    bool found = false;
    // Unlike the other sections, this one is read even when its start marker is the first line,
    // and the start marker matches in either case. Only an exact "[ISREND]" ends it, so "[isrend]"
    // is kept as a name.
    EXPECT_EQ(fromText("[isrstart]\nINT0\n[isrend]\nTMR0\n[ISREND]\nAFTER\n").interruptNames(&found),
              QStringList({"INT0", "[isrend]", "TMR0"}));
    EXPECT_TRUE(found);
    // Lines are kept untrimmed, and with no end marker the section runs to the last line. found
    // tells whether a start marker was there at all.
    EXPECT_EQ(fromText("x\n[ISRSTART]\nINT0\n TMR0 \n").interruptNames(), QStringList({"INT0", " TMR0 "}));
    EXPECT_TRUE(fromText("x\n[ISRSTART]\n[ISREND]\n").interruptNames(&found).isEmpty());
    EXPECT_TRUE(found);
    EXPECT_TRUE(fromText("INT0\n").interruptNames(&found).isEmpty());
    EXPECT_FALSE(found);
}

TEST(PPIFile, SettingLines)
{
    // The fuse name is the text before the first "_", the setting name is the trimmed text before
    // "=", the value is everything after the first "_", and the description keeps the blank after
    // ";".
    const PPISettingLine s = PPIFile::parseSettingLine("OSCIOFNC_OFF = 0x0020 ; OSCO is clock");
    EXPECT_EQ(s.fuseName, "OSCIOFNC");
    EXPECT_EQ(s.settingName, "OSCIOFNC_OFF");
    EXPECT_EQ(s.value, "OFF");
    EXPECT_EQ(s.description, " OSCO is clock");
    EXPECT_EQ(PPIFile::parseSettingLine("  ICS_PGx1 = 0x0300 ; x").fuseName, "ICS");
    EXPECT_EQ(PPIFile::parseSettingLine("WDTPS_PS1_A = 0x1 ; x").value, "PS1_A");

    struct Case { const char *line; bool ok; quint32 number; };
    // Blanks after "0x" are passed over, so "0x 00 20" reads as 0x20, and a number without "0x" is
    // read as hex as well. An empty or non-hex number fails.
    const Case cases[] = {
        {"A_X = 0x0020 ; d", true, 0x20}, {"A_X=0xFFFF;d", true, 0xFFFF}, {"A_X = 0x 00 20 ; d", true, 0x20},
        {"A_X = 0xZZ ; d", false, 0},     {"A_X = 0x ; d", false, 0},     {"A_X = 20 ; d", true, 0x20},
    };
    for (const Case &c : cases) {
        quint32 n = 0;
        EXPECT_EQ(PPIFile::settingNumber(c.line, n), c.ok) << c.line;
        if (c.ok) {
            EXPECT_EQ(n, c.number) << c.line;
        }
    }
}

TEST(PPIFile, FuseSectionsOfTheFixtureDevice)
{
    PPIFile file;
    // The fixture device lists CONFIG2 before CONFIG1, and its 15 compiler defaults are checked at
    // both ends.
    ASSERT_TRUE(file.load(PPIFile::pathFor(TestEnvironment::fixtureCompiler(), "24FJ64GA002")));
    EXPECT_EQ(file.core(), 24);
    EXPECT_EQ(file.configRegisterNames(), QStringList({"CONFIG2", "CONFIG1"}));
    const QStringList defaults = file.compilerDefaults();
    EXPECT_EQ(defaults.size(), 15);
    EXPECT_EQ(defaults.first(), "POSCMOD_NONE");
    EXPECT_EQ(defaults.last(), "JTAGEN_OFF");
    EXPECT_EQ(file.interruptNames().first(), "_INT0Interrupt");
    EXPECT_TRUE(file.registerNames().contains("RPINR18"));
    EXPECT_TRUE(file.bitNames().contains("SRbits_IPL0"));
}

TEST(PPIFile, FindsFilesWithoutRegardToCase)
{
    const QString compiler = TestEnvironment::fixtureCompiler();
    // Case in the device name and the folders does not matter, nor does a trailing "/" on the
    // compiler path. A device with no file gives an empty path.
    EXPECT_TRUE(PPIFile::pathFor(compiler, "18f452").endsWith("Includes/PPI/P18F452.ppi"));
    EXPECT_TRUE(PPIFile::pathFor(compiler + "/", "16F877").endsWith("P16F877.ppi"));
    EXPECT_TRUE(PPIFile::pathFor(compiler, "18F4520").isEmpty());

    TestEnvironment env;
    // The folders are written in lower case here, so deviceNames must find them without regard to
    // case.
    env.writeFile("c/includes/ppi/P18F452.ppi", "CORE=16\n");
    env.writeFile("c/includes/ppi/P24FJ64GA002.PPI", "CORE=24\n");
    env.writeFile("c/includes/ppi/p16f877.ppi", "CORE=14\n");
    env.writeFile("c/includes/ppi/readme.txt", "x\n");
    // The leading "P" is dropped only where it is upper-case, the extension matches in either
    // case, and files that are not .ppi are left out.
    EXPECT_EQ(PPIFile::deviceNames(env.root() + "/c"), QStringList({"18F452", "24FJ64GA002", "p16f877"}));
    EXPECT_TRUE(PPIFile::deviceNames(env.root() + "/none").isEmpty());
}

TEST(PPIFile, EveryFixtureDescriptionFileReads)
{
    struct Case { const char *device; int core; int interrupts; };
    // 24Z303 has an interrupt section with no entries, and no fixture file yields an empty
    // register name.
    const Case cases[] = {{"16F877", 14, 14}, {"18F452", 16, 18}, {"24FJ64GA002", 24, 16}, {"24Z303", 24, 0}};
    for (const Case &c : cases) {
        PPIFile file;
        ASSERT_TRUE(file.load(PPIFile::pathFor(TestEnvironment::fixtureCompiler(), c.device))) << c.device;
        EXPECT_EQ(file.core(), c.core) << c.device;
        EXPECT_EQ(file.interruptNames().size(), c.interrupts) << c.device;
        EXPECT_FALSE(file.registerNames().isEmpty()) << c.device;
        EXPECT_FALSE(file.registerNames().contains(QString())) << c.device;
    }
}
