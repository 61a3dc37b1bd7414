// The user's programmer tools. Every index from outside is checked, so a stale selection can
// never reach past the list.
#include "QMXIDEReg.h"

void TProgrammerInfo::SetItemIndex(int Value)
{
    // -1 is accepted as no selection; any other out-of-range value leaves the selection unchanged.
    if (Value >= -1 && Value < Count())
        fItemIndex = Value;
}

tProgInfo TProgrammerInfo::GetProgrammerInfo(int Index) const
{
    // An out-of-range index gives a default-constructed entry instead of failing.
    return Index >= 0 && Index < Count() ? fProgrammerInfo[Index] : tProgInfo();
}

void TProgrammerInfo::setprogrammerinfo(int Index, const tProgInfo &ProgrammerInfo)
{
    if (Index < 0 || Index >= Count())
        return;
    fProgrammerInfo[Index] = ProgrammerInfo;
    fItemIndex = Index;
}

void TProgrammerInfo::Add(const tProgInfo &Item)
{
    fProgrammerInfo.append(Item);
    fItemIndex = Count() - 1;
}

void TProgrammerInfo::Delete(int ItemIndex)
{
    if (ItemIndex < 0 || ItemIndex >= Count())
        return;
    fProgrammerInfo.removeAt(ItemIndex);
    // Deleting the selected last entry moves the selection to the new last entry, or to -1 when
    // the list becomes empty.
    if (fItemIndex >= Count())
        fItemIndex = Count() - 1;
}

void TProgrammerInfo::Clear()
{
    fProgrammerInfo.clear();
    fItemIndex = -1;
}

QString TProgrammerInfo::DisplayNames() const
{
    QStringList names;
    for (const tProgInfo &p : fProgrammerInfo) {
        QString name = p.DisplayName;
        // Each name is quoted with its inner quotes doubled, so a"b becomes "a""b", and the names
        // are joined by commas.
        names << '"' + name.replace('"', QLatin1String("\"\"")) + '"';
    }
    return names.join(',');
}
