// The device side of a BASIC page as text logic: registers and bits from device description
// files, the bit names of a register, the crystal value, the styler feed and the include cache.
#include "language/CodeAnalyser.h"
#include "language/DeviceRegisters.h"
#include "language/IncludeDeviceCache.h"
#include "TestEnvironment.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// A description file written from its layout; lines joined with the given line end.
QByteArray ppi(const QStringList &lines, const char *eol = "\r\n")
{
    // Joins with the line end and appends one more, so the last line is terminated too. toLatin1
    // gives one byte per character.
    return lines.join(QString::fromLatin1(eol)).toLatin1() + eol;
}

const QStringList kSmall = {";PIC18F452 description",
                            "CORE=16",
                            "[REGSTART]",
                            "PORTA=F80",
                            "PORTB = F81",
                            "TRISB F93",
                            "LATC",
                            "[REGEND]",
                            "[BITSTART]",
                            "; PORTA bits",
                            "RA0=0",
                            "RA1 = 1",
                            ";PORTB bits",
                            "RB0=0",
                            ";  TRISB two blanks",
                            "TRISB0=0",
                            "[BITEND]"};

// Each test gets a fresh TestEnvironment; device files go under compiler/Includes/PPI with the
// name "P" plus the device.
class DeviceRegistersTest : public ::testing::Test {
protected:
    TestEnvironment env;
    QString compiler() const { return env.root() + "/compiler"; }
    void writeDevice(const QString &fileName, const QByteArray &bytes) const
    {
        env.writeFile("compiler/Includes/PPI/" + fileName, bytes);
    }
    struct Loaded {
        int core;
        QStringList sfrs, bits;
    };
    Loaded load(const QString &device) const
    {
        // Both lists start as "stale" so a test can tell whether Load cleared them, replaced them
        // or left them alone.
        Loaded l{0, {"stale"}, {"stale"}};
        // The core number is the return value; the registers and bits come back through the two
        // lists.
        l.core = DeviceRegisters::Load(compiler(), device, l.sfrs, l.bits);
        return l;
    }
};

TEST_F(DeviceRegistersTest, ReadsCoreRegistersAndBitsByTheLineRules)
{
    writeDevice("P18F452.ppi", ppi(kSmall));
    const Loaded l = load("18F452");
    EXPECT_EQ(l.core, 16);
    // A line with "=" or a blank yields the trimmed text before it, while a bare name such as LATC
    // yields an empty entry, so there are still four entries.
    EXPECT_EQ(l.sfrs, QStringList({"PORTA", "PORTB", "TRISB", ""}));
    // "[BITEND]" adds nothing; two blanks after ";" give the bare prefix.
    EXPECT_EQ(l.bits, QStringList({"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0", "bits_TRISB0"}));
}

TEST_F(DeviceRegistersTest, FindsTheFileWhateverTheCaseOrBlanksOfTheName)
{
    writeDevice("P18F452.ppi", ppi(kSmall));
    // Blanks and tabs around the name are trimmed and case is ignored, so all four spellings reach
    // P18F452.ppi.
    for (const char *name : {"18F452", "18f452", "  18F452 ", "\t18f452"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(load(name).core, 16);
    }
    TestEnvironment other;
    // A second tree spells the folders and the "p" in lower case and the extension in upper case,
    // and the file is still found.
    other.writeFile("c/includes/ppi/p16f877.PPI", ppi({";x", "CORE=14"}));
    QStringList sfrs, bits;
    EXPECT_EQ(DeviceRegisters::Load(other.root() + "/c", "16F877", sfrs, bits), 14);
}

TEST_F(DeviceRegistersTest, CoreValueTable)
{
    // Per the rows, only the first four characters after "=" are read: "   16" reads as 1 and
    // "99999999999" as 9999. Anything that is not a number there gives 0.
    struct Row {
        const char *line;
        int core;
    } rows[] = {
        {"CORE=16", 16},
        {"core=24", 24},
        {"CORE=   16", 1},       // only the first four characters count
        {"CORE=16 ;x", 0},       // "16 ;" is no number: core 0, the page still loads
        {"CORE=abc", 0},
        {"CORE=", 0},
        {"CORE =16", 0},         // a blank before "=" is another name
        {"CORE=99999999999", 9999},  // four characters
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.line);
        QStringList lines = kSmall;
        // Only the CORE line is swapped, so the register section stays the same and the core value
        // is checked on its own.
        lines[1] = row.line;
        // Every row rewrites PX.ppi, which is loaded as device "X".
        writeDevice("PX.ppi", ppi(lines));
        const Loaded l = load("X");
        EXPECT_EQ(l.core, row.core);
        EXPECT_EQ(l.sfrs.size(), 4);  // the registers are read whatever the core says
    }
}

TEST_F(DeviceRegistersTest, SectionMarkerTable)
{
    // The rows show that markers match in any case but only as the whole line. A marker on the
    // first line is not seen, and a section without its end marker yields nothing.
    struct Row {
        const char *name;
        QStringList lines;
        int sfrs;
        int bits;
    } rows[] = {
        {"lower-case markers", {";x", "CORE=16", "[regstart]", "A=1", "[regend]", "[bitstart]", ";A b", "B0=0", "[bitend]"}, 1, 1},
        {"start marker on line 0", {"[REGSTART]", "A=1", "[REGEND]"}, 0, 0},
        {"marker with a leading blank", {";x", " [REGSTART]", "A=1", "[REGEND]"}, 0, 0},
        {"no end marker", {";x", "[REGSTART]", "A=1", "[BITSTART]", ";A b", "B0=0"}, 0, 0},
        {"end before start", {";x", "[REGEND]", "[REGSTART]", "A=1"}, 0, 0},
        {"empty file", {}, 0, 0},
        {"bit line before any register line", {";x", "[BITSTART]", "B0=0", "B1", "[BITEND]"}, 0, 2},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        writeDevice("PX.ppi", ppi(row.lines));
        const Loaded l = load("X");
        EXPECT_EQ(l.sfrs.size(), row.sfrs);
        EXPECT_EQ(l.bits.size(), row.bits);
    }
    writeDevice("PX.ppi", ppi({";x", "[BITSTART]", "B0=0", "B1", "[BITEND]"}));
    // No register yet: the bare prefix; a line without "=" names the prefix alone.
    EXPECT_EQ(load("X").bits, QStringList({"bits_B0", "bits_"}));
}

TEST_F(DeviceRegistersTest, LineEndsDoNotMatter)
{
    for (const char *eol : {"\r\n", "\n", "\r"}) {
        // The line end is traced as hex so CR and LF are readable in a failure message.
        SCOPED_TRACE(QByteArray(eol).toHex().constData());
        // The same content with CRLF, LF or a lone CR must give the same core and counts.
        writeDevice("P18F452.ppi", ppi(kSmall, eol));
        const Loaded l = load("18F452");
        EXPECT_EQ(l.core, 16);
        EXPECT_EQ(l.sfrs.size(), 4);
        EXPECT_EQ(l.bits.size(), 4);
    }
}

TEST_F(DeviceRegistersTest, AnEmptyNameLeavesTheListsAMissingFileEmptiesThem)
{
    // An empty or blank-only name leaves both lists untouched. A name whose file is missing clears
    // both lists and returns core 0.
    EXPECT_EQ(load("").sfrs, QStringList{"stale"});
    EXPECT_EQ(load("   ").bits, QStringList{"stale"});
    const Loaded missing = load("12F999");
    EXPECT_EQ(missing.core, 0);
    EXPECT_TRUE(missing.sfrs.isEmpty());
    EXPECT_TRUE(missing.bits.isEmpty());
}

TEST_F(DeviceRegistersTest, ReadsTheInstalledFixtures)
{
    struct Row {
        const char *device;
        int core;
    } rows[] = {{"16F877", 14}, {"18F452", 16}, {"24FJ64GA002", 24}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.device);
        QStringList sfrs, bits;
        EXPECT_EQ(DeviceRegisters::Load(TestEnvironment::fixtureCompiler(), row.device, sfrs, bits), row.core);
        EXPECT_FALSE(sfrs.isEmpty());
        EXPECT_FALSE(bits.isEmpty());
        // The installed files give no empty register name, unlike the bare LATC line of kSmall.
        EXPECT_FALSE(sfrs.contains(QString()));
    }
}

TEST(BitNamesFor, PlainPrefixWithoutRegardToCase)
{
    const QStringList bits = {"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0", "TMR1Hbits_X", "bits_TRISB0"};
    // Matching is by prefix with case ignored: "porta" gathers the PORTAbits_ entries. The bare
    // "bits_" entry is matched by none of these names.
    EXPECT_EQ(DeviceRegisters::BitNamesFor(bits, "porta"), QStringList({"PORTAbits_RA0", "PORTAbits_RA1"}));
    EXPECT_EQ(DeviceRegisters::BitNamesFor(bits, "PORTA"), DeviceRegisters::BitNamesFor(bits, "porta"));
    // A register that begins another register's name also gathers that one's bits.
    EXPECT_EQ(DeviceRegisters::BitNamesFor(bits, "PORT"),
              QStringList({"PORTAbits_RA0", "PORTAbits_RA1", "PORTBbits_RB0"}));
    // TMR1 gathers TMR1Hbits_X because "TMR1H" begins with "TMR1".
    EXPECT_EQ(DeviceRegisters::BitNamesFor(bits, "TMR1"), QStringList{"TMR1Hbits_X"});
    // A register with no bit entries gets an empty list.
    EXPECT_EQ(DeviceRegisters::BitNamesFor(bits, "LATC"), QStringList());
}

TEST(OscOf, WholeNumbersThatFitIn32Bits)
{
    struct Row {
        // The captures are comma-separated values from the page's Xtal declarations, first one
        // first.
        const char *captures;
        int osc;
    } rows[] = {
        {"20", 20},
        {"20,4", 20},               // the first declaration counts
        {"", 0},
        {",20", 0},                 // the first declaration names no value
        {"2147483647", 2147483647},
        {"2147483648", 0},          // beyond 32 bits
        {"99999999999", 0},
        {"99999999999999999999999", 0},
        {"007", 7},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.captures);
        // Values above 2147483647 give 0 rather than wrapping, and leading zeros are allowed, so
        // "007" gives 7.
        EXPECT_EQ(DeviceRegisters::OscOf(row.captures), row.osc);
    }
}

class KeywordFeedTest : public ::testing::Test {
protected:
    // Calls BuildCompiledExpressions before each test, so every MakeKeywordFeed call in this suite
    // comes after it.
    void SetUp() override { BuildCompiledExpressions(); }
};

TEST_F(KeywordFeedTest, GathersThePageWordsInStyleOrder)
{
    const QStringList text = {"Device = 18F452",   "Declare Xtal = 7.3728", "Dim x As Byte",  "Dim buf[4] As Byte",
                              "Dim led As PORTB.0", "Main:",                 "Sub Init",       "Proc Foo(a As Byte)",
                              "$define DEBUG",      "Symbol LIMIT = 4",      "Declare Xtal = 20"};
    // The device name, core 16 and already-loaded register and bit lists are passed in, and with a
    // device named they reach the feed unchanged.
    const KeywordFeedLists feed = MakeKeywordFeed(text, "18F452", 16, {"PORTB"}, {"PORTBbits_RB0"});
    EXPECT_EQ(feed.Device, QStringList{"18F452"});
    EXPECT_EQ(feed.Osc, 7);  // the value stops at the "."
    // Grouped by kind, not page order: both Xtal declarations come before the Dim names, then the
    // label, then the sub and proc. buf loses its bounds and Foo's parameter is not listed. LIMIT
    // goes to Constants and DEBUG to Defines.
    EXPECT_EQ(feed.Identifiers, QStringList({"Xtal", "Xtal", "x", "buf", "led", "Main", "Init", "Foo"}));
    EXPECT_EQ(feed.Defines, QStringList{"DEBUG"});
    EXPECT_EQ(feed.SFRs, QStringList{"PORTB"});
    EXPECT_EQ(feed.BitNames, QStringList{"PORTBbits_RB0"});
    EXPECT_EQ(feed.Constants, QStringList{"LIMIT"});
}

TEST_F(KeywordFeedTest, NoDeviceDescriptionNoRegistersOrBits)
{
    // An empty device with core 0 drops the supplied registers and bits, and an Xtal beyond 32
    // bits gives Osc 0.
    const KeywordFeedLists feed = MakeKeywordFeed({"Declare Xtal = 99999999999"}, "", 0, {"PORTB"}, {"PORTBbits_RB0"});
    EXPECT_TRUE(feed.Device.isEmpty());
    EXPECT_TRUE(feed.SFRs.isEmpty());
    EXPECT_TRUE(feed.BitNames.isEmpty());
    EXPECT_EQ(feed.Osc, 0);
}

TEST(IncludeDeviceCache, ReadsTheTreeAgainOnlyWhenTheNamesOrAFileChange)
{
    TestEnvironment env;
    const QString source = env.writeFile("main.bas", "Include \"a.inc\"\r\n");
    const QString a = env.writeFile("a.inc", "' none\r\n");
    const QString b = env.writeFile("b.inc", "Device = 16F877\r\n");
    int listed = 0;
    QStringList files{a, b};
    // Counts each time the include list is asked for, so the test sees when the cache reads the
    // tree again.
    const auto includes = [&] {
        ++listed;
        return files;
    };
    // The device is taken with GetItems from the lines of each include. a.inc, listed first, names
    // none at the start, so b.inc's 16F877 is the result.
    const auto deviceOf = [](const QStringList &lines) { return GetItems(lines, caDevice); };
    const QStringList names{"a.inc"};
    IncludeDeviceCache cache;
    EXPECT_EQ(cache.Device(source, names, includes, deviceOf), "16F877");
    // Same names and unchanged files: the cached device is returned and the list is not asked for
    // again.
    EXPECT_EQ(cache.Device(source, names, includes, deviceOf), "16F877");
    EXPECT_EQ(listed, 1);

    // Rewriting a.inc is a file change, so the tree is read again and a.inc, first in the list,
    // now decides.
    env.writeFile("a.inc", "Device = 18F452 ' now this one\r\n");
    EXPECT_EQ(cache.Device(source, names, includes, deviceOf), "18F452");
    EXPECT_EQ(listed, 2);

    // A removed file counts as a change (third read), and Clear forces a fourth read even though
    // nothing changed since.
    QFile::remove(a);
    EXPECT_EQ(cache.Device(source, names, includes, deviceOf), "16F877");
    cache.Clear();
    EXPECT_EQ(cache.Device(source, names, includes, deviceOf), "16F877");
    EXPECT_EQ(listed, 4);

    // The text no longer names an include: nothing, though no file changed.
    files.clear();
    // A different, empty name list forces a read, and with no files the device is empty.
    EXPECT_EQ(cache.Device(source, {}, includes, deviceOf), "");
    EXPECT_EQ(listed, 5);
}

}  // namespace
