#pragma once
// What the code explorer lists for a page: twelve category records (the device and eleven kinds
// of declaration) and, grouped by category in the same order, the items under them, each with
// the source line it comes from (a register with its place in the register list instead).
#include "CoreTypes.h"
#include "editor/SourceItemCache.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <array>

struct ItemRecord {
    TItemCategory RecType = caDevice;
    QString Caption;
    int ImageIndex = 0;
    int ChildCount = 0;  // category: its items; register: 0; declaration: -1
    int Key = 0;         // category: index of its first item; register: list index; else 0-based line
    bool operator==(const ItemRecord &) const = default;
};

// Pictures of the explorer, by index: 1 to 11 are the items of the category with that ordinal.
enum TCodeExplorerImage {
    ciCategory = 0,
    ciRegister = 10,
    ciExpandAll = 12,
    ciCollapseAll = 13,
    ciSort = 16,
};

class CodeExplorerDatabase {
public:
    static constexpr int CategoryCount = caData + 1;
    // Category captions by ordinal; the device category shows the device name instead, when
    // the page names one.
    static const std::array<QString, CategoryCount> Items;

    // Fills both lists from a page: its device text, its registers and its lines (without line
    // ends). Every line gives at most one item per category, named by the source analyser's
    // expression of that category. A page without a device lists no registers, whatever lists
    // an earlier device left. Sorted: the items of each category in case-insensitive caption
    // order (ASCII letters folded up, equal captions in source order). Returns the number of
    // category records.
    int BuildDatabase(const QString &Device, const QStringList &Registers, const QStringList &Lines, bool Sorted);
    // The same from what each line of a page declares, already matched.
    int BuildDatabase(const QString &Device, const QStringList &Registers, const SourceItemCache &Items, bool Sorted);
    void Clear();

    const QVector<ItemRecord> &L0CodeData() const { return fL0; }
    const QVector<ItemRecord> &L1CodeData() const { return fL1; }

private:
    void AddDeclarations(const SourceItemCache &Items);

    QVector<ItemRecord> fL0;
    QVector<ItemRecord> fL1;
};

// The bit names that begin with the register name, in list order, without regard to case
// (so "PORT" collects the bits of PORTA, PORTB, ...). None for an empty name.
QStringList BitNamesForRegister(const QStringList &BitNames, const QString &Register);

// The top line that centres `line` in a view of `visibleLines` lines, kept inside the text.
int CentredTopLine(int line, int visibleLines, int lineCount);
