#pragma once
// Include files and file searches: an include name turned into the file it stands for along the
// fixed search order, the include files of a source gathered recursively, and a folder tree
// searched for files.
#include <QString>
#include <QStringList>

// Where include names are looked for besides the name as written. A folder left empty is skipped.
struct IncludeSearchFolders {
    QString activePageFolder;  // folder of the active editor page's file; empty when no page is active
    QString compilerPath;      // the compiler folder
    QString userLibPath;       // the user's library folder

    // The folders for the page of that file and the settings' folders. A page not saved yet has
    // a bare name and no folder of its own.
    static IncludeSearchFolders forPage(const QString &pageFileName);
};

// An include name as the compiler reads it, as a native path: a backslash separates folders and a
// drive ("C:\...") is the Wine prefix's.
QString includeNamePath(const QString &name);

// The first existing file among: the name as written, the active page's folder, the compiler
// folder, the user library folder, the compiler's "includes" folder and its "Sources" folder
// (names found without regard to case). True with `FileName` set to that file's absolute path;
// false leaves `FileName` unchanged.
bool GetFullIncludeFileName(QString &FileName, const IncludeSearchFolders &folders);

// Appends the include files of a source, depth first, each before its own includes, as absolute
// paths. An include reached twice is listed twice; one that is already on the current chain of
// includes (a cycle) is neither listed again nor read again. Each file is read once per listing,
// and a listing stops at 10,000 entries (files including the same files again and again).
void GetIncludeFiles(const QString &FileName, QStringList &list, const IncludeSearchFolders &folders);
// The same for a text being edited: the files its include names stand for (the captures of its
// Include lines, as the text reads now), each followed by its own includes as saved on disk. The
// text's own file, when it has one, counts as the first file of the chain.
void GetIncludeFilesOfText(const QStringList &IncludeNames, const QString &FileName, QStringList &list,
                           const IncludeSearchFolders &folders);

// Appends folder + "/" + name of every file matching the mask (without regard to case) in the
// folder, sorted, then the same for each subfolder in turn. Folders whose name begins with "."
// and links to folders are not entered.
void FindFiles(QStringList &list, const QString &folder, const QString &mask);
