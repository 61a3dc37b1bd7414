#pragma once
// The library explorer's lists: the include libraries (".inc") of a set of search folders, each
// with the procedures it declares. Built as a whole from the folders, never patched.
#include <QList>
#include <QString>
#include <QStringList>

// Pictures of the library explorer, by the numbers its lists use.
enum TLibImage {
    liLibWithProcs = 0,     // orange folder
    liLibWithoutProcs = 2,  // green folder
    liProcedure = 4,        // box with a "P"
    liNoProcedures = 5,     // red crossed box
    liMenu = 7,             // drop-down arrow
    liExpand = 8,
    liCollapse = 9,
};

struct LibraryEntry {
    QString Caption;      // file name without folder
    QString LibFileName;  // search folder as listed (with a separator) + file name
    int ChildCount = 0;   // number of procedures
    int ChildKey = 0;     // index of the first procedure in the procedure list
    int ImageIndex = liLibWithoutProcs;

    bool operator==(const LibraryEntry &) const = default;
};

struct LibraryProcedure {
    QString Caption;  // procedure name
    QString HintStr;  // parenthesised parameter list, or empty
    int ImageIndex = liProcedure;

    bool operator==(const LibraryProcedure &) const = default;
};

class LibraryDatabase {
public:
    // Empties both lists and fills them from the folders in order. Returns the number of libraries.
    int BuildDatabase(const QStringList &Folders);
    // Appends a library record for every ".inc" file of each folder (names compared without
    // regard to case, listed in sorted order so a build is repeatable). Empty entries and folders
    // that do not exist add nothing. Returns the number of libraries.
    int LoadFiles(const QStringList &Folders);
    // Appends the procedures the file declares, in source order; a file that cannot be read
    // declares none. Returns the number appended.
    int LoadProcs(const QString &FileName);
    void Clear();

    const QList<LibraryEntry> &LibFileData() const { return fLibFileData; }
    const QList<LibraryProcedure> &LibProcData() const { return fLibProcData; }
    // The procedure at position Row among the library's own procedures.
    const LibraryProcedure &Procedure(const LibraryEntry &Library, int Row) const
    {
        return fLibProcData[Library.ChildKey + Row];
    }

private:
    QList<LibraryEntry> fLibFileData;
    QList<LibraryProcedure> fLibProcData;
};

// The procedure a line declares, with its parameter list when the line has one. False when the
// line declares none.
bool ParseProcedureLine(const QString &Line, LibraryProcedure &Proc);

// Which nodes the explorer shows. The mask is 1 for "Exclude Procedures" plus 2 for "Include
// Procedures": both show everything, "Include" alone libraries with procedures, "Exclude" alone
// libraries without any, neither nothing.
int LibFilterMask(bool ExcludeProcsTicked, bool IncludeProcsTicked);
bool IsLibraryVisible(int Mask, const LibraryEntry &Library);
bool AreProceduresVisible(int Mask);
