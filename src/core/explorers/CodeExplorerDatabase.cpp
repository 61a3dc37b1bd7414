#include "explorers/CodeExplorerDatabase.h"

#include "language/CodeAnalyser.h"
#include "StringUtils.h"

#include <algorithm>

const std::array<QString, CodeExplorerDatabase::CategoryCount> CodeExplorerDatabase::Items = {
    "Device",    "Includes", "Declares",    "Constants",  "Variables",    "VarArrays",
    "Aliases",   "Labels",   "Subroutines", "Procedures", "Preprocessor", "Code Data",
};

void CodeExplorerDatabase::Clear()
{
    fL0.clear();
    fL1.clear();
}

int CodeExplorerDatabase::BuildDatabase(const QString &Device, const QStringList &Registers,
                                         const QStringList &Lines, bool Sorted)
{
    SourceItemCache items;
    items.Reset(Lines);
    return BuildDatabase(Device, Registers, items, Sorted);
}

int CodeExplorerDatabase::BuildDatabase(const QString &Device, const QStringList &Registers,
                                         const SourceItemCache &Items, bool Sorted)
{
    Clear();
    fL0.resize(CategoryCount);

    // The register lists of a device that is no longer declared must not show.
    const QStringList &registers = Device.isEmpty() ? QStringList() : Registers;
    // Without a device the node still needs a name to be seen and clicked.
    fL0[caDevice] = {caDevice, Device.isEmpty() ? CodeExplorerDatabase::Items[caDevice] : Device, ciCategory, int(registers.size()), 0};
    fL1.reserve(registers.size());
    for (int i = 0; i < registers.size(); ++i)
        fL1.append({caDevice, registers[i], ciRegister, 0, i});

    AddDeclarations(Items);

    if (Sorted) {
        for (const ItemRecord &category : std::as_const(fL0)) {
            const auto first = fL1.begin() + category.Key;
            std::stable_sort(first, first + category.ChildCount, [](const ItemRecord &a, const ItemRecord &b) {
                return compareText(a.Caption, b.Caption) < 0;
            });
        }
    }
    return int(fL0.size());
}

// Every line gives at most one item per category: the expressions match from a line start only.
void CodeExplorerDatabase::AddDeclarations(const SourceItemCache &Items)
{
    const SourceItemCache::TLists &byCategory = Items.ItemsByCategory();
    for (int c = caIncludes; c <= caData; ++c) {
        const auto category = TItemCategory(c);
        const int first = int(fL1.size());
        for (const LineItem &item : byCategory[c])
            if (!item.Name.isEmpty())  // an empty capture names nothing
                fL1.append({category, item.Name, c, -1, item.Line});
        fL0[c] = {category, CodeExplorerDatabase::Items[c], ciCategory, int(fL1.size()) - first, first};
    }
}

QStringList BitNamesForRegister(const QStringList &BitNames, const QString &Register)
{
    QStringList names;
    if (Register.isEmpty())  // no register: the device node of a device without registers
        return names;
    for (const QString &name : BitNames)
        if (name.size() >= Register.size() && sameText(name.left(Register.size()), Register))
            names << name;
    return names;
}

int CentredTopLine(int line, int visibleLines, int lineCount)
{
    const int top = line - visibleLines / 2;
    return std::clamp(top, 0, std::max(0, lineCount - 1));
}
