/*
 * GoogleTest cases for reading interrupt names from a device's PPI file, building ISR skeleton
 * lines, the device and core rules, the not-supported message, and the font size chosen for a
 * screen DPI.
 */
#include "wizards/InterruptNames.h"
#include "TestEnvironment.h"

#include <gtest/gtest.h>

using namespace InterruptNames;

namespace {
// A PPI text with a register section, three interrupt names between the markers, and a line after
// the end marker that must not be read.
const char *const kI1 =
    "CORE=24\r\n[REGSTART]\r\nPORTA=0x02C2\r\n[REGEND]\r\n"
    "[ISRSTART]\r\nINT0Interrupt\r\nT1Interrupt\r\nU1RXInterrupt\r\n[ISREND]\r\nafter\r\n";
}

TEST(InterruptNames, ReadsTheInterruptSection)
{
    struct Case {
        const char *name;
        QByteArray file;  // empty: no file at all
        QStringList names;
        QString message;
    };
    // The copies change only the marker case, to show the start marker matches in any case but the
    // end marker does not.
    QByteArray lowerEnd = kI1;
    lowerEnd.replace("[ISREND]", "[isrend]");
    QByteArray anyCaseStart = kI1;
    anyCaseStart.replace("[ISRSTART]", "[IsrStart]");
    const QList<Case> cases = {
        {"three names", kI1, {"INT0Interrupt", "T1Interrupt", "U1RXInterrupt"}, {}},
        // Only the exact end marker ends the section.
        {"end marker in lower case", lowerEnd, {"INT0Interrupt", "T1Interrupt", "U1RXInterrupt", "[isrend]", "after"}, {}},
        {"start marker in any case", anyCaseStart, {"INT0Interrupt", "T1Interrupt", "U1RXInterrupt"}, {}},
        {"no end marker", "[ISRSTART]\nA \nB", {"A ", "B"}, {}},
        {"empty section", "[ISRSTART]\n[ISREND]\n", {}, {}},
        {"no section", "CORE=24\n", {}, "Unable to locate Interrupt Names in PPI file"},
    };
    for (const Case &c : cases) {
        TestEnvironment env;
        const QString compiler = env.root() + "/compiler";
        // The file is looked up as compiler/Includes/PPI/P followed by the device name and ".ppi".
        env.writeFile("compiler/Includes/PPI/P24FJ16GA002.ppi", c.file);
        const DeviceInterrupts loaded = Load(compiler, "24FJ16GA002");
        EXPECT_EQ(loaded.Names, c.names) << c.name;
        EXPECT_EQ(loaded.Message, c.message) << c.name;
    }
}

TEST(InterruptNames, MissingFileNamesThePath)
{
    const QString compiler = TestEnvironment::fixtureCompiler();
    const DeviceInterrupts loaded = Load(compiler, "24FJ99XX");
    EXPECT_TRUE(loaded.Names.isEmpty());
    // The message names the full path built as the compiler path, "/includes/PPI/P", the device
    // and ".ppi".
    EXPECT_EQ(loaded.Message, "Unable to locate " + compiler + "/includes/PPI/P24FJ99XX.ppi");
}

TEST(InterruptNames, Skeleton)
{
    struct Case { bool manual, skip; QStringList lines; };
    // `skip` false gives "ISR-" and "EndIsr-", and `manual` true adds ", Unhandled"; the other
    // skeleton lines never change.
    const QList<Case> cases = {
        {false, true, {"ISR INT0Interrupt", "", "'Insert your ISR code here", "", "EndIsr "}},
        {false, false, {"ISR- INT0Interrupt", "", "'Insert your ISR code here", "", "EndIsr- "}},
        {true, true, {"ISR INT0Interrupt, Unhandled", "", "'Insert your ISR code here", "", "EndIsr "}},
        {true, false, {"ISR- INT0Interrupt, Unhandled", "", "'Insert your ISR code here", "", "EndIsr- "}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Skeleton("INT0Interrupt", c.manual, c.skip), c.lines) << c.manual << c.skip;
}

TEST(InterruptNames, DeviceRulesAndMessage)
{
    EXPECT_TRUE(Supported("24FJ64GA002"));
    EXPECT_TRUE(Supported("33FJ128GP802"));
    // The name is taken as given: no "P" is removed.
    for (const char *device : {"P24FJ64GA002", "18F4550", "2", ""})
        EXPECT_FALSE(Supported(device)) << device;
    // The menu is enabled from core 24 upward.
    EXPECT_FALSE(MenuEnabled(23));
    EXPECT_TRUE(MenuEnabled(24));
    EXPECT_EQ(NotSupportedMessage("18F4550"),
              QString::fromUtf8("The PIC\u00AE 18F4550 does not support this form of interrupt.\r\n\r\n"
                                "The wizard will now close"));
}

TEST(InterruptNames, FontSizeFollowsTheScreen)
{
    // The mapping is not monotonic: 96 DPI gives 10 but 100 gives 13.
    const QList<std::pair<int, int>> cases = {{72, 14}, {96, 10}, {100, 13}, {120, 11}, {144, 9}, {150, 9}, {192, 7}};
    for (auto [dpi, size] : cases)
        EXPECT_EQ(FontSizeFor(dpi), size) << dpi;
}
