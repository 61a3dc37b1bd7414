#pragma once
// The welcome page's lists as (shown name, full path) pairs: the recent files as the settings
// give them, and the sample programs below the per-user samples folder.
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

using TNamedFile = QPair<QString, QString>;  // name, full path

namespace WelcomeLists {

// "name=path" entries, where the name is the path's file name. The split is found where the
// name matches the path, so a file name holding "=" still gives the whole path.
QList<TNamedFile> recentFiles(const QStringList &nameValuePairs);
// Every "*.bas" below folder + "samples/", this folder's own files before its subfolders';
// the name is the file name with its extension.
QList<TNamedFile> sampleFiles(const QString &folder);

}  // namespace WelcomeLists
