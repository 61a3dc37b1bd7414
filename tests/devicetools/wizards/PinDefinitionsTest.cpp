/*
 * Checks the parser that turns the lines of a pin definition file into remappable pin names and
 * input and output peripherals, each with its text, identifier and zero-based line index. The
 * tests feed Parse the d1 fixture, sometimes edited case by case, and compare the result through
 * shown. Other tests check the single-line helpers, the device-name rules and how PathFor finds a
 * device's file under the fixture compiler folder.
 */
#include "wizards/PinDefinitions.h"
#include "TestEnvironment.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace PinDefinitions;

namespace {

// A small pin definition file: two input tails of exactly 28 characters, "Input: " of 7 and
// "Output Func " of 12.
QStringList d1()
{
    // Line indices matter to the tests: the header sits at 1, the pins at 3 to 5, the inputs at 7
    // and 8, the output header at 10 and the outputs at 11 and 12.
    return {
        "' Pin definition fixture",
        "'[Remappable Peripheral Inputs]",
        "' remappable pins",
        "$define RP0 0 'pin",
        "$define RP1 1 'pin",
        "$DEFINE RP2 2 'pin",
        "' input functions",
        "$define INT1 RPINR0bits.INT1R 'Input: External Interrupt 1   RPINR0 bits 12-8 selector",
        "$define U1RX RPINR18bits.U1RXR 'Input: UART1 Receive  RPINR18 bits 4-0  selector",
        "",
        "'[Remappable Peripheral Outputs]",
        "$define U1TX 3 'Output Func UART1 Transmit",
        "$define OC1 18 'Output Func Output Compare 1",
        "' end of outputs",
        "$define NULL 0 'not used",
    };
}

// "text/ident" per peripheral, for compact comparisons.
QStringList shown(const QList<Peripheral> &items)
{
    QStringList out;
    for (const Peripheral &p : items)
        out << p.Text + "/" + p.Identifier;
    return out;
}

}  // namespace

// The capitalised "$DEFINE" still counts as a pin. The output run ends at the comment line, so the
// NULL definition after it is not an output.
TEST(PinDefinitions, ReadsPinsInputsAndOutputsInRuns)
{
    const DevicePins defs = Parse(d1());
    EXPECT_EQ(defs.Pins, QStringList({"RP0", "RP1", "RP2"}));
    EXPECT_EQ(shown(defs.Inputs), QStringList({"External Interrupt 1/INT1", "UART1 Receive/U1RX"}));
    EXPECT_EQ(shown(defs.Outputs), QStringList({"UART1 Transmit/U1TX", "Output Compare 1/OC1"}));
    // Each item remembers its line in the whole file.
    EXPECT_EQ(defs.Inputs[0].Line, 7);
    EXPECT_EQ(defs.Outputs[1].Line, 12);
}

// Each case edits a fresh copy of d1 and states what Parse must return. The case name goes into
// any failure message.
TEST(PinDefinitions, RunBoundaries)
{
    struct Case {
        const char *name;
        std::function<void(QStringList &)> change;
        QStringList pins, inputs, outputs;
    };
    // In the apostrophe case the inputs are read as outputs, whose text drops the first 12
    // characters of the value. "Input: External Interrupt 1   …" therefore becomes "nal Interrupt
    // 1   …", with no 28-character tail removed.
    const QList<Case> cases = {
        {"no header: read from the second line", [](QStringList &l) { l.remove(0, 2); },
         {"RP0", "RP1", "RP2"}, {"External Interrupt 1/INT1", "UART1 Receive/U1RX"},
         {"UART1 Transmit/U1TX", "Output Compare 1/OC1"}},
        {"header in capitals", [](QStringList &l) { l[1] = "'[REMAPPABLE PERIPHERAL INPUTS]"; },
         {"RP0", "RP1", "RP2"}, {"External Interrupt 1/INT1", "UART1 Receive/U1RX"},
         {"UART1 Transmit/U1TX", "Output Compare 1/OC1"}},
        // A trailing blank hides the header: the file is read from its second line, so the
        // pin lines become outputs.
        {"header with a trailing blank", [](QStringList &l) { l[1] += " "; }, {}, {},
         {"/RP0", "/RP1", "/RP2"}},
        // A line without an apostrophe is no definition: it ends the pin run and is the line
        // passed over, so the next pin is read as an input and the inputs as outputs.
        {"definition without an apostrophe", [](QStringList &l) { l[4] = "$define RP1 1"; }, {"RP0"}, {"/RP2"},
         {"nal Interrupt 1   RPINR0 bits 12-8 selector/INT1", " Receive  RPINR18 bits 4-0  selector/U1RX"}},
        {"file ends inside the pin run", [](QStringList &l) { l = l.mid(0, 5); }, {"RP0", "RP1"}, {}, {}},
        {"file ends inside the inputs", [](QStringList &l) { l = l.mid(0, 8); }, {"RP0", "RP1", "RP2"},
         {"External Interrupt 1/INT1"}, {}},
        {"empty file", [](QStringList &l) { l.clear(); }, {}, {}, {}},
    };
    for (const Case &c : cases) {
        // A fresh copy on each pass, so one case's edit never leaks into the next.
        QStringList lines = d1();
        c.change(lines);
        const DevicePins defs = Parse(lines);
        EXPECT_EQ(defs.Pins, c.pins) << c.name;
        EXPECT_EQ(shown(defs.Inputs), c.inputs) << c.name;
        EXPECT_EQ(shown(defs.Outputs), c.outputs) << c.name;
    }
}

// The cases show the rules. NameOf keeps everything before the first apostrophe, including a
// trailing blank. ValueOf keeps everything after it, later apostrophes included. Both are empty
// when there is no apostrophe. A definition must start with "$define" in any case and contain an
// apostrophe, so a leading blank or a leading apostrophe rules it out.
TEST(PinDefinitions, LineRules)
{
    struct Case { QString line; QString name, value, identifier; bool definition; };
    const QList<Case> cases = {
        {"$define U1TX 3 'Output Func UART1 Transmit", "$define U1TX 3 ", "Output Func UART1 Transmit", "U1TX", true},
        {"$DeFiNe A b 'x'y", "$DeFiNe A b ", "x'y", "A", true},
        {"$define X'no blank after the name", "$define X", "no blank after the name", "", true},
        {"$define RP1 1", "", "", "", false},
        {"' $define in a comment", "", " $define in a comment", "", false},
        {" $define leading blank 'x", " $define leading blank ", "x", "", false},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(NameOf(c.line), c.name) << c.line.toStdString();
        EXPECT_EQ(ValueOf(c.line), c.value) << c.line.toStdString();
        EXPECT_EQ(IsDefinition(c.line), c.definition) << c.line.toStdString();
        // IdentifierOf is only checked on definitions. There it is the word after "$define" up to
        // the next blank, and it is empty when the name runs straight into the apostrophe.
        if (c.definition) {
            EXPECT_EQ(IdentifierOf(c.line), c.identifier) << c.line.toStdString();
        }
    }
}

// The accepted names all start with "24" or "33", and a leading "P" makes a name fail.
// WithoutLeadingP strips one "P" only, as "PP24" shows. MenuEnabled is false at 14 and true at 15
// and 24.
TEST(PinDefinitions, DeviceRules)
{
    for (const char *device : {"24FJ64GA002", "33FJ128GP802", "24"})
        EXPECT_TRUE(SupportsPPS(device)) << device;
    for (const char *device : {"30F2010", "18F452", "2", "", "P24FJ64GA002", "x24"})
        EXPECT_FALSE(SupportsPPS(device)) << device;
    EXPECT_EQ(WithoutLeadingP("P24FJ64GA002"), "24FJ64GA002");
    EXPECT_EQ(WithoutLeadingP("PP24"), "P24");
    EXPECT_EQ(WithoutLeadingP("24FJ64GA002"), "24FJ64GA002");
    EXPECT_FALSE(MenuEnabled(14));
    EXPECT_TRUE(MenuEnabled(15));
    EXPECT_TRUE(MenuEnabled(24));
}

TEST(PinDefinitions, FindsTheFileWithoutRegardToCase)
{
    const QString compiler = TestEnvironment::fixtureCompiler();
    // The folder is "Includes/Defs" and the second file is written "24z303.DEF".
    for (const char *device : {"24FJ64GA002", "24Z303", "24fj64ga002"}) {
        const QString path = PathFor(compiler, device);
        EXPECT_TRUE(QFileInfo(path).isFile()) << device << " " << path.toStdString();
    }
    // When no file matches, PathFor still returns a path, spelled
    // "<compiler>/includes/Defs/<device>.def" with the device as given. The PinSelectWizard test
    // quotes this same path in its error message.
    const QString missing = PathFor(compiler, "24FJ99XX");
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(missing.endsWith("/includes/Defs/24FJ99XX.def")) << missing.toStdString();
}
