/*
 * Tests ConfigCodeGen, which writes the configuration block for the loaded device in compiler form
 * or one of two assembler forms, and reads such a block back into the IsSet marks of the fuse
 * database. Fixture opens the fixture installation and pairs its database with a generator on the
 * built-in template. Output is compared byte for byte with golden files. Round trips go from
 * chosen settings to code, through DecomposeCode on a page holding other program text, and back to
 * the same marks and the same code. applied reproduces how the configurator puts code onto a page,
 * so the tests can check what Apply keeps.
 */
#include "DeviceTestSupport.h"
#include "fuses/ConfigCodeGen.h"
#include "fuses/FuseConfigBlock.h"
#include "fuses/FuseDatabase.h"
#include "ScriptedPrompter.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <random>

namespace {

QString golden(const QString &name)
{
    // A missing file gives a "missing" text instead of an empty string, so the failing comparison
    // names the golden file.
    QFile f(TestEnvironment::fixtures() + "/configcode/" + name);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString("missing " + name);
}

// The trailing newline matches golden files that end in one.
QString asText(const QStringList &lines) { return lines.join('\n') + '\n'; }

struct Fixture {
    FuseDatabase db;
    // gen is declared after db, so db is already built when gen takes it. The constructor body
    // opens the installation once both exist.
    ConfigCodeGen gen{db, ConfigCodeGen::BuiltInFixedCode()};
    Fixture() { openFixtureInstallation(db); }
};

// Which settings of each fuse carry IsSet, as offsets from the fuse's first setting.
QVector<QList<int>> marks(const FuseDatabase &db)
{
    // There is one list per fuse, so a fuse with no mark shows as an empty list and one with
    // several marks shows them all.
    QVector<QList<int>> out;
    for (const Fuse &fuse : db.AFuses) {
        QList<int> set;
        for (int k = 0; k < fuse.SettingsCount; ++k)
            if (db.ASettings[fuse.SettingsKey + k].IsSet)
                set << k;
        out << set;
    }
    return out;
}

// After a read-back exactly the chosen setting of each fuse is marked. For example, chosen {2,1,1}
// gives {{2},{1},{1}}.
QVector<QList<int>> expectedMarks(const QVector<int> &chosen)
{
    QVector<QList<int>> out;
    for (int c : chosen)
        out << QList<int>{c};
    return out;
}

enum class Form { Compiler, AsmFormat1, AsmFormat2 };

void setForm(ConfigCodeGen &gen, Form form, bool tabs)
{
    // Compiler turns assembler off, AsmFormat1 is assembler without UseRegFormat, and AsmFormat2
    // is assembler with it.
    gen.ASMCodingOn = form != Form::Compiler;
    gen.UseRegFormat = form == Form::AsmFormat2;
    gen.AddTabPrefix = tabs;
}

}  // namespace

TEST(ConfigCodeGen, WritesTheWorkedExamplesByteForByte)
{
    struct Case {
        const char *device;
        Form form;
        QVector<int> chosen;
        const char *golden;
    };
    // Each chosen entry is an offset into one fuse's settings, in the order of AFuses.
    const Case cases[] = {
        {"16Z101", Form::Compiler, {2, 1, 1}, "16Z101.compiler"},
        {"16Z101", Form::AsmFormat1, {2, 1, 1}, "16Z101.asm"},  // 12/14-bit: always the register-value form
        {"16Z101", Form::AsmFormat2, {2, 1, 1}, "16Z101.asm"},
        {"16Z102", Form::Compiler, {3, 0, 1}, "16Z102.compiler"},
        {"16Z102", Form::AsmFormat2, {3, 0, 1}, "16Z102.asm"},
        {"18Z202", Form::Compiler, {2, 0, 1, 0, 0}, "18Z202.compiler"},
        {"18Z202", Form::AsmFormat1, {2, 0, 1, 0, 0}, "18Z202.asm-format1"},
        {"18Z202", Form::AsmFormat2, {2, 0, 1, 0, 0}, "18Z202.asm-format2"},
        {"24Z303", Form::Compiler, {}, "24Z303.compiler"},      // the compiler defaults
        {"24Z303", Form::AsmFormat2, {}, "24Z303.compiler"},    // no assembler form for 16-bit devices
    };
    Fixture f;
    for (const Case &c : cases) {
        ASSERT_TRUE(f.db.LoadNewDevice(c.device));
        // Every case is written without and with the tab prefix, against golden names ending in
        // ".txt" and ".tab.txt".
        for (bool tabs : {false, true}) {
            SCOPED_TRACE(std::string(c.golden) + (tabs ? " with tabs" : ""));
            setForm(f.gen, c.form, tabs);
            EXPECT_EQ(asText(f.gen.GenerateCode(c.chosen)),
                      golden(QString(c.golden) + (tabs ? ".tab.txt" : ".txt")));
        }
    }
    // With UseCompDefs off, the same empty choice on 24Z303 writes FNOSC_PRI, IESO_ON for FOSCSEL.
    // Index 4 is the first item line of the compiler form.
    f.db.UseCompDefs = false;
    ASSERT_TRUE(f.db.LoadNewDevice("24Z303"));
    setForm(f.gen, Form::Compiler, false);
    EXPECT_EQ(f.gen.GenerateCode({}).at(4), "Config FOSCSEL = FNOSC_PRI, IESO_ON");
}

TEST(ConfigCodeGen, TemplateFromTheWorkingFolderOrBuiltIn)
{
    TestEnvironment env;
    const QString saved = QDir::currentPath();
    QDir::setCurrent(env.root());
    // This load runs before the template file exists, so it gives the built-in template. The
    // second load, in the switched working folder, reads wextools/fchdrftr.TXT, and the folder is
    // restored before any check runs.
    const QStringList builtIn = ConfigCodeGen::LoadFixedCode();
    // The template keys are written in other cases than the lookups use ("[start]",
    // "[SEPARATOR]"), and one line has no name at all.
    env.writeFile("wextools/fchdrftr.TXT", "[start]=Start here\r\n[SEPARATOR]=====\r\nno name line\r\n");
    const QStringList fromFile = ConfigCodeGen::LoadFixedCode();
    QDir::setCurrent(saved);

    EXPECT_EQ(builtIn, ConfigCodeGen::BuiltInFixedCode());
    EXPECT_EQ(builtIn.first(), "[Separator]=" + QString(79, '-'));

    FuseDatabase db;
    ConfigCodeGen gen(db, fromFile);
    EXPECT_EQ(gen.TemplateValue("[Start]"), "Start here");
    // Only the first "=" splits key from value, so "[SEPARATOR]=====" gives "====".
    EXPECT_EQ(gen.TemplateValue("[Separator]"), "====");
    EXPECT_EQ(gen.TemplateValue("[End]"), "");
    const QStringList code = gen.GenerateCode({});
    // With no device loaded the frame has seven lines, each template value after a "'". [End] is
    // absent from this template, so its line is "'" alone.
    EXPECT_EQ(code, QStringList({"'====", "'Start here", "'", "", "", "'", "'===="}));
}

TEST(ConfigCodeGen, DeviceFamilies)
{
    struct Case { const char *device; int series; bool core14; };
    // Names with no readable series, lower-case "rf6" and the empty name among them, give 1000.
    // "RF6Z5" counts as series 16 with a 14-bit core.
    const Case cases[] = {{"RF6Z5", 16, true}, {"MCP9Z01", 1000, false}, {"24Z303", 24, false},
                          {"18Z202", 18, false}, {"16F877", 16, true},  {"12F675", 12, true},
                          {"1", 1000, false},    {"rf6", 1000, false},  {"", 1000, false}};
    FuseDatabase db;
    ConfigCodeGen gen(db, ConfigCodeGen::BuiltInFixedCode());
    for (const Case &c : cases) {
        db.Device = c.device;
        EXPECT_EQ(gen.DevSeries(), c.series) << c.device;
        EXPECT_EQ(gen.is14BitCore(), c.core14) << c.device;
    }
}

TEST(ConfigCodeGen, PIC18RegisterNumbersAndHalves)
{
    struct Case { const char *device; int address; const char *name; };
    // For 18Z202 the number comes from the offset above 0x300000 and the half from its low bit.
    // Offset 8 gives 8/2+1 = Config5, low, and offset 0xD gives 13/2+1 = Config7, high. 18F46J50
    // numbers the same addresses differently, as its cases show.
    const Case cases[] = {{"18Z202", 0x300000, "Config1L"}, {"18Z202", 0x300001, "Config1H"},
                          {"18Z202", 0x300008, "Config5L"}, {"18F46J50", 0x300008, "Config1L"},
                          {"18Z202", 0x30000D, "Config7H"}, {"18F46J50", 0x300007, "Config4H"}};
    for (const Case &c : cases) {
        FuseDatabase db;
        db.Device = c.device;
        for (int r = 0; r < 2; ++r) {
            ConfigRegister reg;
            // Each device gets two registers with one fuse each, the second at 0x30000F. Each
            // fuse's only setting "ON" has RegValue 1, so chosen {0,0} writes 0x01, and index 7 is
            // the first register's line in AsmFormat2.
            reg.Address = r == 0 ? c.address : 0x30000F;
            reg.NumFuses = 1;
            db.AConfigs << reg;
            Fuse fuse;
            fuse.FuseName = "F" + QString::number(r);
            fuse.SettingsKey = r;
            fuse.SettingsCount = 1;
            fuse.FuseMask = 1;
            db.AFuses << fuse;
            FuseValue on;
            on.Value = "ON";
            on.RegValue = 1;
            db.ASettings << on;
        }
        ConfigCodeGen gen(db, ConfigCodeGen::BuiltInFixedCode());
        setForm(gen, Form::AsmFormat2, false);
        // The expected line ends with a blank after the setting list.
        EXPECT_EQ(gen.GenerateCode({0, 0}).at(7), QString("__Config %1, 0x01 ;F0_ON ").arg(c.name)) << c.device;
    }
}

TEST(ConfigCodeGen, RegistersWithoutFusesAreSkippedNotTheEnd)
{
    Fixture f;
    ASSERT_TRUE(f.db.LoadNewDevice("18F452"));  // CONFIG3L has no fuses, CONFIG3H and CONFIG4L follow
    setForm(f.gen, Form::AsmFormat2, false);
    const QStringList code = f.gen.GenerateCode({});
    // The lines run from Config1H to Config4L with none for CONFIG3L, so writing went on past the
    // register without fuses.
    EXPECT_EQ(code.mid(7, 5), QStringList({"__Config Config1H, 0xFF ;OSC_RCIO & OSCS_OFF ",
                                           "__Config Config2L, 0xFF ;PWRT_OFF & BOR_ON & BORV_20 ",
                                           "__Config Config2H, 0xFF ;WDT_ON & WDTPS_128 ",
                                           "__Config Config3H, 0xFF ;CCP2MUX_ON ",
                                           "__Config Config4L, 0xFF ;STVR_ON & LVP_ON & DEBUG_OFF "}));

    // A 12/14-bit device numbers its registers by position, so a gap keeps the numbers true.
    ASSERT_TRUE(f.db.LoadNewDevice("16Z102"));
    // The inserted register takes position 2, so the former second register is now written as
    // Config3 and no Config2 line appears.
    f.db.AConfigs.insert(1, ConfigRegister{});
    setForm(f.gen, Form::Compiler, false);
    EXPECT_EQ(f.gen.GenerateCode({3, 0, 1}).mid(4, 2), QStringList({"Config1 FOSC_INTRC, WDTE_OFF", "Config3 PLLEN_ON"}));
}

// Every device the installation describes: those of the 8-bit list and the 16-bit devices'
// description files.
QStringList installationDevices(const FuseDatabase &db)
{
    QStringList devices;
    // Only lines starting "<PA" are taken, and the device is the run of digits and capitals after
    // "<PIC", up to ">".
    static const QRegularExpression name("<PIC([0-9A-Z]+)>");
    for (qsizetype i = 0; i < db.DevInfo.size(); ++i)
        if (const QString line = db.DevInfo.at(i); line.startsWith("<PA"))
            if (const QRegularExpressionMatch m = name.match(line); m.hasMatch())
                devices << m.captured(1);
    const QDir ppi(TestEnvironment::fixtureCompiler() + "/Includes/PPI");
    // Dropping the leading "P" and the four-character ".ppi" turns "P24FJ64GA002.ppi" into
    // "24FJ64GA002".
    for (const QString &file : ppi.entryList({"P24*.ppi", "P33*.ppi"}))
        devices << file.mid(1).chopped(4);
    return devices;
}

// Apply as the configurator does it: the code over the page's block, the user's lines of the block
// after it, or the code after the cursor line when the page holds none.
QStringList applied(QStringList page, const ConfigCodeGen &gen, const QStringList &code, int cursor)
{
    // When a block is found, exactly block.Count() lines from block.First give way to the
    // replacement. Otherwise the code goes after the cursor line, so cursor 0 puts it just after
    // the Device line.
    const ConfigBlock block = FindConfigBlock(page, gen.Markers(), {});
    if (block.Found()) {
        const QStringList replacement = ConfigBlockReplacement(block, code);
        page.remove(block.First, block.Count());
        for (qsizetype i = 0; i < replacement.size(); ++i)
            page.insert(block.First + i, replacement[i]);
    } else {
        for (qsizetype i = 0; i < code.size(); ++i)
            page.insert(cursor + 1 + i, code[i]);
    }
    return page;
}

// Program text a block stands among on a real page: the program's own inline assembler, a label
// that begins with "Config", comments, above the block and below it; and the user's own lines
// inside the block (users keep their oscillator declares beside the configuration).
struct Surroundings {
    const char *what;
    QStringList above;
    QStringList below;
    QStringList afterStart = {};  // right after the Start comment
    QStringList onBlank = {};     // typed over the blank line below the block's comment
    QStringList beforeEnd = {};   // right before the End comment

    QStringList page(const QString &device, QStringList code) const
    {
        // end indexes the End comment, the second-to-last code line, and index 3 is the blank line
        // below the block's comment. The user's lines are spliced after the two opening lines,
        // over that blank, and before the last two lines.
        const qsizetype end = code.size() - 2;
        code = code.mid(0, 2) + afterStart + code.mid(2, 1) + (onBlank.isEmpty() ? code.mid(3, 1) : onBlank)
               + code.mid(4, end - 4) + beforeEnd + code.mid(end);
        return QStringList{"Device = " + device} + above + code + below + QStringList{"End"};
    }
    // The user's lines of the block, in order: Apply keeps them just after the new block.
    QStringList userLines() const
    {
        QStringList lines;
        // Blank and whitespace-only lines, such as "\t", are dropped, matching the lines that
        // survive an Apply in the "blank lines around" case.
        for (const QString &line : afterStart + onBlank + beforeEnd)
            if (!line.trimmed().isEmpty())
                lines << line;
        return lines;
    }
};

QVector<Surroundings> programTextAroundABlock()
{
    // These lines look like configuration: "__Config" inside an assembler comment, and labels
    // beginning with "Config". The parser must tell them apart from the block.
    const QStringList inlineAsm{"Asm-", "  nop", "  movlw 0x3F	; __Config bits stay as set", "EndAsm-"};
    const QStringList configPins{"ConfigPins:", "  TRISB = 0", "  Return"};
    const QStringList mainLoop{"Main:", "  High PORTB.0", "  GoSub ConfigPins", "  GoTo Main"};
    const QStringList comments{"' Config_Start: the settings follow", "; Config1 = the oscillator", "'Config OSC = HS"};
    return {
        {"the block alone", {}, {}},
        {"inline assembler after the block", {}, mainLoop + inlineAsm},
        {"inline assembler before the block", inlineAsm, mainLoop},
        {"a Config label above the block", configPins, mainLoop},
        {"a Config label below the block", {}, mainLoop + configPins},
        {"comments around the block", comments, comments},
        {"all of it above and below", comments + inlineAsm + configPins, mainLoop + configPins + inlineAsm + comments},
        {"a Declare on the block's blank line", {}, {}, {}, {"Declare Xtal = 4"}},
        {"a Symbol as the first line in the block", {}, {}, {"Symbol LED = PORTB.0"}},
        {"a Dim as the last line in the block", {}, {}, {}, {}, {"Dim bCount As Byte"}},
        {"a label and a statement", {}, {}, {}, {"Start:", "  bCount = 0"}},
        {"blank lines around the user's lines", {}, {}, {"", "Declare Xtal = 4", ""}, {}, {"\t", "  High PORTB.0", ""}},
        {"a Config label and a comment inside, program around", comments + inlineAsm, mainLoop + configPins,
         {"Declare Xtal = 4"}, {"Symbol LED = PORTB.0", "' the crystal"}, {"ConfigLed:", "  High LED"}},
    };
}

// A block written by the configurator reads back into the settings it was written from, so the
// next Apply writes the same code: every device, every syntax, every setting of every fuse,
// whatever program text stands around the block or the user wrote inside it. Apply then leaves
// one block, with the user's lines just after it and every line of the program in its place.
TEST(ConfigCodeGen, EveryDeviceReadsBackTheSettingsItWrote)
{
    ScriptedPrompter prompter;  // 16-bit blocks parsed with assembler chosen say so
    Fixture f;
    const QStringList devices = installationDevices(f.db);
    ASSERT_GE(devices.size(), 10);
    // The fixed seed gives the same random settings on every run.
    std::mt19937 random(20261212);
    for (const QString &device : devices) {
        ASSERT_TRUE(f.db.LoadNewDevice(device)) << device.toStdString();
        // rounds is at least 4 and at least the largest setting count, so every setting of every
        // fuse is chosen in some round.
        int rounds = 4;
        for (const Fuse &fuse : f.db.AFuses)
            rounds = std::max(rounds, fuse.SettingsCount);
        for (Form form : {Form::Compiler, Form::AsmFormat1, Form::AsmFormat2}) {
            for (bool tabs : {false, true}) {
                for (int round = 0; round < rounds; ++round) {
                    // Reloading clears the marks the previous round's read-back left.
                    ASSERT_TRUE(f.db.LoadNewDevice(device));
                    // Each setting in turn, the rest at random.
                    QVector<int> chosen;
                    for (const Fuse &fuse : f.db.AFuses)
                        chosen << (round < fuse.SettingsCount ? round : int(random() % uint(fuse.SettingsCount)));
                    setForm(f.gen, form, tabs);
                    const QStringList code = f.gen.GenerateCode(chosen);
                    for (const Surroundings &around : programTextAroundABlock()) {
                        const QStringList page = around.page(device, code);
                        // The device is reloaded before each read, so the marks compared come only
                        // from this page.
                        ASSERT_TRUE(f.db.LoadNewDevice(device));
                        SCOPED_TRACE(std::string(around.what) + ":\n" + page.join("\n").toStdString());
                        // The page is joined with CRLF and a trailing CRLF, as text from the
                        // editor arrives.
                        EXPECT_TRUE(f.gen.DecomposeCode(page.join("\r\n") + "\r\n"));
                        ASSERT_EQ(marks(f.db), expectedMarks(chosen));
                        EXPECT_EQ(f.gen.GenerateCode(chosen), code);
                        // The page already holds a block, so the cursor argument plays no part,
                        // and the code replaces the block in place.
                        EXPECT_EQ(applied(page, f.gen, code, 0), QStringList{"Device = " + device} + around.above + code
                                                                     + around.userLines() + around.below
                                                                     + QStringList{"End"});
                        // SyntaxDiffers may only be true on 16-bit devices, which have no
                        // assembler form, or for AsmFormat1 on a 14-bit core, which is always
                        // written in the register-value form.
                        EXPECT_FALSE(f.gen.SyntaxDiffers() && !FuseDatabase::Is16bitDevice(device)
                                     && !(form == Form::AsmFormat1 && f.gen.is14BitCore()));
                    }
                }
            }
        }
    }
}

// Whether the program's lines all stand in the page, in their order.
bool keepsTheProgram(const QStringList &page, const QStringList &program)
{
    // A page line advances the match only when it equals the next program line. Other lines may
    // fall between, but the order must hold.
    qsizetype at = 0;
    for (const QString &line : page)
        if (at < program.size() && line == program[at])
            ++at;
    return at == program.size();
}

// A block whose End comment the user deleted is no block any more: Fuses reads the defaults,
// Apply puts a new block at the cursor, and the next Apply replaces only that new block, never the
// program between the orphan Start comment and it; a line the user wrote inside the new block
// stays just after it. Every device and syntax.
TEST(ConfigCodeGen, ABlockThatLostItsEndNeverTakesTheProgram)
{
    ScriptedPrompter prompter;
    Fixture f;
    for (const QString &device : installationDevices(f.db)) {
        for (Form form : {Form::Compiler, Form::AsmFormat1, Form::AsmFormat2}) {
            ASSERT_TRUE(f.db.LoadNewDevice(device));
            setForm(f.gen, form, false);
            const QStringList program{"Device = " + device, "Dim bCount As Byte", "Asm-", "  nop", "EndAsm-",
                                      "ConfigPins:", "  TRISB = 0", "  Return", "Main:", "  GoTo Main", "End"};
            QVector<int> first, last;
            for (const Fuse &fuse : f.db.AFuses) {
                first << 0;
                last << fuse.SettingsCount - 1;
            }
            QStringList page = applied(program, f.gen, f.gen.GenerateCode(first), 0);
            const QString end = "'" + f.gen.Markers().End;
            ASSERT_TRUE(page.contains(end));
            page.removeAt(page.indexOf(end));  // the End comment deleted by hand
            SCOPED_TRACE(device.toStdString() + ":\n" + page.join("\n").toStdString());
            // With its End comment gone the block is not found.
            EXPECT_FALSE(f.gen.DecomposeCode(page.join("\r\n")));

            page = applied(page, f.gen, f.gen.GenerateCode(first), int(page.size()) - 1);  // the cursor after End
            // The user's line goes after the last Start comment, which belongs to the new block,
            // not the orphan.
            page.insert(page.lastIndexOf("'" + f.gen.Markers().Start) + 1, "Declare Xtal = 4");
            page = applied(page, f.gen, f.gen.GenerateCode(last), 0);
            // The new block's End comment followed by the user's line shows that the line stayed
            // just after the block. Every program line keeps its order around them.
            EXPECT_TRUE(keepsTheProgram(page, program + QStringList{end, "Declare Xtal = 4"}));
            // A single End comment means the second Apply replaced the new block rather than
            // adding another.
            EXPECT_EQ(page.count(end), 1);
            ASSERT_TRUE(f.db.LoadNewDevice(device));
            EXPECT_TRUE(f.gen.DecomposeCode(page.join("\r\n")));
            EXPECT_EQ(marks(f.db), expectedMarks(last));
        }
    }
}

TEST(ConfigCodeGen, ParserEdgeCases)
{
    const QString start = "'**** Added by Fuse Configurator ****";
    const QString end = "'**** End of Fuse Configurator Settings ****";
    struct Case {
        const char *what;
        const char *device;
        QString text;
        bool result;
        QVector<QList<int>> marks;
    };
    // These are three empty lists, one per fuse of 16Z102 and of 16Z101.
    const QVector<QList<int>> none{{}, {}, {}};
    // A failed read can still leave marks: the "trailing comma" and "unknown setting" cases keep
    // the items read before the failure.
    const Case cases[] = {
        {"no block", "16Z102", "Config1 FOSC_INTRC\n", false, none},
        {"header written with ;", "16Z102", ";**** Added by Fuse Configurator ****\nConfig1 FOSC_HS\n" + end + "\n",
         true, {{2}, {}, {}}},
        {"header inside a code line", "16Z102", "x = 1 " + start + "\nConfig1 FOSC_HS\n" + end + "\n", false, none},
        {"lower-case items", "16Z102", start + "\nconfig1 fosc_intrc, wdte_off\n" + end + "\n", true,
         {{3}, {0}, {}}},
        {"trailing comma", "16Z102", start + "\nConfig1 FOSC_INTRC, WDTE_OFF,\n" + end + "\n", false,
         {{3}, {0}, {}}},
        {"unknown setting stops the read", "16Z102", start + "\nConfig1 FOSC_HS, WDTE_MAYBE, \nConfig2 PLLEN_ON\n" + end,
         false, {{2}, {}, {}}},
        {"OSC item of a one-register block", "16Z101", start + "\nConfig HS_OSC, WDT_OFF\n" + end + "\n", true,
         {{2}, {1}, {}}},
        {"OSC value holding _", "16F505", start + "\nConfig IntRC_RB4EN_OSC, WDT_ON, CP_OFF, MCLRE_ON\n" + end + "\n",
         true, {{4}, {1}, {1}, {1}}},
        {"OSC value ending in _OSC", "10Z206", start + "\nConfig EXT_OSC_OSC, CP_UPPER_HALF\n" + end + "\n", true,
         {{1}, {}, {1}}},
        {"OSC item written by its fuse's name", "10Z206", start + "\nConfig OSC_INT_OSC_IO, WDT_ON\n" + end + "\n",
         true, {{0}, {1}, {}}},
        // Only the lines between the start and the end comment are the block.
        {"Config_Start above the start comment is the program's", "18Z202",
         "Config_Start\n  OSC = HS ;x\nConfig_End\n" + start + "\n" + end + "\nEnd\n", false, {{}, {}, {}, {}, {}}},
        {"Config_Start right after the start comment", "18Z202",
         start + "\nConfig_Start\n  OSC = HS ;x\nConfig_End\n" + end, true, {{2}, {}, {}, {}, {}}},
        {"start comment without an end comment", "16Z102", start + "\nConfig1 FOSC_HS\nEnd\n", false, none},
        {"end comment above the start comment only", "16Z102", end + "\n" + start + "\nConfig1 FOSC_HS\nEnd\n", false,
         none},
        {"stray end comment above the block", "16Z102", end + "\n" + start + "\nConfig1 FOSC_HS\n" + end + "\n",
         true, {{2}, {}, {}}},
        {"assembler lines after the block", "16Z102",
         start + "\nConfig1 FOSC_HS\n" + end + "\nasm-\n__Config  0x3FFF\nendasm-\n", true, {{2}, {}, {}}},
        {"a Config label after the 16-bit block", "24Z303",
         start + "\nConfig FOSCSEL = FNOSC_FRC\n" + end + "\nConfigPins:\n", true, {{0}, {}, {}, {}, {}, {}}},
        // The user's own lines inside the block are passed over, a label that begins with
        // "Config" too; inside Config_Start ... Config_End as well.
        {"a Declare and a Config label inside the block", "16Z102",
         start + "\nDeclare Xtal = 4\nConfig1 FOSC_HS\nConfigLed: High PORTB.0\n" + end + "\n", true, {{2}, {}, {}}},
        {"a comment of the user's inside Config_Start", "18Z202",
         start + "\nConfig_Start\n  OSC = HS ;x\n' the crystal\nConfig_End\n" + end, true, {{2}, {}, {}, {}, {}}},
        {"PIC18 value needs a blank after it", "18Z202",
         start + "\nConfig_Start\n  OSC = HS\nConfig_End\n" + end + "\nEnd\n", false, {{}, {}, {}, {}, {}}},
        {"per-fuse assembler value starts two after =", "18Z202",
         start + "\nasm-\nConfig OSC=HS ;x\nendasm-\n" + end + "\nEnd\n", false, {{}, {}, {}, {}, {}}},
        {"register value that is not hex", "16Z101",
         start + "\nasm-\n__Config  0x3FG2 ;x\nendasm-\n" + end + "\nEnd\n", false, none},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh Fixture per case keeps marks from one case out of the next.
        Fixture f;
        ASSERT_TRUE(f.db.LoadNewDevice(c.device));
        EXPECT_EQ(f.gen.DecomposeCode(c.text), c.result);
        EXPECT_EQ(marks(f.db), c.marks);
    }
}

TEST(ConfigCodeGen, SixteenBitBlockWithAssemblerChosenSaysSoOnce)
{
    ScriptedPrompter prompter;
    Fixture f;
    ASSERT_TRUE(f.db.LoadNewDevice("24Z303"));
    f.gen.ASMCodingOn = true;
    // The block is written with assembler chosen on a 16-bit device. Between writing and reading,
    // the prompter must collect exactly one message.
    const QString page = f.gen.GenerateCode({2, 0, 1, 2, 0, 0}).join("\n");
    ASSERT_TRUE(f.db.LoadNewDevice("24Z303"));
    EXPECT_TRUE(f.gen.DecomposeCode(page));
    EXPECT_EQ(prompter.messages(),
              QStringList{"Assembler format is not supported\r\nfor this device, reverting to compiler format"});
    EXPECT_EQ(marks(f.db), QVector<QList<int>>({{2}, {0}, {1}, {2}, {0}, {0}}));
}

TEST(ConfigCodeGen, SyntaxDiffersComparesTheSourceWithTheOptions)
{
    Fixture f;
    ASSERT_TRUE(f.db.LoadNewDevice("16Z101"));
    setForm(f.gen, Form::AsmFormat2, false);
    // Both blocks come from the same settings, one in the register-value assembler form and one in
    // compiler form.
    const QString regBlock = f.gen.GenerateCode({2, 1, 1}).join("\n");
    setForm(f.gen, Form::Compiler, false);
    const QString compilerBlock = f.gen.GenerateCode({2, 1, 1}).join("\n");

    struct Case { QString source; Form options; bool differs; };
    // Only a source written in the form the options now select gives false. A register-format
    // block read under AsmFormat1 still differs.
    const Case cases[] = {{regBlock, Form::AsmFormat1, true},     {regBlock, Form::AsmFormat2, false},
                          {regBlock, Form::Compiler, true},       {compilerBlock, Form::Compiler, false},
                          {compilerBlock, Form::AsmFormat1, true}};
    for (const Case &c : cases) {
        ASSERT_TRUE(f.db.LoadNewDevice("16Z101"));
        ASSERT_TRUE(f.gen.DecomposeCode(c.source));
        setForm(f.gen, c.options, false);
        EXPECT_EQ(f.gen.SyntaxDiffers(), c.differs);
    }
    // A page without a block changes neither the source flags nor the marks.
    setForm(f.gen, Form::AsmFormat2, false);
    // This read sets the source flags to assembler with register format. The failing read after it
    // must leave them and the marks as they are.
    ASSERT_TRUE(f.gen.DecomposeCode(regBlock));
    EXPECT_FALSE(f.gen.DecomposeCode("Device = 16Z101\nEnd\n"));
    EXPECT_TRUE(f.gen.SrcASMCodingOn && f.gen.SrcRegFormatOn);
    EXPECT_EQ(marks(f.db), QVector<QList<int>>({{2}, {1}, {1}}));
}

TEST(ConfigCodeGen, NoDeviceLoadedWritesAFrameWithoutItems)
{
    FuseDatabase db;
    ConfigCodeGen gen(db, ConfigCodeGen::BuiltInFixedCode());
    gen.ASMCodingOn = true;
    // With no device the settings list is passed over and only the seven frame lines come out.
    // Reading that frame back finds nothing to read and fails.
    EXPECT_EQ(gen.GenerateCode({1, 2}).size(), 7);
    EXPECT_FALSE(gen.DecomposeCode(gen.GenerateCode({}).join("\n")));
}
