/*
 * Holds the search folder list and its ticks, and converts the ticks to and from the 32-bit mask
 * the settings store.
 */
#include "explorers/SearchPathEntries.h"

#include "WinPaths.h"

// Entries 32 apart share a bit: entry 33 reads bit 1.
bool IsChecked(int Index, int Mask) { return (quint32(Mask) >> (Index % 32)) & 1u; }

int CheckedMask(const QList<bool> &Ticks)
{
    quint32 mask = 0;
    for (int i = 0; i < Ticks.size(); ++i)
        if (Ticks[i])
            mask |= 1u << (i % 32);
    // Setting bit 31 makes the int negative; ticks [true, false, true] give 5.
    return int(mask);
}

bool CanApply(int Mask) { return Mask != 0; }

void SearchPathEntries::Load(const QStringList &Paths, int Mask)
{
    fPaths = Paths;
    SetTicks(Mask);
}

void SearchPathEntries::SetTicks(int Mask)
{
    fTicks.clear();
    for (int i = 0; i < fPaths.size(); ++i)
        fTicks << IsChecked(i, Mask);
}

QStringList SearchPathEntries::TickedPaths() const
{
    QStringList ticked;
    for (int i = 0; i < fPaths.size(); ++i)
        if (fTicks[i])
            ticked << fPaths[i];
    return ticked;
}

void SearchPathEntries::SetTicked(int Index, bool Ticked)
{
    if (Index >= 0 && Index < fTicks.size())
        fTicks[Index] = Ticked;
}

void SearchPathEntries::Add(const QString &Folder)
{
    fPaths << WinPaths::includeTrailingDelimiter(Folder);
    // A new folder always starts unticked, so it does not change the mask.
    fTicks << false;
}

bool SearchPathEntries::Remove(int Index)
{
    // A list with one entry, or an index out of range, such as -1 when no row is selected, removes
    // nothing.
    if (fPaths.size() < 2 || Index < 0 || Index >= fPaths.size())
        return false;
    fPaths.removeAt(Index);
    fTicks.removeAt(Index);
    return true;
}
