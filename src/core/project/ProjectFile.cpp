/*
 * Keeps a project file as a list of text lines and edits it in place. Name=value lines are found
 * by the text before their first "=", in any case, and each file category's section lies between
 * the start and end markers that CatDelimiters gives it. Entries reads a section, and AddFile,
 * InsertMainSource, RemoveFile, RemoveLine and SetValue change lines. Inserting or deleting a line
 * shifts every later line, so line indexes read from Entries before a change no longer fit after
 * it. Load and Save go through TextFile, and the encoding read is the one written back.
 */
#include "project/ProjectFile.h"

#include "StringUtils.h"
#include "WinPaths.h"

#include <QFileInfo>

CategoryDelimiters CatDelimiters(tFileCategory Category)
{
    switch (Category) {
    case fcSources:
        return {"[Sources]", "[EndSrcs]", "Basic Files (.bas)|*.bas", "*.bas"};
    case fcLibraries:
        return {"[Libraries]", "[EndLibs]", "Library Files (.inc)|*.inc", "*.inc"};
    case fcData:
        return {"[Data]", "[EndData]", "Data files (.dat)|*.dat|Ini Files (.Ini)|*.ini", "*.dat"};
    case fcUser:
        return {"[User]", "[EndUser]", "User files (*.*)|*.*", "*.*"};
    // fcDevice falls out of the switch, so it gets the all-empty struct that callers test through
    // CStr.isEmpty().
    case fcDevice:
        break;
    }
    return {};
}

tFileCategory GetCategory(const QString &Text)
{
    // The comparison is exact in case: the tree's node text "Libraries" gives "[Libraries]" and so
    // fcLibraries, while "libraries" gives fcDevice.
    for (tFileCategory category : {fcSources, fcLibraries, fcData, fcUser})
        if (CatDelimiters(category).CStr == "[" + Text + "]")
            return category;
    return fcDevice;
}

tFileCategory CategoryOfFile(const QString &FileName)
{
    // The extension is compared with its dot and in lower case, so "MAIN.BAS" is a source and a
    // name with no extension is a user file.
    const QString ext = WinPaths::extractFileExt(FileName).toLower();
    if (ext == ".bas")
        return fcSources;
    if (ext == ".inc")
        return fcLibraries;
    if (ext == ".dat" || ext == ".txt")
        return fcData;
    return fcUser;
}

ProjectDocument ProjectDocument::Create(const QString &Name, const QString &Device, const QString &Core,
                                  const QString &Xtal)
{
    ProjectDocument file;
    // Values are written as given: a name "a=b" becomes "Name=a=b", which Value still reads back
    // as "a=b" because it cuts at the first "=".
    file.Lines = {Title,
                  "Name=" + Name,
                  "Device=" + Device,
                  "Core=" + Core,
                  "Xtal=" + Xtal,
                  "",
                  "Main=",
                  "",
                  "[Sources]",
                  "[EndSrcs]",
                  "",
                  "[Libraries]",
                  "[EndLibs]",
                  "",
                  "[Data]",
                  "[EndData]",
                  "",
                  "[Description]",
                  "[EndDesc]",
                  "",
                  "[User]",
                  "[EndUser]"};
    return file;
}

bool ProjectDocument::Load(const QString &FileName, QString *Error)
{
    const TextLoadResult loaded = TextFile::load(FileName);
    if (!loaded.ok) {
        if (Error)
            *Error = loaded.error;
        return false;
    }
    // Lines and Encoding are replaced only after a successful read, so a failed Load leaves the
    // document as it was.
    Lines = loaded.lines;
    Encoding = loaded.encoding;
    return true;
}

bool ProjectDocument::Save(const QString &FileName, QString *Error, bool *Cancelled) const
{
    const TextSaveResult saved = TextFile::save(FileName, Lines, Encoding);
    // Cancelled is reported whether or not the save succeeded; Error is set only on failure.
    if (Cancelled)
        *Cancelled = saved.cancelled;
    if (!saved.ok && Error)
        *Error = saved.error;
    return saved.ok;
}

int ProjectDocument::FindValueLine(const QString &Name) const
{
    // Every line is scanned, section entries included, and the first match wins: "xtal=20" matches
    // Name "Xtal".
    for (int i = 0; i < Lines.size(); ++i) {
        const qsizetype eq = Lines[i].indexOf('=');
        if (eq >= 0 && sameText(Lines[i].left(eq), Name))
            return i;
    }
    return -1;
}

QString ProjectDocument::Value(const QString &Name) const
{
    const int line = FindValueLine(Name);
    return line < 0 ? QString() : Lines[line].mid(Lines[line].indexOf('=') + 1);
}

void ProjectDocument::SetValue(const QString &Name, const QString &Value)
{
    const int line = FindValueLine(Name);
    if (Value.isEmpty()) {
        // Deleting shifts the index of every later line; for "Main" it also makes IsProject false.
        if (line >= 0)
            Lines.removeAt(line);
    } else if (line >= 0) {
        Lines[line] = Name + "=" + Value;
    } else {
        // A new value goes after everything else, which in a file made by Create is after
        // "[EndUser]".
        Lines.append(Name + "=" + Value);
    }
}

int ProjectDocument::FindMarker(const QString &Marker, int From) const
{
    // The whole line must equal the marker, apart from case; From lets the search for an end
    // marker begin after its start.
    for (int i = From; i < Lines.size(); ++i)
        if (sameText(Lines[i], Marker))
            return i;
    return -1;
}

QList<ProjectEntry> ProjectDocument::Entries(tFileCategory Category) const
{
    QList<ProjectEntry> entries;
    const CategoryDelimiters delims = CatDelimiters(Category);
    if (delims.CStr.isEmpty())
        return entries;
    const int start = FindMarker(delims.CStr);
    if (start < 0)
        return entries;
    // Each entry keeps its line index. A blank line inside a section becomes an entry with an
    // empty path.
    for (int i = start + 1; i < Lines.size() && Lines[i] != delims.CEnd; ++i)
        entries.append({i, Lines[i]});
    return entries;
}

int ProjectDocument::SectionEnd(tFileCategory Category) const
{
    const CategoryDelimiters delims = CatDelimiters(Category);
    if (delims.CStr.isEmpty())
        return -1;
    // An end marker above the start (a stray line) ends nothing: added there, a file would lie
    // outside every section.
    const int start = FindMarker(delims.CStr);
    return start < 0 ? -1 : FindMarker(delims.CEnd, start + 1);
}

QString ProjectDocument::SectionProblem(tFileCategory Category) const
{
    const CategoryDelimiters delims = CatDelimiters(Category);
    if (delims.CStr.isEmpty())
        return QStringLiteral("it has no section for such files");
    if (FindMarker(delims.CStr) < 0)
        return QStringLiteral("it has no %1 line").arg(delims.CStr);
    if (SectionEnd(Category) < 0)
        return QStringLiteral("its %1 section has no %2 line after it").arg(delims.CStr, delims.CEnd);
    return {};
}

bool ProjectDocument::AddFile(const QString &FileName, tFileCategory Category)
{
    const int end = SectionEnd(Category);
    // Duplicates are not checked, so the same path can be listed twice. The default name, e.g.
    // "*.bas" left unchanged in a dialog, is refused.
    if (end < 0 || FileName == CatDelimiters(Category).Ext)
        return false;
    // Inserting at the end marker's index makes the file the section's last entry and pushes the
    // marker down.
    Lines.insert(end, FileName);
    return true;
}

bool ProjectDocument::InsertMainSource(const QString &FileName)
{
    const int start = FindMarker(CatDelimiters(fcSources).CStr);
    if (start < 0)
        return false;
    // The main source goes first in the section, ahead of any entries already there; the end
    // marker is not checked.
    Lines.insert(start + 1, FileName);
    return true;
}

bool ProjectDocument::RemoveFile(const QString &FileName)
{
    // The match is the whole line in exact case, anywhere in the file, not only inside a section.
    const qsizetype line = Lines.indexOf(FileName);
    if (line < 0)
        return false;
    Lines.removeAt(line);
    return true;
}

void ProjectDocument::RemoveLine(int Index)
{
    if (Index >= 0 && Index < Lines.size())
        Lines.removeAt(Index);
}

bool ProjectDocument::IsProject() const
{
    return !Value("Main").isEmpty();
}

bool ProjectDocument::InProject(const QString &FileName) const
{
    // Only sources and libraries count; data and user files are never "in the project" here.
    for (tFileCategory category : {fcSources, fcLibraries})
        for (const ProjectEntry &entry : Entries(category))
            if (entry.Path == FileName)
                return true;
    return false;
}

QStringList ProjectDocument::LinesAfterSources() const
{
    const int start = FindMarker(CatDelimiters(fcSources).CStr);
    // This includes the markers and every later section, and also any value lines that SetValue
    // appended at the end.
    return start < 0 ? QStringList() : Lines.mid(start + 1);
}
