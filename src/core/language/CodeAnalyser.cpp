#define PCRE2_CODE_UNIT_WIDTH 8
#include "language/CodeAnalyser.h"

#include "TextFile.h"

#include <pcre2.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr uint32_t kItemOptions = PCRE2_CASELESS | PCRE2_MULTILINE;

struct ItemPattern {
    TItemCategory category;
    const char *expression;
    const char *pattern;
    // The word a line must begin with (after tabs and blanks) to match, in lower case; none for labels.
    const char *lead;
};

// One per category, in the order of TItemCategory. Written exactly as the analyser has always
// matched: the quirks (the literal group "(?:_0-9a-z)*", type names taken as prefixes, the
// possessive blanks before the alias look-ahead) are part of what callers see.
constexpr ItemPattern kPatterns[ItemExpressions::kCount] = {
    {caDevice, "DeviceRx", R"(^[\t ]*Device[\t =]+([0-9a-z]*))", "device"},
    // An include name keeps its folders ("sub\Two.inc"), as the compiler reads it.
    {caIncludes, "IncludeRx", R"(^[\t ]*Include[\t ""]+([0-9a-z_\.\-\\/ ]*))", "include"},
    {caDeclares, "DeclareRx", R"(^[\t ]*Declare[\t ]+([a-z_][0-9a-z_]*))", "declare"},
    {caConstants, "ConstantRx", R"(^[\t ]*Symbol[\t ]+([a-z_][0-9a-z_]*))", "symbol"},
    {caVariables, "VariableRx",
     R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)(?:_0-9a-z)*([\t ]+as[\t ]+(?:bit|byte|word|dword|float|sbyte|sword|sdword|string)))",
     "dim"},
    {caVarArry, "VarArryRx",
     R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)\[[0-9a-z_]*\][\t ]+as[\t ]+(?:bit|byte|word|dword|float|sbyte|sword|sdword))",
     "dim"},
    {caAliases, "AliaseRx",
     R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)[\t ]+as[\t ]*+(?!(?:bit|byte|word|dword|float|sbyte|sword|sdword|string|code)))",
     "dim"},
    {caLabels, "LabelRx", R"(^[\t ]*([a-z][0-9a-z_]*):)", nullptr},
    {caSubs, "SubsRx", R"(^[\t ]*Sub[\t ]+([a-z_][0-9a-z_]*))", "sub"},
    {caProcedures, "ProcedureRx", R"(^[\t ]*Proc[\t ]+([a-z_][0-9a-z_]*))", "proc"},
    {caPreprocessor, "PreProcRx", R"(^[\t ]*\$Define[\t ]+([a-z_][0-9a-z_]*))", "$define"},
    {caData, "DataRx", R"(^[\t ]*Dim[\t ]+([a-z_][0-9a-z_]*)(?:_0-9a-z)*([\t ]+as[\t ]+(?:code)))",
     "dim"},
    {caParameters, "ParameterRx", R"(^[\t ]*Proc[\t ]+[a-z_][0-9a-z_]+(\(+[a-z_ ,.][0-9a-z_ ,.]+\)*))", "proc"},
    {caXtal, "XtalRx", R"(^[\t ]*Declare[\t ]*Xtal[\t =]+([0-9]*))", "declare"},
};

constexpr bool inCategoryOrder()
{
    for (int i = 0; i < ItemExpressions::kCount; ++i)
        if (kPatterns[i].category != i)
            return false;
    return true;
}
static_assert(inCategoryOrder(), "item patterns must be listed in the order of TItemCategory");

constexpr const char *kValidFileName =
    R"(^(?!((con|prn|aux)((\.[^\\/:*?<>|]{1,3}$)|$))|[\s\.])[^\\/:*?<>|]{1,254}$)";
constexpr const char *kLangDefRegion = R"(^[\t ]*proc|isr|do|select|while|repeat|for|if|\$if|\$ifdef|\$ifndef)";

// Calls `visit` for every line of the text the lines make when joined with line ends: a list
// entry that holds CR or LF itself is several lines, as it is in the joined text.
template <typename Visit>
void forEachLine(const QStringList &lines, Visit visit)
{
    for (const QString &entry : lines)
        TextFile::forEachLine(entry, visit);
}

// The line as UTF-8 into `out`, reusing its room: most lines are ASCII and copy byte for byte.
// True when the line is ASCII, so that byte offsets into `out` are character offsets into it.
bool toUtf8(QStringView line, QByteArray &out)
{
    out.resize(line.size());
    char *o = out.data();
    for (const QChar c : line) {
        if (c.unicode() >= 0x80) {
            out = line.toUtf8();
            return false;
        }
        *o++ = char(c.unicode());
    }
    return true;
}

// Could the text at `pos` be `word` (lower-case ASCII) under the expressions' caseless matching?
// A character outside ASCII may be a case variant of an ASCII letter (the Kelvin sign of "k", the
// long s), so it leaves the answer to the expression.
bool mayBeWord(QStringView line, qsizetype pos, const char *word)
{
    for (; *word; ++word, ++pos) {
        if (pos >= line.size())
            return false;
        const char16_t c = line[pos].unicode();
        // ASCII letters differ from their lower case in bit 5 only.
        if (c < 0x80 && (c | 0x20) != uchar(*word))
            return false;
    }
    return true;
}

bool isAsciiLetter(char16_t c) { return (c | 0x20) >= u'a' && (c | 0x20) <= u'z'; }

// Could the text at `pos` be a name followed by a colon (a label)?
bool mayBeLabel(QStringView line, qsizetype pos)
{
    const auto *p = reinterpret_cast<const char16_t *>(line.data());
    if (pos >= line.size() || (p[pos] < 0x80 && !isAsciiLetter(p[pos])))
        return false;
    for (++pos; pos < line.size(); ++pos) {
        const char16_t c = p[pos];
        if (c >= 0x80 || c == u':')
            return true;
        if (!isAsciiLetter(c) && (c < u'0' || c > u'9') && c != u'_')
            return false;
    }
    return false;
}

// Whether the text holds `word` (lower-case ASCII) in any letter case.
bool containsAscii(QStringView text, const char *word)
{
    const qsizetype length = qsizetype(std::strlen(word));
    for (qsizetype at = 0; at + length <= text.size(); ++at)
        if (mayBeWord(text, at, word) && std::all_of(text.begin() + at, text.begin() + at + length,
                                                      [](QChar c) { return c.unicode() < 0x80; }))
            return true;
    return false;
}

// For each first character of a line (after tabs and blanks), the categories whose first word
// may begin with it: ASCII letters in either case; anything outside ASCII may be any letter.
struct LeadTable {
    std::array<uint32_t, 0x80> byFirst{};
    uint32_t all = 0;
    uint32_t labels = 0;
    LeadTable()
    {
        for (const ItemPattern &p : kPatterns) {
            all |= 1u << p.category;
            if (!p.lead) {
                labels |= 1u << p.category;
                continue;
            }
            const auto first = uchar(p.lead[0]);
            byFirst[first] |= 1u << p.category;
            if (isAsciiLetter(first))
                byFirst[first & ~0x20] |= 1u << p.category;
        }
    }
};

// The categories among `wanted` whose expression may match the line.
uint32_t mayMatch(QStringView line, uint32_t wanted)
{
    static const LeadTable table;
    qsizetype pos = 0;
    while (pos < line.size() && (line[pos] == QLatin1Char(' ') || line[pos] == QLatin1Char('\t')))
        ++pos;
    if (pos == line.size())
        return 0;
    const char16_t first = line[pos].unicode();
    const uint32_t leads = wanted & (first < 0x80 ? table.byFirst[first] : table.all) & ~table.labels;
    uint32_t categories = 0;
    for (int c = 0; leads >> c; ++c)
        if ((leads & (1u << c)) && mayBeWord(line, pos, kPatterns[c].lead))
            categories |= 1u << c;
    if ((wanted & table.labels) && mayBeLabel(line, pos))
        categories |= wanted & table.labels;
    // A code table's declaration names its type: a "Dim" line without the word is none (no
    // letter of "code" has a case variant outside ASCII).
    if ((categories & (1u << caData)) && !containsAscii(line.sliced(pos), "code"))
        categories &= ~(1u << caData);
    return categories;
}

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
    for (int i = 0; i < kCount; ++i)
        rx[i] = std::make_unique<CompiledExpression>(kPatterns[i].pattern, kItemOptions, jit);
}

const CompiledExpression &ItemExpressions::expression(TItemCategory category) const { return *rx[category]; }

QString ItemExpressions::items(const QStringList &sourceCode, TItemCategory category) const
{
    return scan(sourceCode, {category})[category].join(QLatin1Char(','));
}

namespace {

// Calls `found(category, name)` for every category among `wanted` whose expression matches the
// line, in category order.
template <typename Found>
void scanOneLine(const std::array<std::unique_ptr<CompiledExpression>, ItemExpressions::kCount> &rx, QStringView line,
                 uint32_t wanted, CompiledExpression::Scratch &scratch, QByteArray &utf8, Found found)
{
    // Every match starts at a line start and stays within its line, so each line is searched on
    // its own, and only for the categories whose first word it may begin with.
    const uint32_t candidates = mayMatch(line, wanted);
    if (!candidates)
        return;
    const bool ascii = toUtf8(line, utf8);
    for (int c = 0; c < ItemExpressions::kCount; ++c) {
        if (!(candidates & (1u << c)))
            continue;
        if (const auto capture = rx[c]->firstCapture(utf8, scratch))
            found(TItemCategory(c), ascii ? line.sliced(capture->start, capture->length).toString()
                                          : QString::fromUtf8(utf8.constData() + capture->start, capture->length));
    }
}

}  // namespace

TItemLists ItemExpressions::scan(const QStringList &sourceCode, ItemCategorySet categories) const
{
    TItemLists found;
    CompiledExpression::Scratch scratch;
    QByteArray utf8;
    forEachLine(sourceCode, [&](QStringView line) {
        scanOneLine(rx, line, categories.mask(), scratch, utf8,
                    [&found](TItemCategory category, QString &&name) { found[category] << std::move(name); });
    });
    return found;
}

void ItemExpressions::scanLine(QStringView line, ItemCategorySet categories, LineScratch &scratch,
                               const std::function<void(TItemCategory, QString &&)> &found) const
{
    scanOneLine(rx, line, categories.mask(), scratch.match, scratch.utf8,
                [&found](TItemCategory category, QString &&name) { found(category, std::move(name)); });
}

bool ItemExpressions::lastItem(const QString &sourceCode, TItemCategory category, QString &result) const
{
    const SearchText text(sourceCode);
    const QList<CompiledExpression::Capture> found = rx[category]->captures(text);
    if (found.isEmpty())
        return false;
    result = CompiledExpression::captured(text, found.last());
    return true;
}

void BuildCompiledExpressions() { shared(); }

const ItemExpressions &SharedItemExpressions() { return shared(); }

QString GetItems(const QStringList &SourceCode, TItemCategory ItemCategory)
{
    return shared().items(SourceCode, ItemCategory);
}

TItemLists ScanItems(const QStringList &SourceCode, ItemCategorySet Categories)
{
    return shared().scan(SourceCode, Categories);
}

bool GetItems(const QString &SourceCode, TItemCategory ItemCategory, QString &Result)
{
    return shared().lastItem(SourceCode, ItemCategory, Result);
}

bool IsValidFileName(const QString &text) { return validFileNameRx().matches(text); }

bool IsLangDefRegion(const QString &text) { return langDefRegionRx().matches(text); }
