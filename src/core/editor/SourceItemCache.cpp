#include "editor/SourceItemCache.h"

#include <algorithm>
#include <atomic>

namespace {

// Past this many changed lines the whole text is read at once rather than line by line.
constexpr int WholeTextThreshold = 1000;

// The first item of the list on or after the line.
QList<LineItem>::iterator firstFrom(QList<LineItem> &items, int line)
{
    return std::lower_bound(items.begin(), items.end(), line, [](const LineItem &item, int l) { return item.Line < l; });
}

}  // namespace

void SourceItemCache::changed()
{
    static std::atomic<quint64> revisions = 0;  // of every page's items
    fRevision = ++revisions;
}

void SourceItemCache::scan(int line, QStringView text, ItemExpressions::LineScratch &scratch)
{
    SharedItemExpressions().scanLine(text, Categories, scratch, [this, line](TItemCategory category, QString &&name) {
        QList<LineItem> &items = fItems[category];
        // Lines are matched in order on a reset, and one by one after edits.
        if (items.isEmpty() || items.last().Line < line)
            items.append({line, std::move(name)});
        else
            items.insert(firstFrom(items, line), {line, std::move(name)});
    });
}

void SourceItemCache::Reset(const QStringList &lines)
{
    Reset(lines, [](const QString &line, QString &) { return QStringView(line); });
}

void SourceItemCache::Reset(const QStringList &lines, const TAdjust &adjust)
{
    fItems = {};
    ItemExpressions::LineScratch scratch;
    QString buffer;
    QList<LineItem> &includes = fItems[caIncludes];
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const int line = int(i);
        scan(line, lines[i], scratch);
        // Blanks and tabs part words alike; only an include name can run on over blanks that
        // were a tab, so only a line naming an include is matched again as adjusted.
        if (includes.isEmpty() || includes.last().Line != line)
            continue;
        const QStringView adjusted = adjust(lines[i], buffer);
        if (adjusted.data() == lines[i].constData())
            continue;
        for (QList<LineItem> &items : fItems)
            if (!items.isEmpty() && items.last().Line == line)
                items.removeLast();
        scan(line, adjusted, scratch);
    }
    fDirty.assign(size_t(lines.size()), false);
    fDirtyCount = 0;
    fUnknown = false;
    changed();
}

void SourceItemCache::Invalidate()
{
    fUnknown = true;
    changed();
}

void SourceItemCache::Edited(int line, int linesAdded)
{
    changed();
    if (fUnknown)
        return;
    if (line < 0 || line >= LineCount()) {
        Invalidate();  // an edit the lines do not know (the first line of an empty page): read them all again
        return;
    }
    if (linesAdded != 0) {
        // Lines removed after the line take their items with them; the items below move.
        const int removedUpTo = linesAdded < 0 ? std::min(line - linesAdded, LineCount() - 1) : line;
        for (QList<LineItem> &items : fItems) {
            const auto from = firstFrom(items, line + 1);
            const auto to = firstFrom(items, removedUpTo + 1);
            for (auto it = items.erase(from, to); it != items.end(); ++it)
                it->Line += linesAdded;
        }
        if (linesAdded > 0) {
            fDirty.insert(fDirty.begin() + line + 1, size_t(linesAdded), true);
            fDirtyCount += linesAdded;
        } else {
            const auto first = fDirty.begin() + line + 1;
            const auto last = fDirty.begin() + removedUpTo + 1;
            fDirtyCount -= int(std::count(first, last, true));
            fDirty.erase(first, last);
        }
    }
    if (!fDirty[size_t(line)]) {
        fDirty[size_t(line)] = true;
        ++fDirtyCount;
    }
}

void SourceItemCache::Refresh(const std::function<QString(int)> &lineText, const std::function<QStringList()> &allLines)
{
    if (Current())
        return;
    if (fUnknown || fDirtyCount > WholeTextThreshold) {
        Reset(allLines());
        return;
    }
    ItemExpressions::LineScratch scratch;
    for (size_t i = 0; i < fDirty.size() && fDirtyCount > 0; ++i) {
        if (!fDirty[i])
            continue;
        const int line = int(i);
        for (QList<LineItem> &items : fItems) {
            const auto at = firstFrom(items, line);
            if (at != items.end() && at->Line == line)
                items.erase(at);
        }
        scan(line, lineText(line), scratch);
        fDirty[i] = false;
        --fDirtyCount;
    }
}

TItemLists SourceItemCache::Items(ItemCategorySet categories) const
{
    TItemLists lists;
    for (int c = 0; c < int(fItems.size()); ++c) {
        if (!(categories.mask() & Categories.mask() & (1u << c)))
            continue;
        lists[c].reserve(fItems[c].size());
        for (const LineItem &item : fItems[c])
            lists[c] << item.Name;
    }
    return lists;
}
