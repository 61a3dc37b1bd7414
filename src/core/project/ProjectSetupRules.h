#pragma once
// The rules of the project setup dialog that need no window: which devices a series lists, and
// where a new project's main source goes.
#include <QString>
#include <QStringList>

namespace ProjectSetupRules {

// The series box's items, in order; index 0 lists every device.
QStringList SeriesItems();
// The devices of the series at the index: every name for "All" or no selection (index <= 0),
// otherwise the names beginning, in any case, with the series' number. Order is kept.
QStringList DevicesOfSeries(const QStringList &Devices, int SeriesIndex);

struct MainSourceLocation {
    QString FilePathName;  // folder + name with its extension replaced by ".bas"
    QString ProjectName;   // the name without its extension
};
// A new main source in the folder: a separator is added when the folder lacks one.
MainSourceLocation MainSource(const QString &Folder, const QString &Name);

}  // namespace ProjectSetupRules
