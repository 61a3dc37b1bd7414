#pragma once
// The one place that turns the Windows paths of stored settings and file formats into native
// paths, knows the per-user folders, and finds names without regard to letter case.
#include "FileSystemSnapshot.h"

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
// Windows and native paths map through the Wine prefix's drives: each "<letter>:" link in its
// dosdevices folder (c: leads to drive_c, z: to the root in a prefix as Wine makes it). Without
// a z: link, z: is the root.
// A Windows literal as a native path: backslashes become "/", and a drive letter becomes the
// folder of its drive (inside the prefix's dosdevices when it has none). Native paths pass.
QString toNative(const QString &path);
// The path as a Windows program run through Wine sees it: the deepest drive holding it, then
// the rest with "\" separators ("C:\Tools\pk.exe", "Z:\home\u\p.bas").
QString toWine(const QString &nativePath);

// Finds an existing file or folder: the exact path first, then each component matched without
// regard to case (first match in sorted order, so the answer is stable). Empty when none exists.
QString resolveCaseInsensitive(const QString &path);
// Like resolveCaseInsensitive, but falls back to the path as given when nothing exists.
QString resolveOrSame(const QString &path);
// A stored path (a Windows literal or native) as the file it names here: mapped by toNative,
// then found without regard to case; the mapped path when nothing exists.
QString existingNative(const QString &path);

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
// Whether two paths name one file: the same device and inode, whatever links lead there (for a
// file not there yet, the same path with its folder's links resolved).
bool sameFile(const QString &a, const QString &b);

// sameFile with one path fixed, what the system says of it asked once: for comparing one path
// with many.
class SameFileAs {
public:
    explicit SameFileAs(const QString &path);
    bool operator()(const QString &other) const;

private:
    QString fPath;
    FileIdentity fIdentity;
};

}  // namespace WinPaths
