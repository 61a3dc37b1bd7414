#pragma once
// What each line of a page's text declares, kept line by line: an edit marks the lines it
// touched, and only those are matched again when the items are next asked for. The page's
// one-second refresh and the code explorer then cost the lines typed in, not the whole text.
#include "language/CodeAnalyser.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <vector>

// One item of the text: the line it is on and the name it declares.
struct LineItem {
    int Line = 0;
    QString Name;
};

class SourceItemCache {
public:
    // The categories the page and the code explorer ask for.
    static constexpr ItemCategorySet Categories{caDevice,   caIncludes, caDeclares, caConstants,    caVariables,
                                                 caVarArry,  caAliases,  caLabels,   caSubs,         caProcedures,
                                                 caPreprocessor, caData, caXtal};
    using TLists = std::array<QList<LineItem>, caXtal + 1>;

    // The whole text, matched now. Safe on another thread for items no other thread uses.
    void Reset(const QStringList &lines);
    // The same for lines that `adjust` turns into what they will be (a tab turned to blanks),
    // writing into the buffer it is given when it changes a line. Only a change of blanks and
    // tabs is allowed: the analyser parts words at either alike.
    using TAdjust = std::function<QStringView(const QString &line, QString &buffer)>;
    void Reset(const QStringList &lines, const TAdjust &adjust);
    // The whole text was replaced: every line is matched when the items are next asked for.
    void Invalidate();
    // An edit: the line changed, and `linesAdded` lines were inserted after it (removed after it
    // when negative), as the editor reports an insertion or a deletion.
    void Edited(int line, int linesAdded);
    // Matches the lines changed since, reading one line with `lineText` or, when many changed,
    // the whole text with `allLines`.
    void Refresh(const std::function<QString(int)> &lineText, const std::function<QStringList()> &allLines);
    bool Current() const { return fDirtyCount == 0 && !fUnknown; }
    // Changes with every change of the text, and is never the same for two texts of any pages,
    // so that a reader can tell that nothing changed.
    quint64 Revision() const { return fRevision; }
    int LineCount() const { return int(fDirty.size()); }

    // As ScanItems gives them for the same text (the categories asked for among `Categories`).
    TItemLists Items(ItemCategorySet categories) const;
    // The items of each category with their lines, in line order (empty captures too).
    const TLists &ItemsByCategory() const { return fItems; }

private:
    // Matches one line and adds what it declares to the lists, in line order.
    void scan(int line, QStringView text, ItemExpressions::LineScratch &scratch);
    void changed();

    TLists fItems;
    std::vector<bool> fDirty;  // per line: edited since last matched
    int fDirtyCount = 0;
    bool fUnknown = true;  // the lines themselves are not known: read the whole text
    quint64 fRevision = 0;
};
