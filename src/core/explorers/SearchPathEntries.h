#pragma once
// The list of library search folders behind the search paths dialog: each folder with a tick,
// and the tick mask the settings keep, where bit (i mod 32) stands for entry i.
#include <QList>
#include <QString>
#include <QStringList>

bool IsChecked(int Index, int Mask);
// The OR of bit (i mod 32) over the ticked entries i.
int CheckedMask(const QList<bool> &Ticks);
// Apply can be used while any folder is ticked. The mask is a signed 32-bit value, so the
// 32nd folder's bit makes it negative: any bit counts, not a positive value.
bool CanApply(int Mask);

class SearchPathEntries {
public:
    // The folders with entry i ticked exactly when IsChecked(i, Mask).
    void Load(const QStringList &Paths, int Mask);
    void SetTicks(int Mask);

    const QStringList &Paths() const { return fPaths; }
    const QList<bool> &Ticks() const { return fTicks; }
    int Count() const { return int(fPaths.size()); }
    int Mask() const { return CheckedMask(fTicks); }
    // The ticked folders, in list order.
    QStringList TickedPaths() const;

    void SetTicked(int Index, bool Ticked);
    // Appends the folder, with a trailing separator, unticked.
    void Add(const QString &Folder);
    // Removes the entry, except the last one left: the list never becomes empty. False when
    // nothing was removed.
    bool Remove(int Index);

private:
    QStringList fPaths;
    QList<bool> fTicks;
};
