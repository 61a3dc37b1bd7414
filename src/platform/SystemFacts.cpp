/*
 * Gathers the About box's facts from Linux files and QSysInfo: firstLine returns the trimmed first
 * line of a small firmware file, or empty text when it cannot be opened, and processorName scans
 * cpuinfo text by key priority.
 */
#include "SystemFacts.h"

#include <QFile>
#include <QStringList>
#include <QSysInfo>

namespace {
QString firstLine(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(f.readLine(4096)).trimmed();
}
}  // namespace

namespace SystemFacts {

QString processorName(const QString &cpuinfo)
{
    const QStringList lines = cpuinfo.split('\n');
    // Each key is tried over all lines before the next, so a "model name" anywhere beats an
    // earlier "Hardware" line; an empty value falls through to later lines and keys.
    for (const char *key : {"model name", "Hardware", "Processor", "cpu model"})
        for (const QString &line : lines) {
            const int colon = line.indexOf(':');
            if (colon > 0 && line.left(colon).trimmed() == QLatin1String(key)) {
                const QString value = line.mid(colon + 1).simplified();
                if (!value.isEmpty())
                    return value;
            }
        }
    return QString();
}

ComputerFacts current()
{
    ComputerFacts facts;
    facts.Manufacturer = firstLine("/sys/class/dmi/id/sys_vendor");
    facts.ProductName = firstLine("/sys/class/dmi/id/product_name");
    QFile cpuinfo("/proc/cpuinfo");
    if (cpuinfo.open(QIODevice::ReadOnly))
        facts.ProcessorName = processorName(QString::fromUtf8(cpuinfo.readAll()));
    facts.OSDescription = QSysInfo::prettyProductName() + " (" + QSysInfo::kernelType() + " " +
                          QSysInfo::kernelVersion() + ", " + QSysInfo::currentCpuArchitecture() + ")";
    return facts;
}

QString buildTarget()
{
    QString kernel = QSysInfo::kernelType();
    if (!kernel.isEmpty())
        kernel[0] = kernel[0].toUpper();
    return kernel + " " + QString::number(QSysInfo::WordSize) + "-bit";
}

}  // namespace SystemFacts
