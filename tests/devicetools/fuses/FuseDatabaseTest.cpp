/*
 * Tests FuseDatabase on the fixture installation. 8-bit devices come from the device list, with
 * register addresses, masks and values. 16-bit devices come from PPI description files, with
 * settings named per register and defaults from either the compiler section or the values. A list
 * is read with SetDeviceInfo, LoadPPILines, openFixtureInstallation or the start-up lookups, and
 * devices are then loaded by name with LoadNewDevice. Results are compared as text from dumpDevice
 * and checked with brokenInvariants. Helper functions build edited copies of the fixture list or
 * installation for edge cases such as bad fields, damaged counts, line ends and missing files.
 */
#include "DeviceTestSupport.h"
#include "fuses/FuseDatabase.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace {

// regStart is the RegStartVal the load must set. The dump is dumpDevice's text: a "reg address
// default value" line per register, then "NAME/mask: SETTING=value" per fuse, with a '*' on the
// default setting.
struct DeviceCase {
    const char *name;
    quint16 regStart;
    const char *dump;
};

// In these dumps the star sits on the setting whose value equals the register default ANDed with
// the mask. For example, for 16Z101, 3FFB & 0003 = 0003 gives RC. Where no value matches, as with
// 16Z102 FOSC (3FFF & 0007 = 7), the last setting is starred.
const DeviceCase k8bitDevices[] = {
    {"16Z101", 0x3FFF,
     "reg 2007 default 3FFB\n"
     "  OSC/0003: LP=0000 XT=0001 HS=0002 RC=0003*\n"
     "  WDT/0004: ON=0004 OFF=0000*\n"
     "  PWRTE/0008: OFF=0008* ON=0000"},
    {"16Z102", 0x3FFF,
     "reg 8007 default 3FFF\n"
     "  FOSC/0007: LP=0000 XT=0001 HS=0002 INTRC=0004*\n"
     "  WDTE/0018: OFF=0000 ON=0018*\n"
     "reg 8008 default 3FFF\n"
     "  PLLEN/0100: OFF=0000 ON=0100*"},
    {"16F877", 0x3FFF,
     "reg 2007 default 3FFF\n"
     "  OSC/0003: LP=0000 XT=0001 HS=0002 RC=0003*\n"
     "  WDT/0004: OFF=0000 ON=0004*\n"
     "  PWRTE/0008: ON=0000 OFF=0008*\n"
     "  CP/3030: ALL=0000 UPPER_256=1010 HALF=2020 OFF=3030*\n"
     "  BOREN/0040: OFF=0000 ON=0040*\n"
     "  LVP/0080: OFF=0000 ON=0080*\n"
     "  CPD/0100: ON=0000 OFF=0100*\n"
     "  WRT/0200: OFF=0000 ON=0200*\n"
     "  DEBUG/0800: ON=0000 OFF=0800*"},
    {"16F87", 0x3FFF,
     "reg 2007 default 3FFF\n"
     "  FOSC/0013: LP=0000 XT=0001 HS=0002 EXTCLK=0003 INTOSCIO=0010 INTOSCCLK=0011 EXTRCIO=0012 EXTRCCLK=0013*\n"
     "  WDTE/0004: OFF=0000 ON=0004*\n"
     "  PWRTE/0008: ON=0000 OFF=0008*\n"
     "  MCLRE/0020: OFF=0000 ON=0020*\n"
     "  BOREN/0040: OFF=0000 ON=0040*\n"
     "  LVP/0080: OFF=0000 ON=0080*\n"
     "  CPD/0100: ON=0000 OFF=0100*\n"
     "  WRT/0600: ALL=0000 HALF=0200 256=0400 OFF=0600*\n"
     "  CCPMX/1000: RB3=0000 RB0=1000*\n"
     "  CP/2000: ON=0000 OFF=2000*\n"
     "reg 2008 default 3FFF\n"
     "  FCMEN/0001: OFF=0000 ON=0001*\n"
     "  IESO/0002: OFF=0000 ON=0002*"},
    {"18F452", 0x0FFF,
     "reg 300001 default 27\n"
     "  OSC/0007: LP=0000 XT=0001 HS=0002 RC=0003 EC=0004 ECIO=0005 HSPLL=0006 RCIO=0007*\n"
     "  OSCS/0020: ON=0000 OFF=0020*\n"
     "reg 300002 default 0F\n"
     "  PWRT/0001: ON=0000 OFF=0001*\n"
     "  BOR/0002: OFF=0000 ON=0002*\n"
     "  BORV/000C: 45=0000 42=0004 27=0008 20=000C*\n"
     "reg 300003 default 0F\n"
     "  WDT/0001: OFF=0000 ON=0001*\n"
     "  WDTPS/000E: 1=0000 2=0002 4=0004 8=0006 16=0008 32=000A 64=000C 128=000E*\n"
     "reg 300004 default 00\n"
     "reg 300005 default 01\n"
     "  CCP2MUX/0001: OFF=0000 ON=0001*\n"
     "reg 300006 default 85\n"
     "  STVR/0001: OFF=0000 ON=0001*\n"
     "  LVP/0004: OFF=0000 ON=0004*\n"
     "  DEBUG/0080: ON=0000 OFF=0080*"},
    // The last device: its last setting is the file's last line.
    {"18Z202", 0x0FFF,
     "reg 300001 default 07\n"
     "  OSC/000F: LP=0000 XT=0001 HS=0002 INTIO67=0008*\n"
     "  FCMEN/0040: OFF=0000* ON=0040\n"
     "reg 300006 default 85\n"
     "  STVREN/0001: OFF=0000 ON=0001*\n"
     "  LVP/0004: OFF=0000 ON=0004*\n"
     "  XINST/0040: OFF=0000* ON=0040"},
};

// 16-bit dumps have no addresses, masks or values, only registers by name and their fuses'
// settings. compilerDefaults is copied into UseCompDefs before the load.
struct PPICase {
    const char *name;
    bool compilerDefaults;
    const char *dump;
};

// Each device appears twice, and only the stars differ between the modes. For example, 24Z303
// FNOSC defaults to FRCPLL with compiler defaults and to PRI without. Settings are listed in text
// order, as WDTPS shows with PS1, PS1024, PS128.
const PPICase k16bitDevices[] = {
    {"24Z303", true,
     "reg FOSCSEL\n  FNOSC: FRC FRCPLL* PRI\n  IESO: OFF ON*\n"
     "reg FOSC\n  OSCIOFNC: OFF* ON\n  POSCMD: HS NONE* XT\n"
     "reg FWDT\n  FWDTEN: OFF ON*\n  WDTPS: PS1 PS32768*"},
    {"24Z303", false,
     "reg FOSCSEL\n  FNOSC: FRC FRCPLL PRI*\n  IESO: OFF ON*\n"
     "reg FOSC\n  OSCIOFNC: OFF* ON\n  POSCMD: HS NONE* XT\n"
     "reg FWDT\n  FWDTEN: OFF ON*\n  WDTPS: PS1 PS32768*"},
    {"24FJ64GA002", true,
     "reg CONFIG2\n"
     "  FCKSM: CSDCMD* CSECMD CSECME\n"
     "  FNOSC: FRC FRCDIV FRCPLL* LPRC PRI PRIPLL SOSC\n"
     "  I2C1SEL: PRI* SEC\n"
     "  IESO: OFF* ON\n"
     "  IOL1WAY: OFF* ON\n"
     "  OSCIOFNC: OFF* ON\n"
     "  POSCMOD: EC HS NONE* XT\n"
     "reg CONFIG1\n"
     "  FWDTEN: OFF* ON\n"
     "  FWPSA: PR128* PR32\n"
     "  GCP: OFF* ON\n"
     "  GWRP: OFF* ON\n"
     "  ICS: PGx1* PGx2 PGx3\n"
     "  JTAGEN: OFF* ON\n"
     "  WDTPS: PS1 PS1024 PS128 PS16 PS16384 PS2 PS2048 PS256 PS32 PS32768* PS4 PS4096 PS512 PS64 PS8 PS8192\n"
     "  WINDIS: OFF* ON"},
    {"24FJ64GA002", false,
     "reg CONFIG2\n"
     "  FCKSM: CSDCMD* CSECMD CSECME\n"
     "  FNOSC: FRC FRCDIV* FRCPLL LPRC PRI PRIPLL SOSC\n"
     "  I2C1SEL: PRI* SEC\n"
     "  IESO: OFF ON*\n"
     "  IOL1WAY: OFF ON*\n"
     "  OSCIOFNC: OFF* ON\n"
     "  POSCMOD: EC HS NONE* XT\n"
     "reg CONFIG1\n"
     "  FWDTEN: OFF ON*\n"
     "  FWPSA: PR128* PR32\n"
     "  GCP: OFF* ON\n"
     "  GWRP: OFF* ON\n"
     "  ICS: PGx1* PGx2 PGx3\n"
     "  JTAGEN: OFF ON*\n"
     "  WDTPS: PS1 PS1024 PS128 PS16 PS16384 PS2 PS2048 PS256 PS32 PS32768* PS4 PS4096 PS512 PS64 PS8 PS8192\n"
     "  WINDIS: OFF* ON"},
};

// The fixture 8-bit list with one line changed, for edge cases.
QStringList devInfoWith(const QString &from, const QString &to)
{
    // Replaces only lines equal to from as a whole, with case counting. A from that matches
    // nothing returns the fixture unchanged, so a mistyped edge case silently tests the normal
    // list.
    QStringList lines = fixtureLines("Includes/8bit_device.info");
    for (QString &line : lines)
        if (line == from)
            line = to;
    return lines;
}

// A copy of the fixture installation whose files a test may change.
QString copyInstallation(const TestEnvironment &env)
{
    const QString root = env.root() + "/compiler";
    const QString source = TestEnvironment::fixtureCompiler();
    // Only these three files are copied, so a test on the copy can load only the 8-bit devices and
    // these two PPI devices.
    for (const QString &rel : {QString("Includes/8bit_device.info"), QString("Includes/PPI/P24Z303.ppi"),
                               QString("Includes/PPI/P24FJ64GA002.ppi")}) {
        QFile f(source + "/" + rel);
        f.open(QIODevice::ReadOnly);
        env.writeFile(root + "/" + rel, f.readAll());
    }
    return root;
}

}  // namespace

TEST(FuseDatabase, Loads8bitDevicesRegisterByRegister)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    for (const DeviceCase &c : k8bitDevices) {
        SCOPED_TRACE(c.name);
        // A value no device gives, set before each load, shows that the load writes RegStartVal
        // and does not keep an earlier one.
        db.RegStartVal = 0x1234;
        EXPECT_TRUE(db.LoadNewDevice(c.name));
        EXPECT_EQ(db.Device, QString(c.name));
        EXPECT_EQ(db.RegStartVal, c.regStart);
        EXPECT_EQ(dumpDevice(db), QString(c.dump));
        EXPECT_EQ(brokenInvariants(db), QStringList());
        // Every fuse must point at a register loaded with it.
        for (const Fuse &fuse : db.AFuses)
            EXPECT_TRUE(std::any_of(db.AConfigs.begin(), db.AConfigs.end(),
                                    [&](const ConfigRegister &r) { return r.Address == fuse.RegAddr; }));
    }
}

TEST(FuseDatabase, ReadsNamesAndDescriptionsOf8bitRecords)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    ASSERT_TRUE(db.LoadNewDevice("16F877"));
    Fuse cp;
    ASSERT_TRUE(db.GetFuse("CP", cp));
    EXPECT_EQ(cp.FuseDesc, "Flash program memory code protection");
    EXPECT_EQ(cp.RegAddr, 0x2007);
    QStringList descriptions;
    ASSERT_TRUE(db.GetDescriptions("CP", descriptions));
    EXPECT_EQ(descriptions.value(1), "1F00h to 1FFFh code protected");
    QStringList values, defaultDescriptions;
    ASSERT_TRUE(db.GetAllDefaults(values, defaultDescriptions));
    // There is one value per fuse, in fuse order, and each is the starred setting of the 16F877
    // dump: OSC gives RC, WDT gives ON, and so on to DEBUG, which gives OFF.
    EXPECT_EQ(values, QStringList({"RC", "ON", "OFF", "OFF", "ON", "ON", "OFF", "ON", "OFF"}));
    EXPECT_EQ(defaultDescriptions.first(), "RC oscillator");
}

TEST(FuseDatabase, LineEndsOfTheDeviceListDoNotMatter)
{
    TestEnvironment env;
    const QString root = copyInstallation(env);
    QFile crlf(root + "/Includes/8bit_device.info");
    ASSERT_TRUE(crlf.open(QIODevice::ReadOnly));
    QByteArray bytes = crlf.readAll();
    crlf.close();
    // Without CRLF in the fixture, the replacement below would change nothing and the comparison
    // would prove nothing.
    ASSERT_TRUE(bytes.contains("\r\n"));
    env.writeFile(root + "/Includes/8bit_device.info", bytes.replace("\r\n", "\n"));

    FuseDatabase lf, original;
    openFixtureInstallation(lf, root);
    openFixtureInstallation(original);
    EXPECT_EQ(lf.DevInfo, original.DevInfo);
    for (const DeviceCase &c : k8bitDevices) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(lf.LoadNewDevice(c.name));
        EXPECT_EQ(dumpDevice(lf), QString(c.dump));
        EXPECT_EQ(lf.RegStartVal, c.regStart);
    }
}

TEST(FuseDatabase, DropsTheIndexAtTheHeadOfTheDeviceList)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    EXPECT_EQ(db.DevInfo.first(), "8BIT DEVICE INFO FILE VERSION 1");
    EXPECT_TRUE(db.DevInfo.at(1).startsWith("<PA><DEVICE-RECORD-001><PIC16Z101>"));
    // The index at the head of the fixture is six lines long.
    EXPECT_EQ(db.DevInfo.size(), fixtureLines("Includes/8bit_device.info").size() - 6);

    // Without an index (the first run of device lines is line 1 alone) nothing is dropped.
    db.SetDeviceInfo({"header", "<PA><x>", "<CR><x>", "<PA><y>"});
    EXPECT_EQ(db.DevInfo.size(), 4);
}

TEST(FuseDatabase, DeviceListLinesEndAtAnyLineEnd)
{
    // Every kind of line end, and a final one that adds no line.
    const DeviceList list(QStringLiteral("head\r\n<PA><a>\n<CR><b>\r<SE><c>\r\n"));
    EXPECT_EQ(list, DeviceList(QStringList{"head", "<PA><a>", "<CR><b>", "<SE><c>"}));
    ASSERT_EQ(list.size(), 4);
    EXPECT_EQ(list.at(2), "<CR><b>");
    // text() rejoins with CRLF and adds no final line end, so LF or CR input comes back as CRLF.
    EXPECT_EQ(list.text(), "head\r\n<PA><a>\r\n<CR><b>\r\n<SE><c>");
    EXPECT_EQ(DeviceList(QStringLiteral("only\n")).size(), 1);
    // An empty string gives no lines, not one empty line.
    EXPECT_TRUE(DeviceList(QString()).isEmpty());
}

TEST(FuseDatabase, FindsOnlyTheDeviceWhoseWholeNameMatches)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    // "16F87" is the start of "16F877", whose record comes first.
    ASSERT_TRUE(db.LoadNewDevice("16F87"));
    // 16F87 has two registers (2007 and 2008), while 16F877 has one.
    EXPECT_EQ(db.AConfigs.size(), 2);
    EXPECT_EQ(db.AFuses.first().FuseName, "FOSC");
    ASSERT_TRUE(db.LoadNewDevice("16F877"));
    EXPECT_EQ(db.AConfigs.size(), 1);
    EXPECT_EQ(db.AFuses.first().FuseName, "OSC");
    // "16Z10" is no device, only the start of two.
    EXPECT_FALSE(db.LoadNewDevice("16Z10"));
    EXPECT_TRUE(db.AFuses.isEmpty() && db.ASettings.isEmpty() && db.AConfigs.isEmpty());
    // A name written in lower case in the source finds its device.
    ASSERT_TRUE(db.LoadNewDevice("16f87"));
    EXPECT_EQ(db.Device, "16F87");
    EXPECT_EQ(db.AFuses.size(), 12);
    // An empty name matches no device.
    EXPECT_FALSE(db.LoadNewDevice(""));
}

TEST(FuseDatabase, DeviceLineMustStartWithin24CharactersOfTheName)
{
    FuseDatabase db;
    const QString line = "<PA><DEVICE-RECORD-002><PIC16Z102><0><0><0><0><0><7F><Made-up 14-bit test device 2>";
    // The extra digit moves "<PIC16Z102>" one character further along the line, past where the
    // name may start. As a result 16Z102 is not found, while 16Z101's unchanged line still loads.
    db.SetDeviceInfo(devInfoWith(line, QString(line).replace("RECORD-002", "RECORD-0002")));
    EXPECT_FALSE(db.LoadNewDevice("16Z102"));
    EXPECT_TRUE(db.AConfigs.isEmpty());
    EXPECT_TRUE(db.LoadNewDevice("16Z101"));
}

TEST(FuseDatabase, RegisterStartCodeGivesTheRegisterStartValue)
{
    const QString line = "<PA><DEVICE-RECORD-001><PIC16Z101><0><0><0><0><0><5F><Made-up 14-bit test device>";
    struct Case { const char *code; quint16 expected; };
    // 1F gives 0x0FFF, and 5F and 7F give 0x3FFF. Any other code gives 0, including one that is
    // not hexadecimal and an empty one.
    const Case cases[] = {{"1F", 0x0FFF}, {"5F", 0x3FFF}, {"7F", 0x3FFF}, {"3F", 0}, {"ZZ", 0}, {"", 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        FuseDatabase db;
        db.SetDeviceInfo(devInfoWith(line, QString(line).replace("<5F>", QString("<%1>").arg(c.code))));
        ASSERT_TRUE(db.LoadNewDevice("18Z202"));  // start value 0x0FFF before
        EXPECT_TRUE(db.LoadNewDevice("16Z101"));
        EXPECT_EQ(db.RegStartVal, c.expected);
    }
}

TEST(FuseDatabase, BadFieldEndsTheDeviceKeepingOnlyWhatWasRead)
{
    FuseDatabase db;
    // "00G1" is not hexadecimal, so reading stops at the XT setting.
    db.SetDeviceInfo(devInfoWith("<SE><XT><XT oscillator><0001>", "<SE><XT><XT oscillator><00G1>"));
    ASSERT_TRUE(db.LoadNewDevice("16Z101"));
    // The device still loads, keeping OSC with only its first setting, LP, which is starred as the
    // only one. WDT, PWRTE and the rest of OSC are dropped.
    EXPECT_EQ(dumpDevice(db), "reg 2007 default 3FFB\n  OSC/0003: LP=0000*");
    EXPECT_EQ(brokenInvariants(db), QStringList());
    QStringList list;
    EXPECT_TRUE(db.GetSettingsByIndex(0, list));
    // Queries see only the records that were read.
    EXPECT_EQ(list, QStringList{"LP"});

    // A bad first setting leaves the fuse out; a bad register line leaves the device empty.
    db.SetDeviceInfo(devInfoWith("<SE><LP><LP oscillator><0000>", "<SE><LP><LP oscillator><>"));
    EXPECT_FALSE(db.LoadNewDevice("16Z101"));
    EXPECT_EQ(brokenInvariants(db), QStringList());
    db.SetDeviceInfo(devInfoWith("<CR><2007><CONFIG><3FFB><3><Configuration word at 2007>",
                                 "<CR><2007><CONFIG><3FFB><x3><Configuration word at 2007>"));
    // A bad fuse count in the register line leaves no registers at all.
    EXPECT_FALSE(db.LoadNewDevice("16Z101"));
    EXPECT_TRUE(db.AConfigs.isEmpty());
}

TEST(FuseDatabase, RegisterWithoutFusesAtTheEndOfADevice)
{
    QStringList lines = devInfoWith("<CR><8008><CONFIG2><3FFF><1><Configuration word 2>",
                                    "<CR><8008><CONFIG2><3FFF><0><Configuration word 2>");
    // The PLLEN fuse line and its two settings are three lines.
    const int pllen = int(lines.indexOf("<FU><PLLEN><4x PLL><0100><2>"));
    ASSERT_GT(pllen, 0);
    // Removing those three lines, together with the count of 0 set above, leaves 16Z102's last
    // register without fuses.
    lines.erase(lines.begin() + pllen, lines.begin() + pllen + 3);
    FuseDatabase db;
    db.SetDeviceInfo(lines);
    ASSERT_TRUE(db.LoadNewDevice("16Z102"));
    EXPECT_EQ(dumpDevice(db), "reg 8007 default 3FFF\n"
                              "  FOSC/0007: LP=0000 XT=0001 HS=0002 INTRC=0004*\n"
                              "  WDTE/0018: OFF=0000 ON=0018*\n"
                              "reg 8008 default 3FFF");
    // Loading the next device in the list shows that an empty last register does not spoil the
    // lookup of later records.
    EXPECT_TRUE(db.LoadNewDevice("16F877"));
}

// Damaged counts in the 8-bit list: a fuse never takes settings, nor a register fuses, from the
// records of the devices that follow.
TEST(FuseDatabase, ACountNeverReachesPastItsOwnDevice)
{
    const QString dump16Z101 = "reg 2007 default 3FFB\n"
                               "  OSC/0003: LP=0000 XT=0001 HS=0002 RC=0003*\n"
                               "  WDT/0004: ON=0004 OFF=0000*\n"
                               "  PWRTE/0008: OFF=0008* ON=0000";
    // FFFFFFFF is the largest 32-bit count, so a load that followed it would read into every later
    // device.
    const struct {
        const char *what;
        QString from, to;
    } cases[] = {
        {"settings of the last fuse", "<FU><PWRTE><Power-up timer><0008><2>", "<FU><PWRTE><Power-up timer><0008><FFFFFFFF>"},
        {"fuses of the last register", "<CR><2007><CONFIG><3FFB><3><Configuration word at 2007>",
         "<CR><2007><CONFIG><3FFB><FFFFFFFF><Configuration word at 2007>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        FuseDatabase db;
        db.SetDeviceInfo(devInfoWith(c.from, c.to));
        ASSERT_TRUE(db.LoadNewDevice("16Z101"));
        // The register still counts the fuses it claims; what was read is its own.
        EXPECT_EQ(db.FuseCount(), 3);
        // 16Z101 has 4 + 2 + 2 = 8 settings, so nothing was taken from 16Z102.
        EXPECT_EQ(db.SettingsCount(), 8);
        ASSERT_TRUE(db.LoadNewDevice("16Z102"));
        // 16Z102 also has 8 settings (4 + 2 + 2) and must load them all from its own record after
        // the damaged one.
        EXPECT_EQ(db.SettingsCount(), 8);
    }
    FuseDatabase db;
    db.SetDeviceInfo(devInfoWith(cases[0].from, cases[0].to));
    ASSERT_TRUE(db.LoadNewDevice("16Z101"));
    EXPECT_EQ(dumpDevice(db), dump16Z101);
}

// Reading the list at once or with the first device load, a start-up says the same.
TEST(FuseDatabase, StartUpMessagesForAMissingInstallation)
{
    // Both start-up entry points run the same steps through a member pointer, so their messages
    // must match.
    for (const auto find : {&FuseDatabase::GetDeviceList, &FuseDatabase::FindDeviceList}) {
        TestEnvironment env;
        ScriptedPrompter prompter;
        FuseDatabase db;
        db.setCompilerPath(env.root() + "/nothing");
        (db.*find)("All MPUs");
        // The message names the Includes/PPI path under the given root, with a trailing '/'.
        EXPECT_EQ(prompter.messages(), QStringList{"No PPI files found in " + env.root() + "/nothing/Includes/PPI/"});

        const QString root = env.root() + "/compiler";
        QDir().mkpath(root + "/includes/ppi");
        db.setCompilerPath(root);
        (db.*find)("All MPUs");
        EXPECT_EQ(prompter.messages().last(), "8Bit_device.info not found in " + root + "/Includes/");
        EXPECT_FALSE(db.LoadNewDevice("16Z101"));

        // A list that is there but cannot be read says so in the same way.
        QDir().mkpath(root + "/includes/8bit_device.info");
        (db.*find)("All MPUs");
        // A '\r' follows the first sentence, so further text may come after it.
        EXPECT_TRUE(prompter.messages().last().startsWith("8Bit_device.info cannot be read in " + root + "/Includes/\r"))
            << prompter.messages().last().toStdString();
        // The unreadable list leaves DevInfo empty.
        EXPECT_TRUE(db.DevInfo.isEmpty());
        const int shown = int(prompter.messages().size());
        EXPECT_FALSE(db.LoadNewDevice("16Z101"));
        EXPECT_EQ(prompter.messages().size(), shown);  // said once, at start-up

        // An unknown category loads nothing and says nothing.
        (db.*find)("PIC32");
        EXPECT_EQ(prompter.messages().size(), shown);
    }
}

// A list found at start-up is read with the first 8-bit device load.
TEST(FuseDatabase, AListFoundIsReadWithTheFirstDeviceLoad)
{
    FuseDatabase read, found;
    for (FuseDatabase *db : {&read, &found})
        db->setCompilerPath(TestEnvironment::fixtureCompiler());
    // GetDeviceList reads the list at once, while FindDeviceList only finds it. After the first
    // load, both databases must hold the same list and device.
    read.GetDeviceList("All MPUs");
    found.FindDeviceList("All MPUs");
    ASSERT_TRUE(read.LoadNewDevice("16Z101"));
    ASSERT_TRUE(found.LoadNewDevice("16Z101"));
    EXPECT_EQ(dumpDevice(found), dumpDevice(read));
    EXPECT_EQ(found.DevInfo, read.DevInfo);
}

TEST(FuseDatabase, Loads16bitDevicesFromTheirDescriptionFile)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    for (const PPICase &c : k16bitDevices) {
        SCOPED_TRACE(std::string(c.name) + (c.compilerDefaults ? " compiler" : " maker"));
        db.UseCompDefs = c.compilerDefaults;
        EXPECT_TRUE(db.LoadNewDevice(c.name));
        EXPECT_EQ(dumpDevice(db), QString(c.dump));
        EXPECT_EQ(brokenInvariants(db), QStringList());
        for (const Fuse &fuse : db.AFuses) {
            // 16-bit fuses take their name as their description and have no mask.
            EXPECT_EQ(fuse.FuseDesc, fuse.FuseName);
            EXPECT_EQ(fuse.FuseMask, 0);
        }
    }
    FuseValue frc;
    ASSERT_TRUE(db.LoadNewDevice("24Z303"));
    db.GetSettingByIndex(0, frc);
    // The description keeps its leading blank.
    EXPECT_EQ(frc.Descr, " Fast RC oscillator");
    EXPECT_FALSE(db.LoadNewDevice("24Z999"));
    // A failed load clears the fuses of the device loaded before it.
    EXPECT_TRUE(db.AFuses.isEmpty());
}

TEST(FuseDatabase, DescriptionFileEdgeCases)
{
    const QStringList head{"[FuseStart]", "REGA", "[FuseEnd]", "[CONFIGSTART]", "; REGA"};
    struct Case {
        const char *what;
        QStringList settings;
        QStringList tail;
        bool compilerDefaults;
        const char *dump;
    };
    // With maker defaults, the setting with the largest number is the default, and the first one
    // wins on ties: X and Z are both 0x00FF, so X is chosen. Without [DefConfigEnd], the compiler
    // section is not used, and the first setting in text order is the default.
    const Case cases[] = {
        {"largest number wins, first on ties", {"A_X = 0x00FF ; x", "A_Y = 0x007F ; y", "A_Z = 0x00FF ; z"}, {}, false,
         "reg REGA\n  A: X* Y Z"},
        {"all zero gives the first", {"A_X = 0x0000 ; x", "A_Y = 0x0000 ; y"}, {}, false, "reg REGA\n  A: X* Y"},
        // ... and in the collated order ("_" before letters) it comes first.
        {"a fuse whose name starts with another's keeps its own default",
         {"ABCD_OFF = 0x0000 ; x", "ABCD_ON = 0x0002 ; y", "ABC_OFF = 0x0000 ; x", "ABC_ON = 0x0001 ; y"}, {}, false,
         "reg REGA\n  ABC: OFF ON*\n  ABCD: OFF ON*"},
        {"compiler defaults over two lines",
         {"A_X = 0x0 ; x", "A_Y = 0x1 ; y", "B_X = 0x0 ; x", "B_Y = 0x1 ; y"},
         {"[DefConfigStart]", "__REGA.B0 A_Y", "ignored line", "__REGA.B1 B_Y", "[DefConfigEnd]"}, true,
         "reg REGA\n  A: X Y*\n  B: X Y*"},
        {"no compiler default section: first settings",
         {"A_Y = 0x1 ; y", "A_X = 0x0 ; x"}, {"[DefConfigStart]", "__REGA.B0 A_Y"}, true, "reg REGA\n  A: X* Y"},
        {"interleaved fuses are sorted together",
         {"B_ON = 0x1 ; y", "A_ON = 0x1 ; y", "b_OFF = 0x0 ; x", "A_OFF = 0x0 ; x"}, {}, false,
         "reg REGA\n  A: OFF ON*\n  b: OFF ON*"},
        {"empty lines carry nothing", {"A_X = 0x1 ; x", "", "A_Y = 0x0 ; y"}, {}, false, "reg REGA\n  A: X* Y"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        FuseDatabase db;
        db.UseCompDefs = c.compilerDefaults;
        // CORE=24 comes first, then the fuse and config sections, the settings, [CONFIGEND] and
        // any tail.
        const QStringList lines = QStringList{"CORE=24"} + head + c.settings + QStringList{"[CONFIGEND]"} + c.tail;
        EXPECT_TRUE(db.LoadPPILines(lines, "P24T.ppi"));
        EXPECT_EQ(dumpDevice(db), QString(c.dump));
        EXPECT_EQ(brokenInvariants(db), QStringList());
    }

    // Missing markers give a device without fuses.
    for (const char *marker : {"[FuseStart]", "[CONFIGSTART]", "[CONFIGEND]"}) {
        FuseDatabase db;
        QStringList lines = head + QStringList{"A_X = 0x1 ; x", "[CONFIGEND]"};
        // Removing one marker must make the load fail with no fuses.
        lines.removeAll(marker);
        EXPECT_FALSE(db.LoadPPILines(lines, "P24T.ppi")) << marker;
        EXPECT_TRUE(db.AFuses.isEmpty());
    }
}

TEST(FuseDatabase, BadNumberInTheMakersScanLeavesTheDeviceWithoutFuses)
{
    ScriptedPrompter prompter;
    FuseDatabase db;
    db.UseCompDefs = false;
    const QStringList lines{"[FuseStart]", "REGA", "[FuseEnd]", "[CONFIGSTART]", "; REGA",
                            "A_X = 0x0001 ; x", "A_Y = 0xZZ ; y", "B_X = 0x0 ; x", "[CONFIGEND]"};
    // Unlike the 8-bit list, a bad number here drops everything read so far and loads nothing.
    EXPECT_FALSE(db.LoadPPILines(lines, "/c/Includes/PPI/P24T.ppi"));
    EXPECT_TRUE(db.AFuses.isEmpty() && db.ASettings.isEmpty() && db.AConfigs.isEmpty());
    ASSERT_EQ(prompter.messages().size(), 1);
    // The message quotes the bad text, names the file as passed in, and contains a '\r'.
    EXPECT_TRUE(prompter.messages().first().contains("'ZZ'"));
    EXPECT_TRUE(prompter.messages().first().contains("/c/Includes/PPI/P24T.ppi"));
    EXPECT_TRUE(prompter.messages().first().contains('\r'));
}

TEST(FuseDatabase, Queries)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    ASSERT_TRUE(db.LoadNewDevice("24Z303"));

    QStringList fuses;
    ASSERT_TRUE(db.GetAllFuses(fuses));
    EXPECT_EQ(fuses, QStringList({"FNOSC", "IESO", "OSCIOFNC", "POSCMD", "FWDTEN", "WDTPS"}));
    QStringList list;
    QList<int> keys;
    ASSERT_TRUE(db.GetSettingsByIndex(3, list, &keys));
    EXPECT_EQ(list, QStringList({"HS", "NONE", "XT"}));
    // Keys are indexes into all settings of the device: FNOSC has 0 to 2, IESO 3 and 4, OSCIOFNC 5
    // and 6, so POSCMD has 7 to 9.
    EXPECT_EQ(keys, QList<int>({7, 8, 9}));

    // Fuse names are found without regard to case.
    Fuse fuse;
    EXPECT_TRUE(db.GetFuse("fnosc", fuse));
    EXPECT_EQ(fuse.FuseName, "FNOSC");
    EXPECT_FALSE(db.GetFuse("FNOS", fuse));

    // Out-of-range indexes leave lists and records as they were.
    list = QStringList{"x"};
    EXPECT_FALSE(db.GetSettingsByIndex(99, list));
    EXPECT_FALSE(db.GetDescriptionsByIndex(-1, list));
    EXPECT_FALSE(db.GetSettings("NOPE", list));
    EXPECT_EQ(list, QStringList{"x"});
    Fuse untouched;
    untouched.FuseName = "keep";
    // There are six fuses, 0 to 5, so 6 is just past the end.
    db.GetFuseByIndex(6, untouched);
    EXPECT_EQ(untouched.FuseName, "keep");
    FuseValue setting;
    setting.Value = "keep";
    db.GetSetting(0, "NOPE", setting);
    db.GetSettingByIndex(99, setting);
    EXPECT_EQ(setting.Value, "keep");
    db.GetSetting(0, "PRI", setting);
    EXPECT_EQ(setting.Descr, " Primary oscillator");
    // FNOSC's default, FRCPLL, is at offset 1 in FRC, FRCPLL, PRI, matching the compiler-default
    // dump of 24Z303.
    EXPECT_EQ(db.DefaultOffset(0), 1);
}

TEST(FuseDatabase, HintShowsDefaultsAndTheSettingFoundInThePage)
{
    FuseDatabase db;
    openFixtureInstallation(db);
    ASSERT_TRUE(db.LoadNewDevice("16Z101"));
    // Settings are numbered over the whole device: OSC has 0 to 3, then WDT ON is 4 and WDT OFF is
    // 5.
    db.ASettings[5].IsSet = true;  // WDT OFF
    db.HintPrevVal = true;
    const QString hint = db.GetHintByIndex(1);
    EXPECT_TRUE(hint.contains("#77AAff"));
    EXPECT_TRUE(hint.contains("<b>Watchdog timer</b>"));
    // With HintPrevVal on, the setting marked IsSet is shown on a grey background.
    EXPECT_TRUE(hint.contains("<p style = \"background-color:#DDDDDD\"><b>OFF&nbsp;&nbsp;"));
    EXPECT_TRUE(hint.contains("<p>ON&nbsp;&nbsp;<font color = \"blue\"><i>Watchdog enabled</i></font></p>"));
    db.HintPrevVal = false;
    EXPECT_FALSE(db.GetHintByIndex(1).contains("#DDDDDD"));
    // 16Z101 has three fuses, so index 7 gives an empty hint.
    EXPECT_TRUE(db.GetHintByIndex(7).isEmpty());
}

TEST(FuseDatabase, SixteenBitNamesBeginWith24Or33)
{
    EXPECT_TRUE(FuseDatabase::Is16bitDevice("24FJ64GA002"));
    // A leading blank does not stop a name from being recognised as 16-bit.
    EXPECT_TRUE(FuseDatabase::Is16bitDevice(" 33FJ128GP802"));
    EXPECT_FALSE(FuseDatabase::Is16bitDevice("18F452"));
    // "2" is too short to begin with 24 or 33.
    EXPECT_FALSE(FuseDatabase::Is16bitDevice("2"));
}
