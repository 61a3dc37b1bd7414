/*
 * Builds the library explorer's lists: the *.inc files of the given folders, then the procedures
 * each one declares. BuildDatabase loads all the files first, then scans each in turn and appends
 * its procedures to one shared list, so a library's procedures are the ChildCount entries from
 * ChildKey on. The filter functions turn the two tick boxes into a mask and decide from it which
 * libraries show and whether procedures show.
 */
#include "explorers/LibraryDatabase.h"

#include "language/CodeAnalyser.h"
#include "StringUtils.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QDir>

int LibraryDatabase::BuildDatabase(const QStringList &Folders)
{
    Clear();
    LoadFiles(Folders);
    // ChildKey is read before the file is scanned; for example, libraries with 3 and 2 procedures
    // get keys 0 and 3.
    for (LibraryEntry &library : fLibFileData) {
        library.ChildKey = int(fLibProcData.size());
        library.ChildCount = LoadProcs(library.LibFileName);
        library.ImageIndex = library.ChildCount > 0 ? liLibWithProcs : liLibWithoutProcs;
    }
    return int(fLibFileData.size());
}

int LibraryDatabase::LoadFiles(const QStringList &Folders)
{
    for (const QString &folder : Folders) {
        // An empty entry would otherwise stand for the root folder.
        if (folder.isEmpty())
            continue;
        // Files only: a folder that happens to be called "x.inc" is no library.
        QStringList names = QDir(folder).entryList({QStringLiteral("*.inc")}, QDir::Files | QDir::Hidden);
        // Files are sorted within each folder, and folders keep their given order; a name found in
        // two folders is listed twice.
        sortText(names);
        const QString prefix = WinPaths::includeTrailingDelimiter(folder);
        for (const QString &name : names) {
            LibraryEntry library;
            library.Caption = name;
            library.LibFileName = prefix + name;
            fLibFileData << library;
        }
    }
    return int(fLibFileData.size());
}

int LibraryDatabase::LoadProcs(const QString &FileName)
{
    int count = 0;
    // One record is reused; each success overwrites all three fields the explorer shows.
    LibraryProcedure proc;
    for (const QString &line : TextFile::loadLines(FileName)) {
        if (ParseProcedureLine(line, proc)) {
            fLibProcData << proc;
            ++count;
        }
    }
    return count;
}

void LibraryDatabase::Clear()
{
    fLibFileData.clear();
    fLibProcData.clear();
}

bool ParseProcedureLine(const QString &Line, LibraryProcedure &Proc)
{
    // A declaration starts with "proc" after tabs and blanks; passing over the other lines before
    // the expressions run keeps large libraries quick to scan.
    qsizetype start = 0;
    while (start < Line.size() && (Line[start] == ' ' || Line[start] == '\t'))
        ++start;
    if (!QStringView(Line).sliced(start).startsWith(QLatin1String("proc"), Qt::CaseInsensitive))
        return false;
    QString name;
    if (!GetItems(Line, caProcedures, name))
        return false;
    QString parameters;
    // Parameters are optional; the result of their lookup is not checked.
    GetItems(Line, caParameters, parameters);
    Proc.Caption = name;
    Proc.HintStr = parameters;
    Proc.ImageIndex = liProcedure;
    return true;
}

int LibFilterMask(bool ExcludeProcsTicked, bool IncludeProcsTicked)
{
    // Exclude-ticked counts 1 and include-ticked counts 2. Both give 3 (every library), include
    // alone gives 2 (libraries with procedures), exclude alone gives 1 (libraries without), and
    // neither gives 0 (none).
    return (ExcludeProcsTicked ? 1 : 0) + (IncludeProcsTicked ? 2 : 0);
}

bool IsLibraryVisible(int Mask, const LibraryEntry &Library)
{
    switch (Mask) {
    case 3:
        return true;
    case 2:
        return Library.ChildCount > 0;
    case 1:
        return Library.ChildCount == 0;
    default:
        return false;
    }
}

bool AreProceduresVisible(int Mask) { return Mask == 3 || Mask == 2; }
