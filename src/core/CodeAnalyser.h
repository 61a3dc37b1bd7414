#pragma once
// The source analyser: which names of one kind a BASIC text declares (device, includes, variables,
// procedures, ...), found by one fixed expression per kind, compiled once at start-up and shared.
// Also the file-name test of the project setup and the fold-region test of the metadata file.
#include "CompiledExpression.h"
#include "QMXIDETypes.h"

#include <QMutex>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// The fourteen item expressions of one engine. The program uses one shared set (below); a second
// set without the JIT exists only to compare the two.
class ItemExpressions {
public:
    explicit ItemExpressions(CompiledExpression::Jit jit = CompiledExpression::Jit::On);

    // Group 1 of every match over the lines joined with CR LF (one after the last line too),
    // joined with ","; empty captures and duplicates stay.
    QString items(const QStringList &sourceCode, TItemCategory category) const;
    // Group 1 of the last match in the text into `result`; without a match `result` keeps its
    // value. True when there was a match.
    bool lastItem(const QString &sourceCode, TItemCategory category, QString &result) const;

    const CompiledExpression &expression(TItemCategory category) const;
    static constexpr int kCount = caXtal + 1;

private:
    // The lines joined with CR LF as UTF-8. Callers ask several categories of one text in a row,
    // so the last list's text is kept and made again only for another list.
    const SearchText &joined(const QStringList &lines) const;

    std::array<std::unique_ptr<CompiledExpression>, kCount> rx;
    mutable QMutex lastLock;
    mutable QStringList lastLines;  // shares the caller's list, so any change to it detaches
    mutable SearchText lastText;
};

// Compiles the shared expressions; called once at start-up, before any query.
void BuildCompiledExpressions();
// The shared set, for callers that match one text against several categories themselves.
const ItemExpressions &SharedItemExpressions();

QString GetItems(const QStringList &SourceCode, TItemCategory ItemCategory);
bool GetItems(const QString &SourceCode, TItemCategory ItemCategory, QString &Result);

// 1 to 254 characters, none of \ / : * ? < > |, not starting with white space or a dot, and not
// "con", "prn" or "aux" alone or with an extension of 1 to 3 characters.
bool IsValidFileName(const QString &text);
// True when the text starts (after tabs and blanks) with "proc" or holds any of the block words
// anywhere, in any case: a loose test ("EndIf" and "Dim Done" count).
bool IsLangDefRegion(const QString &text);
