#pragma once
// The pin definition file ("<device>.def" under the compiler's "includes/Defs" folder) as the
// peripheral pin select wizard reads it: the remappable pins, the input peripherals and the
// output peripherals, each taken from a run of "$define" lines.
#include <QList>
#include <QString>
#include <QStringList>

struct Peripheral {
    QString Text;        // the name shown in the wizard
    QString Identifier;  // the name used in the generated line
    int Line = 0;        // index of its definition line in the file
    bool operator==(const Peripheral &) const = default;
};

struct DevicePins {
    QStringList Pins;  // "RP0", "RP1", ... by count
    QList<Peripheral> Inputs;
    QList<Peripheral> Outputs;
};

namespace PinDefinitions {

// Pin select is offered for the 16-bit families only: names beginning "24" or "33".
bool SupportsPPS(const QString &device);
// The Tools menu item is enabled for a page whose core number is above 14.
bool MenuEnabled(int coreNumber);
// The device name without one leading "P".
QString WithoutLeadingP(const QString &device);

// compiler folder + "includes/Defs/" + device + ".def", found without regard to case; the path
// as built when no such file exists.
QString PathFor(const QString &compilerFolder, const QString &device);

// Each line splits at its first apostrophe: the name before it, the value after it. A line
// without one has an empty name and value.
QString NameOf(const QString &line);
QString ValueOf(const QString &line);
// A definition line's name begins with "$define", in any case.
bool IsDefinition(const QString &line);
// The name without "$define " up to the first blank after it; empty when no blank follows.
QString IdentifierOf(const QString &line);

// Reads the runs of the file: everything up to the line "'[Remappable Peripheral Inputs]" (any
// case) is dropped, one line passed over, then the pins, one line passed over, the inputs, the
// lines up to the next definition, the outputs. The end of the file ends any run.
DevicePins Parse(const QStringList &lines);

}  // namespace PinDefinitions
