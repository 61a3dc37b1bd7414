#pragma once
// The ".xvproj" project file: a list of text lines holding name=value lines and the file sections
// of the four categories. The file is kept as lines so that everything it holds, known or not,
// is written back as it was read; the project manager's tree points at lines by index.
#include "CoreTypes.h"
#include "TextFile.h"

#include <QList>
#include <QString>
#include <QStringList>

// What describes a category's section and its file dialogs.
struct CategoryDelimiters {
    QString CStr;  // start marker
    QString CEnd;  // end marker
    QString Fltr;  // file dialog filter
    QString Ext;   // default file name and extension
};

// The section of a category; fcDevice has none (all fields empty).
CategoryDelimiters CatDelimiters(tFileCategory Category);
// The category whose start marker is "[" + Text + "]" exactly; fcDevice when none.
tFileCategory GetCategory(const QString &Text);
// The category an added file goes to, by its extension in lower case: ".bas" sources, ".inc"
// libraries, ".dat" and ".txt" data, anything else user files.
tFileCategory CategoryOfFile(const QString &FileName);

struct ProjectEntry {
    int Line = 0;   // index of the entry's line in the file
    QString Path;
};

class ProjectDocument {
public:
    static constexpr const char *Title = "Project File for Tavrin Studio";

    QStringList Lines;
    TextEncoding Encoding = TextEncoding::Ansi;  // written back as it was read

    // The lines of a new project, each value written whole; "Main" empty, sections empty.
    static ProjectDocument Create(const QString &Name, const QString &Device, const QString &Core,
                               const QString &Xtal);

    // False, with the reason in Error, when the file cannot be read; the lines are then untouched.
    bool Load(const QString &FileName, QString *Error);
    // Writes every line ended by CR LF in the file's encoding, through a temporary file. False
    // with the reason when it was not written (Cancelled when the user declined a re-encoding).
    bool Save(const QString &FileName, QString *Error, bool *Cancelled = nullptr) const;

    // The value of the first line whose text before its first "=" is Name, in any case; empty
    // when there is none.
    QString Value(const QString &Name) const;
    // A non-empty value replaces that line's value, or is appended as a new line at the end;
    // an empty value deletes the line.
    void SetValue(const QString &Name, const QString &Value);

    // The entries of a category in file order: the lines after its start marker (any case) up to
    // its end marker (exact case) or the end of the file. None without a start marker.
    QList<ProjectEntry> Entries(tFileCategory Category) const;
    // Inserts the path before the section's end: the first end marker (any case) after its start
    // marker. False, changing nothing, when there is no such section (SectionProblem says why)
    // or the path is the category's default name.
    bool AddFile(const QString &FileName, tFileCategory Category);
    // Why files cannot be added to the category's section, in the user's words; empty when
    // they can.
    QString SectionProblem(tFileCategory Category) const;
    // Inserts the path straight after "[Sources]"; false when that marker is missing.
    bool InsertMainSource(const QString &FileName);
    // Deletes the first line equal to the path; false when there is none.
    bool RemoveFile(const QString &FileName);
    void RemoveLine(int Index);

    // A project file names its main source; any other file (random bytes, a source, a settings
    // file) names none.
    bool IsProject() const;

    // Listed, with this exact spelling, as a source or library.
    bool InProject(const QString &FileName) const;
    // Every line after "[Sources]" to the end of the file: what a page is compared with when
    // the project closes.
    QStringList LinesAfterSources() const;

private:
    int FindValueLine(const QString &Name) const;
    int FindMarker(const QString &Marker, int From = 0) const;  // any case
    int SectionEnd(tFileCategory Category) const;               // the end marker's line, or -1
};
