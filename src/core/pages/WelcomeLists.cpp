/*
 * Builds the welcome page's (name, path) lists from settings entries and from a file search of the
 * samples folder.
 */
#include "pages/WelcomeLists.h"

#include "language/IncludeFiles.h"
#include "WinPaths.h"

namespace WelcomeLists {

QList<TNamedFile> recentFiles(const QStringList &nameValuePairs)
{
    QList<TNamedFile> files;
    for (const QString &entry : nameValuePairs) {
        // Each '=' is tried from the left, and the first split whose name equals the path's file
        // name wins. An entry with no such split is dropped.
        for (qsizetype at = entry.indexOf('='); at >= 0; at = entry.indexOf('=', at + 1)) {
            const QString name = entry.left(at), path = entry.mid(at + 1);
            if (name == WinPaths::extractFileName(path)) {
                files.append({name, path});
                break;
            }
        }
    }
    return files;
}

QList<TNamedFile> sampleFiles(const QString &folder)
{
    QStringList found;
    // Installed from Windows the folder may be spelt "Samples".
    FindFiles(found, WinPaths::resolveOrSame(WinPaths::includeTrailingDelimiter(folder) + "samples"), "*.bas");
    QList<TNamedFile> files;
    for (const QString &path : found)
        files.append({WinPaths::extractFileName(path), path});
    return files;
}

}  // namespace WelcomeLists
