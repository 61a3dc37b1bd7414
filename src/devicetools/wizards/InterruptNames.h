#pragma once
// The text rules of the interrupt handler wizard: which devices it serves, where their
// interrupt names come from, and the skeleton of an interrupt service routine.
#include <QString>
#include <QStringList>

struct DeviceInterrupts {
    QStringList Names;
    QString Message;  // why no names could be read; empty on success
};

namespace InterruptNames {

// The wizard serves the 16-bit families: names beginning "24" or "33", taken as given.
bool Supported(const QString &device);
// The Tools menu item is enabled for a page whose core number is above 23.
bool MenuEnabled(int coreNumber);
// "The PIC® " + device + " does not support this form of interrupt." + two line ends +
// "The wizard will now close".
QString NotSupportedMessage(const QString &device);

// The device description file: compiler folder + "includes/PPI/P" + device + ".ppi", found
// without regard to case; the path as built when there is none.
QString PathFor(const QString &compilerFolder, const QString &device);
// The names of the file's interrupt section, in file order; the message when the file or its
// section is missing.
DeviceInterrupts Load(const QString &compilerFolder, const QString &device);

// The five lines of a routine: "ISR" + S + name + U, "", "'Insert your ISR code here", "",
// "EndIsr" + S, where S is " " with skip-over code and "- " without, and U is ", Unhandled"
// when the routine saves the context itself.
QStringList Skeleton(const QString &name, bool manualContext, bool skipOverCode);

// The wizard's font size for a screen's dots per inch: 960 / dpi, times 1.25 above 96 dpi,
// rounded up the way the original's upward-rounded extended arithmetic does, which ends one
// above an exact whole result when the quotient has no exact binary form.
int FontSizeFor(int dotsPerInch);

}  // namespace InterruptNames
