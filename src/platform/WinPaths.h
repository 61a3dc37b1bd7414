#pragma once
// The one place that turns the Windows paths of stored settings and file formats into native
// paths, knows the per-user folders, and finds names without regard to letter case.
#include <QString>

namespace WinPaths {

// $WINEPREFIX, or ~/.wine.
QString winePrefix();
// The IDE's own configuration folder: $XDG_CONFIG_HOME/TavrinStudio (default ~/.config).
QString configFolder();
// The per-user compiler folder "C:\Users\<user>\QMX\": $HOME/QMX/ (with a trailing "/").
QString userQMXFolder();

// True for "C:\...", "c:/..." and "\\server\..." style paths.
bool isWindowsPath(const QString &path);
// A Windows literal as a native path: backslashes become "/", and a drive letter is resolved
// through the Wine prefix's dosdevices link when there is one. Native paths pass unchanged.
QString toNative(const QString &path);
// The path as a Windows program run through Wine sees it: "Z:" + path with "\" separators.
QString toWine(const QString &nativePath);

// Finds an existing file or folder: the exact path first, then each component matched without
// regard to case (first match in sorted order, so the answer is stable). Empty when none exists.
QString resolveCaseInsensitive(const QString &path);
// Like resolveCaseInsensitive, but falls back to the path as given when nothing exists.
QString resolveOrSame(const QString &path);

// Name helpers with the original platform's meaning, on native paths.
QString changeFileExt(const QString &path, const QString &ext);  // ext with its dot, or empty
QString extractFilePath(const QString &path);                     // folder with trailing "/"
QString extractFileDir(const QString &path);                      // folder without it
QString extractFileName(const QString &path);
QString extractFileExt(const QString &path);                      // ".bas", or empty
QString includeTrailingDelimiter(const QString &path);
QString excludeTrailingDelimiter(const QString &path);
// The folder above: the parent folder, with or without a trailing separator given.
QString parentFolder(const QString &path);
// The absolute, cleaned form used to compare open pages.
QString cleanAbsolute(const QString &path);

}  // namespace WinPaths
