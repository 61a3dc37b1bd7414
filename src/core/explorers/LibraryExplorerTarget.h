#pragma once
// The editor page the library explorer writes a procedure into: the main window's active editor
// page, seen through the few line operations the explorer needs. Lines count from 0; an empty
// page has no lines.
#include <QString>

class LibraryExplorerTarget {
public:
    virtual ~LibraryExplorerTarget() = default;

    virtual int LineCount() const = 0;
    virtual QString Line(int Index) const = 0;
    virtual int CaretLine() const = 0;
    // Text as a new line after LineNumber, or appended when LineNumber is the last line or
    // beyond; the new line is marked changed.
    virtual void InsertLine(int LineNumber, const QString &Text) = 0;
    // Text as a new line at Index, moving that line and the ones after it down.
    virtual void InsertLineAt(int Index, const QString &Text) = 0;
    virtual void DeleteLine(int Index) = 0;
    virtual void SetCaret(int Line, int Column) = 0;
};

// "Include "<library>"" as the library explorer writes it.
QString LibraryIncludeLine(const QString &LibraryCaption);
// "proc <name>'<parameters>".
QString ProcedureLine(const QString &ProcCaption, const QString &HintStr);

// Writes the procedure line after the caret line and, unless the library's include line already
// stands at or above the caret line, the include line before the caret line. Copies of the
// include line further down are removed, so the library is included once, above its use.
void InsertLibraryProcedure(LibraryExplorerTarget &Page, const QString &LibraryCaption,
                            const QString &ProcCaption, const QString &HintStr);
