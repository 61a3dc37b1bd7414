/*
 * Keeps the recent-files list in memory and moves it to and from the registry or an ini file. Add,
 * MoveToTop and RemoveAt edit fFiles; MaxFiles caps how many entries are read and written, and Add
 * trims the list to it. Saving writes all MaxFiles slots, so a shorter list blanks out entries
 * left over from a longer one.
 */
#include "mainwindow/RecentFiles.h"

#include "IniFile.h"
#include "RegistryStore.h"
#include "TextFile.h"
#include "WinPaths.h"

#include <QFileInfo>

#include <algorithm>

const QString RecentFiles::IniSection = QStringLiteral("MRU List");

namespace {
// n 3 gives "MRU3".
QString valueName(int n) { return "MRU" + QString::number(n); }
}  // namespace

bool RecentFiles::SetMaxFiles(unsigned Value)
{
    if (Value == unsigned(fMaxFiles))
        return false;
    fMaxFiles = int(std::clamp<unsigned>(Value, 1, MostFiles));
    return true;
}

int RecentFiles::indexOf(const QString &Path) const
{
    // A linear search over the short list, comparing without regard to letter case.
    for (int i = 0; i < fFiles.size(); ++i)
        if (fFiles[i].compare(Path, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool RecentFiles::Add(const QString &Path)
{
    const int found = indexOf(Path);
    if (found == 0)
        return false;
    // A path found further down is removed before being put first, so it appears once.
    if (found > 0)
        fFiles.removeAt(found);
    fFiles.prepend(Path);
    // A while, not an if: from 8 entries after lowering the maximum to 4, one Add removes index 4
    // repeatedly until 4 remain.
    while (fFiles.size() > fMaxFiles)
        fFiles.removeAt(fMaxFiles);
    return true;
}

void RecentFiles::MoveToTop(int Index)
{
    // Index 0 and out-of-range indexes are ignored.
    if (Index > 0 && Index < fFiles.size())
        fFiles.move(Index, 0);
}

void RecentFiles::RemoveAt(int Index)
{
    if (Index >= 0 && Index < fFiles.size())
        fFiles.removeAt(Index);
}

void RecentFiles::LoadFromRegistry(const RegistryStore &Store, const QString &Key)
{
    fFiles.clear();
    if (!Store.keyExists(Key))
        return;
    for (int n = 1; n <= fMaxFiles; ++n) {
        const auto value = Store.readString(Key, valueName(n));
        if (!value)
            break;
        if (!value->isEmpty())
            fFiles << *value;
    }
}

bool RecentFiles::SaveToRegistry(RegistryStore &Store, const QString &Key) const
{
    if (!Store.createKey(Key))
        return false;
    bool written = true;
    for (int n = 1; n <= fMaxFiles; ++n)
        written = Store.writeString(Key, valueName(n), n <= fFiles.size() ? fFiles[n - 1] : QString()) && written;
    return written;
}

void RecentFiles::LoadFromIni(const QString &FileName)
{
    fFiles.clear();
    const IniFile ini(FileName);
    for (int n = 1; n <= fMaxFiles; ++n) {
        const QString value = ini.ReadString(IniSection, QString::number(n));
        if (value.isEmpty())
            break;
        fFiles << value;
    }
}

bool RecentFiles::SaveToIni(const QString &FileName) const
{
    // The file may hold other sections: keep every line outside "MRU List" as it is.
    QStringList lines;
    // A new file is written as Ansi; an existing one keeps the encoding it was loaded with.
    TextEncoding encoding = TextEncoding::Ansi;
    if (QFileInfo::exists(FileName)) {
        const TextLoadResult loaded = TextFile::load(FileName);
        // An existing file that cannot be read is not overwritten.
        if (!loaded.ok)
            return false;
        lines = loaded.lines;
        encoding = loaded.encoding;
    }
    QStringList section{"[" + IniSection + "]"};
    for (int n = 1; n <= fMaxFiles; ++n)
        section << QString::number(n) + "=" + (n <= fFiles.size() ? fFiles[n - 1] : QString());

    const auto isHeader = [](const QString &line) { return line.trimmed().startsWith('['); };
    int start = -1;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].trimmed().compare(section.first(), Qt::CaseInsensitive) == 0) {
            start = i;
            break;
        }
    if (start < 0) {
        // With no such section, it is appended at the end of the file.
        lines << section;
    } else {
        // The old section runs from its header to the next line starting with '[', blank and
        // comment lines included; it is replaced in place, so other sections keep their order.
        int end = start + 1;
        while (end < lines.size() && !isHeader(lines[end]))
            ++end;
        lines.erase(lines.begin() + start, lines.begin() + end);
        for (int i = 0; i < section.size(); ++i)
            lines.insert(start + i, section[i]);
    }
    return TextFile::save(FileName, lines, encoding).ok;
}

QString RecentFiles::IniFilePath(const QString &IniFile, const QString &ProgramPath)
{
    if (IniFile.isEmpty())
        return WinPaths::changeFileExt(ProgramPath, ".ini");
    // Only '/' counts as a folder separator here.
    if (IniFile.contains('/'))
        return IniFile;
    return WinPaths::extractFilePath(ProgramPath) + IniFile;
}

QString RecentFiles::MenuCaption(int Index, const QString &Path, bool ShowFullPath)
{
    QString text = ShowFullPath ? Path : WinPaths::extractFileName(Path);
    // Doubling '&' keeps a letter of the file name from becoming a second access key: "R&D.txt" at
    // index 0 gives "&1  R&&D.txt".
    return QString("&%1  %2").arg(Index + 1).arg(text.replace('&', "&&"));
}
