#pragma once
// What the About box tells about the computer: maker and model from the firmware tables, the
// processor from /proc/cpuinfo, the operating system from Qt. Unknown facts are empty.
#include <QString>

struct ComputerFacts {
    QString Manufacturer;
    QString ProductName;
    QString ProcessorName;
    QString OSDescription;
};

namespace SystemFacts {

ComputerFacts current();
// The processor's name in /proc/cpuinfo text: the first "model name" (x86), else the first
// "Hardware", "Processor" or "cpu model" line.
QString processorName(const QString &cpuinfo);
// "Linux 64-bit" and the like, for the line that says what the IDE was built for.
QString buildTarget();

}  // namespace SystemFacts
