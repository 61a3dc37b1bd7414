#pragma once
// What each line of a page's text declares, kept line by line: an edit marks the lines it
// touched, and only those are matched again when the items are next asked for. The page's
// one-second refresh and the code explorer then cost the lines typed in, not the whole text.
#include "language/CodeAnalyser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

// One item of the text: the line it is on and the name it declares.
struct TLineItem {
    int Line = 0;
    QString Name;
};

class TSourceItems {
public:
    // The categories the page and the code explorer ask for.
    static constexpr ItemCategorySet Categories{caDevice,   caIncludes, caDeclares, caConstants,    caVariables,
                                                 caVarArry,  caAliases,  caLabels,   caSubs,         caProcedures,
                                                 caPreprocessor, caData, caXtal};

    // The whole text, matched now.
    void Reset(const QStringList &lines);
    // The whole text was replaced: every line is matched when the items are next asked for.
    void Invalidate();
    // An edit: the line changed, and `linesAdded` lines were inserted after it (removed after it
    // when negative), as the editor reports an insertion or a deletion.
    void Edited(int line, int linesAdded);
    // Matches the lines changed since, reading one line with `lineText` or, when many changed,
    // the whole text with `allLines`.
    void Refresh(const std::function<QString(int)> &lineText, const std::function<QStringList()> &allLines);
    bool Current() const { return fDirtyCount == 0 && !fUnknown; }
    // Counts every change of the items' text, so that a reader can tell that nothing changed.
    quint64 Revision() const { return fRevision; }
    int LineCount() const { return int(fLines.size()); }

    // As ScanItems gives them for the same text (the categories asked for among `Categories`).
    TItemLists Items(ItemCategorySet categories) const;
    // The items of each category, in line order, empty names left out.
    std::array<QList<TLineItem>, caXtal + 1> ItemsByCategory() const;

private:
    struct Line {
        uint32_t found = 0;  // categories matched, one bit each
        bool dirty = true;
        std::unique_ptr<QString[]> names;  // one per bit of `found`, in category order
    };
    static void set(Line &line, const TLineItems &items);
    void markDirty(int line);

    std::vector<Line> fLines;
    int fDirtyCount = 0;
    bool fUnknown = true;  // the lines themselves are not known: read the whole text
    quint64 fRevision = 0;
};
