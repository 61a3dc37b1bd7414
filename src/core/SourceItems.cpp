/*
 * Keeps each line's scan result for a page's text and brings it up to date only when asked. Reset
 * scans every line; Edited splices the line vector to follow an insertion or deletion and marks
 * the touched line dirty; Refresh rescans just the dirty lines, or the whole text when it is
 * unknown or more than 1000 lines are dirty. Items and ItemsByCategory walk each line's category
 * bits, pairing each set bit with the name stored in the same order. fDirtyCount must equal the
 * number of dirty lines for Current to be right.
 */
#include "SourceItems.h"

#include <algorithm>
#include <bit>

namespace {

// Past this many changed lines the whole text is read at once rather than line by line.
constexpr int WholeTextThreshold = 1000;

}  // namespace

// The old names are dropped first, and the array stays null when the scan gave no names; the line
// is clean afterwards.
void TSourceItems::set(Line &line, const TLineItems &items)
{
    line.found = items.found;
    line.dirty = false;
    line.names.reset();
    if (items.names.isEmpty())
        return;
    line.names = std::make_unique<QString[]>(size_t(items.names.size()));
    std::copy(items.names.begin(), items.names.end(), line.names.get());
}

void TSourceItems::Reset(const QStringList &lines)
{
    const QList<TLineItems> scanned = SharedItemExpressions().scanEachLine(lines, Categories);
    fLines = std::vector<Line>(size_t(scanned.size()));
    for (qsizetype i = 0; i < scanned.size(); ++i)
        set(fLines[size_t(i)], scanned[i]);
    // Every line was just scanned, so nothing is dirty and the text is known.
    fDirtyCount = 0;
    fUnknown = false;
    ++fRevision;
}

void TSourceItems::Invalidate()
{
    fUnknown = true;
    ++fRevision;
}

void TSourceItems::markDirty(int line)
{
    if (line < 0 || line >= LineCount() || fLines[size_t(line)].dirty)
        return;
    fLines[size_t(line)].dirty = true;
    ++fDirtyCount;
}

void TSourceItems::Edited(int line, int linesAdded)
{
    // The revision moves on every edit, even while the text is unknown.
    ++fRevision;
    if (fUnknown)
        return;
    if (line < 0 || line >= LineCount()) {
        Invalidate();  // an edit the lines do not know (the first line of an empty page): read them all again
        return;
    }
    if (linesAdded > 0) {
        // Insert the new lines (each waiting to be matched) after the changed one.
        std::vector<Line> added;
        added.resize(size_t(linesAdded));
        fLines.insert(fLines.begin() + line + 1, std::make_move_iterator(added.begin()),
                      std::make_move_iterator(added.end()));
        fDirtyCount += linesAdded;
    } else if (linesAdded < 0) {
        const auto first = fLines.begin() + line + 1;
        // Clamped to the lines after the changed one: deleting 5 with 3 lines left removes those
        // 3, and their dirty marks leave the count first.
        const auto last = first + std::min<qsizetype>(-linesAdded, fLines.end() - first);
        fDirtyCount -= int(std::count_if(first, last, [](const Line &l) { return l.dirty; }));
        fLines.erase(first, last);
    }
    // markDirty skips a line already dirty, so the count is not raised twice.
    markDirty(line);
}

void TSourceItems::Refresh(const std::function<QString(int)> &lineText, const std::function<QStringList()> &allLines)
{
    if (Current())
        return;
    if (fUnknown || fDirtyCount > WholeTextThreshold) {
        Reset(allLines());
        return;
    }
    const ItemExpressions &expressions = SharedItemExpressions();
    // Stops once the count reaches zero, so clean lines after the last dirty one are not visited.
    for (size_t i = 0; i < fLines.size() && fDirtyCount > 0; ++i) {
        if (!fLines[i].dirty)
            continue;
        set(fLines[i], expressions.scanLine(lineText(int(i)), Categories));
        --fDirtyCount;
    }
}

TItemLists TSourceItems::Items(ItemCategorySet categories) const
{
    TItemLists items;
    const uint32_t wanted = categories.mask() & Categories.mask();
    for (const Line &line : fLines) {
        if (!(line.found & wanted))
            continue;
        int name = 0;
        // Bits are taken lowest first and each consumes the next name: for found = 0b1010, bit 1
        // takes names[0] and bit 3 takes names[1]. The index advances for unwanted bits too,
        // keeping later names aligned.
        for (uint32_t bits = line.found; bits; bits &= bits - 1, ++name) {
            const int category = std::countr_zero(bits);
            if (wanted & (1u << category))
                items[category] << line.names[name];
        }
    }
    return items;
}

std::array<QList<TLineItem>, caXtal + 1> TSourceItems::ItemsByCategory() const
{
    std::array<QList<TLineItem>, caXtal + 1> items;
    for (size_t i = 0; i < fLines.size(); ++i) {
        const Line &line = fLines[i];
        int name = 0;
        for (uint32_t bits = line.found; bits; bits &= bits - 1, ++name)
            if (!line.names[name].isEmpty())
                items[std::countr_zero(bits)].append({int(i), line.names[name]});
    }
    return items;
}
