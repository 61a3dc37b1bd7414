#pragma once
// The recent-files list itself: most recent first, matched without regard to letter case,
// stored as "MRU1".."MRU<n>" registry values or keys "1".."<n>" of an ini file's "MRU List".
// The menu that shows it is RecentFilesMenu.
#include <QString>
#include <QStringList>

class RegistryStore;

class RecentFiles {
public:
    static constexpr int DefaultMaxFiles = 4;
    static constexpr int MostFiles = 8;

    int MaxFiles() const { return fMaxFiles; }
    // 0 becomes 1 and values above 8 become 8; false for the current value. The
    // list is not shortened here: the next Add trims it.
    bool SetMaxFiles(unsigned Value);

    const QStringList &Files() const { return fFiles; }
    int Count() const { return int(fFiles.size()); }
    // Puts the path first with this letter case; false when it already was first (then it
    // keeps its old letter case and nothing changes).
    bool Add(const QString &Path);
    void MoveToTop(int Index);
    void RemoveAt(int Index);

    // Reading stops at the first missing value and skips empty ones; a missing key gives an
    // empty list.
    void LoadFromRegistry(const RegistryStore &Store, const QString &Key);
    // Writes every value 1 to MaxFiles, empty past the end of the list; false when the key
    // cannot be written.
    bool SaveToRegistry(RegistryStore &Store, const QString &Key) const;
    // Reading stops at the first empty or missing key; a missing file gives an empty list.
    void LoadFromIni(const QString &FileName);
    bool SaveToIni(const QString &FileName) const;

    // The ini file the list uses: IniFile with a folder part as it is, a bare name in the
    // program's folder, or the program's path with ".ini" when none is set.
    static QString IniFilePath(const QString &IniFile, const QString &ProgramPath);
    // "&<n>  <text>": the number is the access key; an "&" in the text shows as itself.
    static QString MenuCaption(int Index, const QString &Path, bool ShowFullPath);

    static const QString IniSection;  // "MRU List"

private:
    int indexOf(const QString &Path) const;

    int fMaxFiles = DefaultMaxFiles;
    QStringList fFiles;
};
