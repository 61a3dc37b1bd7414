// Compiles one caseless, multi-line PCRE2 pattern per item category (an 8-bit code unit width, as
// set here before the include) into a set that is built on first use and shared. A list query
// joins the lines into a cached text under a mutex and gathers group 1 of every match, while a
// single-text query takes group 1 of the last match. Two standalone patterns, compiled on first
// use, test file names and fold regions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "CodeAnalyser.h"

#include <pcre2.h>

namespace {

// Caseless, so "DIM" and "dim" both match; multi-line, so ^ anchors at each line of the joined
// text.
constexpr uint32_t kItemOptions = PCRE2_CASELESS | PCRE2_MULTILINE;

struct ItemPattern {
    TItemCategory category;
    const char *expression;
    const char *pattern;
};

// One per category, in the order of TItemCategory. Written exactly as the analyser has always
// matched: the quirks (the literal group "(?:_0-9a-z)*", type names taken as prefixes, the
// possessive blanks before the alias look-ahead) are part of what callers see.
constexpr ItemPattern kPatterns[ItemExpressions::kCount] = {
    {caDevice, "DeviceRx", R"(^[\t ]*Device[\t =]+([0-9a-z]*))"},
    {caIncludes, "IncludeRx", R"(^[\t ]*Include[\t ""]+([0-9a-z_\.\- ]*))"},
    {caDeclares, "DeclareRx", R"(^[\t ]*Declare[\t ]+([a-z_][0-9a-z_]*))"},
    {caConstants, "ConstantRx", R"(^[\t ]*Symbol[\t ]+([a-z_][0-9a-z_]*))"},
    {caVariables, "VariableRx",
     R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)(?:_0-9a-z)*([\t ]+as[\t ]+(?:bit|byte|word|dword|float|sbyte|sword|sdword|string)))"},
    {caVarArry, "VarArryRx",
     R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)\[[0-9a-z_]*\][\t ]+as[\t ]+(?:bit|byte|word|dword|float|sbyte|sword|sdword))"},
    {caAliases, "AliaseRx",
     R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)[\t ]+as[\t ]*+(?!(?:bit|byte|word|dword|float|sbyte|sword|sdword|string|code)))"},
    {caLabels, "LabelRx", R"(^[\t ]*([a-z][0-9a-z_]*):)"},
    {caSubs, "SubsRx", R"(^[\t ]*Sub[\t ]+([a-z_][0-9a-z_]*))"},
    {caProcedures, "ProcedureRx", R"(^[\t ]*Proc[\t ]+([a-z_][0-9a-z_]*))"},
    {caPreprocessor, "PreProcRx", R"(^[\t ]*\$Define[\t ]+([a-z_][0-9a-z_]*))"},
    {caData, "DataRx", R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)(?:_0-9a-z)*([\t ]+as[\t ]+(?:code)))"},
    {caParameters, "ParameterRx", R"(^[\t ]*Proc[\t ]+[a-z_][0-9a-z_]+(\(+[a-z_ ,.][0-9a-z_ ,.]+\)*))"},
    {caXtal, "XtalRx", R"(^[\t ]*Declare[\t ]*Xtal[\t =]+([0-9]*))"},
};

constexpr bool inCategoryOrder()
{
    for (int i = 0; i < ItemExpressions::kCount; ++i)
        if (kPatterns[i].category != i)
            return false;
    return true;
}
// Checked at compile time because rx is indexed by the category value; an entry out of order would
// answer with another category's pattern.
static_assert(inCategoryOrder(), "item patterns must be listed in the order of TItemCategory");

constexpr const char *kValidFileName =
    R"(^(?!((con|prn|aux)((\.[^\\/:*?<>|]{1,3}$)|$))|[\s\.])[^\\/:*?<>|]{1,254}$)";
constexpr const char *kLangDefRegion = R"(^[\t ]*proc|isr|do|select|while|repeat|for|if|\$if|\$ifdef|\$ifndef)";

// Created by the first call to shared(), whichever entry point makes it.
std::unique_ptr<ItemExpressions> sharedItems;

// Start-up builds the set; a query that comes earlier still gets an answer instead of a crash.
const ItemExpressions &shared()
{
    if (!sharedItems)
        sharedItems = std::make_unique<ItemExpressions>();
    return *sharedItems;
}

const CompiledExpression &validFileNameRx()
{
    // A function-local static is compiled on first use only, and C++ makes that initialisation
    // thread-safe.
    static const CompiledExpression rx(kValidFileName, PCRE2_CASELESS);
    return rx;
}

const CompiledExpression &langDefRegionRx()
{
    static const CompiledExpression rx(kLangDefRegion, PCRE2_CASELESS);
    return rx;
}

}  // namespace

ItemExpressions::ItemExpressions(CompiledExpression::Jit jit)
{
    // Every category is compiled up front with the same options and JIT choice; kPatterns[i] holds
    // category i, as the static_assert guarantees.
    for (int i = 0; i < kCount; ++i)
        rx[i] = std::make_unique<CompiledExpression>(kPatterns[i].pattern, kItemOptions, jit);
}

const CompiledExpression &ItemExpressions::expression(TItemCategory category) const { return *rx[category]; }

const SearchText &ItemExpressions::joined(const QStringList &lines) const
{
    // The same list data (held here, so no other list can take its place) is the same text.
    const bool same = lines.constData() == lastLines.constData() && lines.size() == lastLines.size();
    // Asking caDevice and then caIncludes of one list joins the lines only once; a copy of that
    // list shares its data and also counts as the same.
    if (!same) {
        // {"Device 16F84", "Dim x as byte"} becomes "Device 16F84\r\nDim x as byte\r\n", while an
        // empty list gives an empty text.
        QString text = lines.join(QLatin1String("\r\n"));
        if (!lines.isEmpty())
            text += QLatin1String("\r\n");
        lastText = SearchText(text);
        lastLines = lines;
    }
    return lastText;
}

QString ItemExpressions::items(const QStringList &sourceCode, TItemCategory category) const
{
    // The lock covers both the cache and the matching that reads the returned reference, because
    // the next list replaces lastText.
    const QMutexLocker lock(&lastLock);
    const SearchText &text = joined(sourceCode);
    QString result;
    bool first = true;
    // The lines "Dim a as byte" and "Dim b as word" under caVariables give "a,b".
    for (const CompiledExpression::Capture &c : rx[category]->captures(text)) {
        if (!first)
            result += ',';
        result += CompiledExpression::captured(text, c);
        first = false;
    }
    return result;
}

bool ItemExpressions::lastItem(const QString &sourceCode, TItemCategory category, QString &result) const
{
    // This path converts its text on each call and reads no cached state, so it takes no lock.
    const SearchText text(sourceCode);
    const QList<CompiledExpression::Capture> found = rx[category]->captures(text);
    if (found.isEmpty())
        return false;
    // Only the last match counts: a text with two Device lines reports the second one.
    result = CompiledExpression::captured(text, found.last());
    return true;
}

// Only forces creation; later calls find the set already built.
void BuildCompiledExpressions() { shared(); }

const ItemExpressions &SharedItemExpressions() { return shared(); }

QString GetItems(const QStringList &SourceCode, TItemCategory ItemCategory)
{
    return shared().items(SourceCode, ItemCategory);
}

bool GetItems(const QString &SourceCode, TItemCategory ItemCategory, QString &Result)
{
    return shared().lastItem(SourceCode, ItemCategory, Result);
}

bool IsValidFileName(const QString &text) { return validFileNameRx().matches(text); }

bool IsLangDefRegion(const QString &text) { return langDefRegionRx().matches(text); }
