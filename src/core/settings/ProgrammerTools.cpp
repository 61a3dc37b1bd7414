// The user's programmer tools. Every index from outside is checked, so a stale selection can
// never reach past the list; a removal keeps the stored default on its programmer.
#include "settings/Settings.h"

void ProgrammerTools::SetItemIndex(int Value)
{
    // -1 is accepted as no selection; any other out-of-range value is ignored and the old index
    // stays.
    if (Value >= -1 && Value < Count())
        fItemIndex = Value;
}

ProgrammerTool ProgrammerTools::GetProgrammerInfo(int Index) const
{
    // An index outside the list yields a default-constructed ProgrammerTool.
    return Index >= 0 && Index < Count() ? fProgrammerInfo[Index] : ProgrammerTool();
}

void ProgrammerTools::setprogrammerinfo(int Index, const ProgrammerTool &ProgrammerInfo)
{
    if (Index < 0 || Index >= Count())
        return;
    fProgrammerInfo[Index] = ProgrammerInfo;
    // Replacing an entry also selects it.
    fItemIndex = Index;
}

void ProgrammerTools::Add(const ProgrammerTool &Item)
{
    fProgrammerInfo.append(Item);
    // The new entry, now last, becomes the selection.
    fItemIndex = Count() - 1;
}

void ProgrammerTools::Delete(int ItemIndex)
{
    if (ItemIndex < 0 || ItemIndex >= Count())
        return;
    fProgrammerInfo.removeAt(ItemIndex);
    // The index is clamped only when it now points past the end; removing the only entry leaves
    // -1.
    if (fItemIndex >= Count())
        fItemIndex = Count() - 1;
}

void ProgrammerTools::Clear()
{
    fProgrammerInfo.clear();
    fItemIndex = -1;
}

QString ProgrammerTools::DisplayNames() const
{
    QStringList names;
    for (const ProgrammerTool &p : fProgrammerInfo) {
        QString name = p.DisplayName;
        // Each name is quoted with inner quotes doubled: Foo and A"B give "Foo","A""B"; an empty
        // list gives an empty string.
        names << '"' + name.replace('"', QLatin1String("\"\"")) + '"';
    }
    return names.join(',');
}

int ProgrammerIndexAfterRemoval(int Selected, int Removed)
{
    // Removed is one-based: Selected 3 with Removed 2 gives 2, Selected 2 with Removed 2 gives 0,
    // Selected 1 stays 1, and Removed below 1 changes nothing.
    if (Removed < 1 || Selected < Removed)
        return Selected;
    return Selected == Removed ? 0 : Selected - 1;
}

void Settings::RemoveProgrammer(int Entry)
{
    if (Entry < 0 || Entry >= fAvailableProgrammers.Count())
        return;
    fAvailableProgrammers.Delete(Entry);
    // Entry is zero-based, hence the + 1 for the one-based removal rule.
    fPreferences.DefaultProgrammer = ProgrammerIndexAfterRemoval(fPreferences.DefaultProgrammer, Entry + 1);
}
