/*
 * Pure helpers behind the project setup dialog: the fixed series list, filtering device names by a
 * series prefix, and building a new main source's path and project name from a folder and a name.
 */
#include "project/ProjectSetupRules.h"

#include "StringUtils.h"
#include "WinPaths.h"

namespace ProjectSetupRules {

QStringList SeriesItems()
{
    return fromDelimitedText("All,10,12,16,18,24,33");
}

QStringList DevicesOfSeries(const QStringList &Devices, int SeriesIndex)
{
    const QStringList series = SeriesItems();
    // Index 0 ("All") and any index past the list return the names unchanged; index 2 keeps only
    // names starting with "12", whatever their case.
    if (SeriesIndex <= 0 || SeriesIndex >= series.size())
        return Devices;
    QStringList kept;
    for (const QString &device : Devices)
        if (device.startsWith(series[SeriesIndex], Qt::CaseInsensitive))
            kept << device;
    return kept;
}

MainSourceLocation MainSource(const QString &Folder, const QString &Name)
{
    // E.g. folder "P" and name "blink.txt" give P plus a delimiter plus "blink.bas", and the
    // project name "blink".
    return {WinPaths::includeTrailingDelimiter(Folder) + WinPaths::changeFileExt(Name, ".bas"),
            WinPaths::changeFileExt(Name, QString())};
}

}  // namespace ProjectSetupRules
