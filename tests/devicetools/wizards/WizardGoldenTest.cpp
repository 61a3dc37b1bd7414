// The wizards' output for each 16-bit device of the fixture installation, against an expected
// file in tests/fixtures/wizards. A mismatch writes "<device>.txt.new" beside it to compare
// and, when right, promote.
#include "lists/AsciiCodes.h"
#include "wizards/InterruptNames.h"
#include "wizards/PPSAllocations.h"
#include "wizards/PinDefinitions.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <QFile>

#include <gtest/gtest.h>

namespace {

// Builds the whole expected text for one device: the parsed definitions, the PPS code after three
// connections and one removal, and the interrupt names with one routine skeleton.
QString dumpDevice(const QString &device)
{
    const QString compiler = TestEnvironment::fixtureCompiler();
    QStringList out;
    const DevicePins defs =
        PinDefinitions::Parse(TextFile::loadLines(PinDefinitions::PathFor(compiler, device)));
    out << "# pins" << defs.Pins.join(", ");
    out << "# inputs";
    for (const Peripheral &p : defs.Inputs)
        out << QStringLiteral("%1 | %2 | line %3").arg(p.Identifier, p.Text).arg(p.Line);
    out << "# outputs";
    for (const Peripheral &p : defs.Outputs)
        out << QStringLiteral("%1 | %2 | line %3").arg(p.Identifier, p.Text).arg(p.Line);

    // The first pin reads the first input, the second drives the first output, the last pin
    // drives the last output; then the first connection is removed.
    PPSAllocations m;
    m.Load(defs);
    // The same two style tuples that the PinSelectWizard test gives as its keyword and comment
    // preferences.
    const PPSMarkup markup =
        PPSMarkup::From({0x00FF0000, true, false, false, false}, {0x00008000, false, true, false, false});
    auto connect = [&](int pin, int input, int output) {
        m.ClickPin(pin);
        if (input >= 0)
            m.ClickInput(input);
        else
            m.ClickOutput(output);
        m.Assign(markup);
    };
    const int last = int(defs.Pins.size()) - 1;
    // Needs at least two pins and one peripheral of each kind, since it uses pins 0, 1 and last.
    // With fewer, no connection is made.
    if (last >= 1 && !defs.Inputs.isEmpty() && !defs.Outputs.isEmpty()) {
        connect(0, 0, -1);
        connect(1, -1, 0);
        connect(last, -1, int(defs.Outputs.size()) - 1);
    }
    out << "# code";
    for (const PPSCodeLine &line : m.Code())
        out << line.Plain << line.Markup;
    // Removes the first code line. The listing that follows then shows whether each remaining
    // pin's CodeIdx still points at its own line.
    m.ClickCode(0);
    m.Remove();
    out << "# after removing the first line";
    for (int pin = 0; pin < m.Allocations().size(); ++pin) {
        const PinAllocation &a = m.Allocations()[pin];
        // Only connected pins are listed, each with the index and text of its code line.
        if (a.Pin != psNone)
            out << QStringLiteral("%1 -> line %2: %3").arg(defs.Pins[pin]).arg(a.CodeIdx).arg(m.Code()[a.CodeIdx].Plain);
    }

    const DeviceInterrupts isr = InterruptNames::Load(compiler, device);
    out << "# interrupts";
    if (!isr.Message.isEmpty())
        out << "message: " + QString(isr.Message).replace(compiler, "<compiler>");
    out << isr.Names;
    if (!isr.Names.isEmpty()) {
        out << "# routine (Manual, no skip-over)";
        out << InterruptNames::Skeleton(isr.Names.first(), true, false);
    }
    // The trailing newline matches an expected file that ends with one.
    return out.join('\n') + '\n';
}

}  // namespace

TEST(WizardGolden, FixtureDevices)
{
    for (const QString &device : {QStringLiteral("24FJ64GA002"), QStringLiteral("24Z303")}) {
        const QString expectedPath = TestEnvironment::fixtures() + "/wizards/" + device + ".txt";
        const QString actual = dumpDevice(device);
        QFile expected(expectedPath);
        // A missing expected file counts as empty text, so the first run fails and writes a ".new"
        // file to promote.
        const QString wanted = expected.open(QIODevice::ReadOnly) ? QString::fromUtf8(expected.readAll()) : QString();
        if (actual != wanted) {
            QFile fresh(expectedPath + ".new");
            if (fresh.open(QIODevice::WriteOnly))
                fresh.write(actual.toUtf8());
        }
        // The texts are compared as std::string so gtest prints both in full on a mismatch.
        EXPECT_EQ(actual.toStdString(), wanted.toStdString()) << device.toStdString();
    }
}

TEST(WizardGolden, AsciiConstants)
{
    QFile expected(TestEnvironment::fixtures() + "/wizards/ascii-constants.txt");
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // SymbolConstants must equal, line for line, the fixture file split into lines.
    EXPECT_EQ(AsciiCodes::SymbolConstants(), TextFile::splitLines(QString::fromUtf8(expected.readAll())));
}
