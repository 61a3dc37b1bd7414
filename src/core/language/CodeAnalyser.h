#pragma once
// The source analyser: which names of one kind a BASIC text declares (device, includes, variables,
// procedures, ...), found by one fixed expression per kind, compiled once at start-up and shared.
// Also the file-name test of the project setup and the fold-region test of the metadata file.
#include "language/CompiledExpression.h"
#include "CoreTypes.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <initializer_list>
#include <memory>

// Several categories, one bit each, to ask for in one pass.
class ItemCategorySet {
public:
    constexpr ItemCategorySet(std::initializer_list<TItemCategory> categories)
    {
        for (TItemCategory category : categories)
            bits |= 1u << category;
    }
    constexpr ItemCategorySet operator|(ItemCategorySet other) const { return ItemCategorySet(bits | other.bits); }
    constexpr uint32_t mask() const { return bits; }

private:
    constexpr explicit ItemCategorySet(uint32_t mask) : bits(mask) {}
    uint32_t bits = 0;
};

// What one pass over a text found: group 1 of every match, per category, in line order (empty
// captures and duplicates stay; categories not asked for stay empty).
using TItemLists = std::array<QStringList, caXtal + 1>;

// The fourteen item expressions of one engine. The program uses one shared set (below); a second
// set without the JIT exists only to compare the two.
class ItemExpressions {
public:
    explicit ItemExpressions(CompiledExpression::Jit jit = CompiledExpression::Jit::On);

    // Group 1 of every match over the lines joined with CR LF (one after the last line too),
    // joined with ","; empty captures and duplicates stay.
    QString items(const QStringList &sourceCode, TItemCategory category) const;
    // The same for several categories in one pass over the lines.
    TItemLists scan(const QStringList &sourceCode, ItemCategorySet categories) const;
    // What one line (without line ends) declares: `found(category, name)` for each category of
    // the set whose expression matches it, in category order (empty captures too). The scratch
    // serves many lines in a row.
    struct LineScratch {
        CompiledExpression::Scratch match;
        QByteArray utf8;
    };
    void scanLine(QStringView line, ItemCategorySet categories, LineScratch &scratch,
                  const std::function<void(TItemCategory, QString &&)> &found) const;
    // Group 1 of the last match in the text into `result`; without a match `result` keeps its
    // value. True when there was a match.
    bool lastItem(const QString &sourceCode, TItemCategory category, QString &result) const;

    const CompiledExpression &expression(TItemCategory category) const;
    static constexpr int kCount = caXtal + 1;

private:
    std::array<std::unique_ptr<CompiledExpression>, kCount> rx;
};

// Compiles the shared expressions; called once at start-up, before any query.
void BuildCompiledExpressions();
// The shared set, for callers that match one text against several categories themselves.
const ItemExpressions &SharedItemExpressions();

QString GetItems(const QStringList &SourceCode, TItemCategory ItemCategory);
TItemLists ScanItems(const QStringList &SourceCode, ItemCategorySet Categories);
bool GetItems(const QString &SourceCode, TItemCategory ItemCategory, QString &Result);

// 1 to 254 characters, none of \ / : * ? < > |, not starting with white space or a dot, and not
// "con", "prn" or "aux" alone or with an extension of 1 to 3 characters.
bool IsValidFileName(const QString &text);
// True when the text starts (after tabs and blanks) with "proc" or holds any of the block words
// anywhere, in any case: a loose test ("EndIf" and "Dim Done" count).
bool IsLangDefRegion(const QString &text);
