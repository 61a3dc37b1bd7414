/*
 * Builds the seventeen element styles from the highlight colours and the keyword database's
 * classes. It also keeps a table from lower-cased word to per-list counts, so WordStyle can answer
 * with the lowest list that holds a word. SetWords changes page lists through ChangeWords, which
 * moves only the words that differ. The words whose style moved are recorded in fLastChange, the
 * generation is bumped and wordsChanged is emitted. Style setters emit stylesChanged instead.
 * CheckKeyword and CompletedWord apply the autoformat case to words that FindWord finds among
 * database keywords and then page lists.
 */
#include "language/Styler.h"

#include "language/KeywordDatabase.h"
#include "StringUtils.h"

#include <QSet>

#include <algorithm>
#include <bit>

namespace {

// Completion case rules change ASCII letters only, as the compiler's own case rules do.
QString asciiCase(const QString &word, bool upper)
{
    // Only ASCII letters change. For example "Print" upper-cased gives "PRINT", while a non-ASCII
    // letter keeps its case.
    QString result = word;
    for (QChar &c : result) {
        const char16_t u = c.unicode();
        if (upper && u >= 'a' && u <= 'z')
            c = QChar(u - 32);
        else if (!upper && u >= 'A' && u <= 'Z')
            c = QChar(u + 32);
    }
    return result;
}

std::string lowerKey(const QString &word)
{
    // toStdString gives UTF-8, and only bytes 'A' to 'Z' are lowered, so multi-byte characters
    // pass through unchanged. WordStyle lookups must use this same form.
    std::string key = word.toStdString();
    for (char &c : key)
        if (c >= 'A' && c <= 'Z')
            c = char(c + 32);
    return key;
}

QString keywordName(const QString &entry)
{
    // Entries without '=' give indexOf -1, and left(-1) returns the whole entry.
    return entry.left(entry.indexOf('='));
}

// The page lists completion searches after the database, in this order.
constexpr int kPageLists[] = {hiDeviceName, hiIdentifier, hiPreProcDefine, hiSFR, hiSFRBitName, hiSymbol};

const QStringList kInternalVars = {
    "PP0", "PP0H", "PP1", "PP1H", "PP2", "PP2H", "PP3", "PP3H", "PP4", "PP4H", "PP5", "PP5H",
    "PP6", "PP6H", "PP7", "PP7H", "PP8", "PP9H", "GEN", "GENH", "GEN2", "GEN2H", "PRTA1", "PRTA1H",
    "PRTA2", "PRTA2H", "PINM1", "PINM1H", "PINM2", "PINM2H", "BPF", "BPFH"};

}  // namespace

Styler::Styler(const HighlightStyle &highlights, const EditorPreferences &prefs,
                                     const QString &databasePath, QObject *parent)
    : QObject(parent),
      fComment(highlights.Comment),
      fNumber(highlights.Number),
      fHighlightColor(prefs.HighLights),
      fFontName(prefs.FontName),
      fFontSize(prefs.FontSize > 0 ? prefs.FontSize : 10),
      fPageColour(prefs.PageColour),
      fAutoformat(prefs.Autoformat)
{
    // Runs before the styles are added because the keywords lambda reads fKeywords. Its result is
    // ignored, and a failed read leaves the keyword classes empty.
    BuildKeywordList(databasePath);

    // SkipEmptyParts makes a class with no keywords an empty list rather than one empty word.
    auto keywords = [this](const QString &cls) { return GetKeywords(cls).split("\r\n", Qt::SkipEmptyParts); };
    auto add = [this](const char *caption, TStyleKind kind, const FontDetail &font,
                      const QStringList &words = {}, const QString &symbols = {}) {
        fStyles.append({QString::fromLatin1(caption), kind, font, words, symbols});
    };
    // The order of the add calls fixes each style's index, which must match THighlighterItem and
    // hiString, hiSymbol and hiDelimiters. Reordering would shift the kPageLists lookups and the
    // bits in the word table.
    const auto K = TStyleKind::Keyword;
    add("Declares", K, highlights.Declare, keywords("KEYWORDDECLARE"));
    add("Device Name", K, highlights.DeviceName);
    add("Identifier", K, highlights.Identifier);
    add("InternalVar", K, highlights.InternalVar, kInternalVars);
    add("Assembler", K, highlights.KeywordASM, keywords("KEYWORDASM"));
    add("Important", K, highlights.KeywordImportant, keywords("KEYWORDIMPORTANT"));
    add("Macro", K, highlights.KeywordMacro, keywords("KEYWORDMACRO"));
    add("Tavrin Keyword", K, highlights.KeywordTavrin, keywords("KEYWORD") + QStringList{"Sub", "EndSub", "ExitSub"});
    add("User Keyword", K, highlights.KeywordUser, keywords("KEYWORDUSER"));
    add("Parenthesis []{}()", TStyleKind::Symbol, highlights.Parenthesis, {}, "(){}[]");
    add("PreProcessor", K, highlights.PreProcessor, keywords("KEYWORDPREPROCESSOR"));
    add("PreProcessor Define", K, highlights.PreProcessorDefine);
    add("SFR", K, highlights.SFR);
    add("SFRBitName", K, highlights.SFRBitName);
    add("String (Double Quote)", TStyleKind::Bracket, highlights.fString, {}, "\"");
    add("Symbol", K, highlights.Symbol);
    add("Symbols Delimiters", TStyleKind::Symbol, highlights.Delimiters, {}, " ,;:.!(){}[]=+-*\\/^%<>\r\n");
    // Built once all seventeen styles exist. It sets the last change to "all" without emitting
    // wordsChanged.
    RebuildWordTable();
}

bool Styler::BuildKeywordList(const QString &databasePath)
{
    KeywordDatabase database;
    // An empty path skips loading. Either way a failed read leaves both lists empty, because the
    // database parses no lines.
    const bool read = !databasePath.isEmpty() && database.load(databasePath);
    fKeywords = database.keywords();
    fHints = database.hints();
    return read;
}

QString Styler::GetKeywords(const QString &highlighterClass) const
{
    QStringList names;
    for (const QString &entry : fKeywords) {
        const int eq = entry.indexOf('=');
        // Exact, case-sensitive comparison with the upper-cased class stored after '='. For
        // example "Dim=KEYWORDDECLARE" matches only "KEYWORDDECLARE".
        if (QStringView(entry).mid(eq + 1) == highlighterClass)
            names << entry.left(eq);
    }
    return names.join("\r\n");
}

QString Styler::GetHints() const
{
    return fHints.join("\r\n");
}

QString Styler::FindWord(const QString &word) const
{
    // Database keywords are searched first, then page lists in kPageLists order. The first match's
    // stored spelling wins.
    for (const QString &entry : fKeywords) {
        const QString name = keywordName(entry);
        if (sameText(name, word))
            return name;
    }
    for (int index : kPageLists)
        for (const QString &entry : fStyles.at(index).Words)
            if (sameText(entry, word))
                return entry;
    return QString();
}

QString Styler::CheckKeyword(const QString &word) const
{
    // An empty or unknown word comes back unchanged in every mode. For example, under fmDatabase
    // typed "print" with a database entry "Print" gives "Print", and under fmUpper it gives
    // "PRINT".
    const QString found = word.isEmpty() ? QString() : FindWord(word);
    if (found.isEmpty())
        return word;
    switch (fAutoformat) {
    case fmDatabase: return found;
    case fmUpper: return asciiCase(word, true);
    case fmLower: return asciiCase(word, false);
    case fmNone: break;
    }
    return word;
}

QString Styler::CompletedWord(const QString &typed, const QString &entry) const
{
    // What the user typed keeps its letters under fmNone; the list supplies the rest.
    if (fAutoformat == fmNone && entry.startsWith(typed, Qt::CaseInsensitive))
        return typed + entry.mid(typed.size());
    // For example, under fmNone typed "pri" with entry "Print" gives "pri" + "nt" = "print".
    // Otherwise the entry takes the autoformat case.
    return CheckKeyword(entry);
}

void Styler::UpdateHighlighter(const FontDetail &value, int index)
{
    // An out-of-range index is ignored without a signal. Only style, colour and background are
    // copied, and the other font fields stay.
    if (index < 0 || index >= ElementCount)
        return;
    FontDetail &font = fStyles[index].Font;
    font.Style = value.Style;
    font.Color = value.Color;
    font.BKColor = value.BKColor;
    emit stylesChanged();
}

void Styler::SetCommentStyle(const FontDetail &value)
{
    fComment = value;
    emit stylesChanged();
}

void Styler::SetNumberStyle(const FontDetail &value)
{
    fNumber = value;
    emit stylesChanged();
}

void Styler::SetEditorFont(const QString &name, int size)
{
    fFontName = name;
    fFontSize = size > 0 ? size : 10;
    emit stylesChanged();
}

void Styler::SetPageColour(TColorRef colour)
{
    fPageColour = colour;
    emit stylesChanged();
}

void Styler::SetWords(int index, const QStringList &words) { SetWords({{index, words}}); }

void Styler::SetWords(std::initializer_list<std::pair<int, const QStringList &>> lists)
{
    bool changed = false;
    // Reset before the loop, so a call that changes nothing leaves an empty, non-"all" change and
    // emits nothing.
    fLastChange = {false, {}};
    for (const auto &[index, words] : lists) {
        // Only keyword-kind styles take words. Symbol and bracket indexes, and indexes out of
        // range, are skipped.
        if (index < 0 || index >= ElementCount || fStyles.at(index).Kind != TStyleKind::Keyword)
            continue;
        if (fStyles.at(index).Words == words)
            continue;
        // Typing changes a word or two of a list: only those move in the table.
        ChangeWords(index, fStyles.at(index).Words, words);
        fStyles[index].Words = words;
        changed = true;
    }
    if (!changed)
        return;
    std::vector<std::string> &words = fLastChange.words;
    std::sort(words.begin(), words.end());
    // A word can be noted by several lists, or by both a removal and an addition. Sorting and
    // unique leave each word once.
    words.erase(std::unique(words.begin(), words.end()), words.end());
    ++fWordsGeneration;
    emit wordsChanged();
}

void Styler::ChangeWords(int index, const QStringList &before, const QStringList &after)
{
    // The lists keep source order, so what changed lies between an equal start and an equal end.
    qsizetype first = 0;
    // Skips the common prefix.
    while (first < before.size() && first < after.size() && before[first] == after[first])
        ++first;
    qsizetype lastBefore = before.size(), lastAfter = after.size();
    // Skips the common suffix without crossing the prefix. For example, before [a,b,c] and after
    // [a,x,c] give first=1 and both ends 2, so only b is removed and x added.
    while (lastBefore > first && lastAfter > first && before[lastBefore - 1] == after[lastAfter - 1]) {
        --lastBefore;
        --lastAfter;
    }
    auto move = [&](const QString &word, int delta) {
        std::string key = lowerKey(word);
        auto it = fWordTable.find(key);
        if (it == fWordTable.end())
            it = fWordTable.emplace(std::move(key), WordEntry()).first;
        WordEntry &entry = it->second;
        // A word's style is its lowest set list bit, or -1 when it is in no list.
        const int styleBefore = entry.lists ? std::countr_zero(entry.lists) : -1;
        entry.count[index] = quint32(int(entry.count[index]) + delta);
        // The list's bit stays set exactly while its count is non-zero, so a word held twice keeps
        // its bit until both copies go.
        entry.lists = entry.count[index] ? entry.lists | (1u << index) : entry.lists & ~(1u << index);
        // Pushed before any erase below, which would invalidate the key this reads.
        if ((entry.lists ? std::countr_zero(entry.lists) : -1) != styleBefore)
            fLastChange.words.push_back(it->first);
        // Entries with no list are dropped, so the table never holds a zero mask that countr_zero
        // would turn into 32.
        if (!entry.lists)
            fWordTable.erase(it);
    };
    for (qsizetype i = first; i < lastBefore; ++i)
        move(before[i], -1);
    for (qsizetype i = first; i < lastAfter; ++i)
        move(after[i], +1);
}

QString Styler::HintFor(const QString &word) const
{
    if (word.isEmpty())
        return QString();
    // The hint line starts with the keyword; the parameters follow it directly.
    for (const QString &hint : fHints) {
        // The character after the word must be ' ', '(' or '<'. This keeps a word from matching
        // the hint of a longer keyword that merely begins with it.
        if (hint.size() > word.size() && hint.startsWith(word, Qt::CaseInsensitive)) {
            const QChar next = hint.at(word.size());
            if (next == ' ' || next == '(' || next == '<')
                return hint;
        }
    }
    return QString();
}

QStringList Styler::CompletionWords() const
{
    QStringList words;
    QSet<QString> seen;
    auto take = [&](const QString &word) {
        // Duplicates are detected by lower case, keeping the first spelling seen, so database
        // keywords win over page-list words.
        if (!word.isEmpty() && !seen.contains(word.toLower())) {
            seen.insert(word.toLower());
            words << word;
        }
    };
    for (const QString &entry : fKeywords)
        take(keywordName(entry));
    for (int index : kPageLists)
        for (const QString &word : fStyles.at(index).Words)
            take(word);
    sortText(words);
    return words;
}

const QList<FoldRegion> &Styler::FoldRegions()
{
    // A function-local static is built once on first use, with thread-safe initialisation. All
    // names are lower case.
    static const QList<FoldRegion> regions = {
        {"proc", "endproc"}, {"isr", "endisr"}, {"do", "loop"}, {"select", "endselect"},
        {"while", "wend"}, {"repeat", "until"}, {"for", "next"}, {"if", "endif"},
        {"$if", "$endif"}, {"$ifdef", "$endif"}, {"$ifndef", "$endif"}, {"sub", "endsub"}};
    return regions;
}

int Styler::WordStyle(std::string_view lowerWord) const
{
    const auto it = fWordTable.find(lowerWord);
    // The lookup takes the string_view directly through the transparent hash and equal_to<>,
    // without building a std::string. countr_zero picks the lowest list index.
    return it == fWordTable.end() ? -1 : std::countr_zero(it->second.lists);
}

void Styler::RebuildWordTable()
{
    fWordTable.clear();
    // Every word may have changed style, so the change is marked "all". No signal is emitted and
    // the generation is not bumped here.
    fLastChange = {true, {}};
    for (int index = 0; index < ElementCount; ++index)
        for (const QString &word : fStyles.at(index).Words) {
            WordEntry &entry = fWordTable[lowerKey(word)];
            // Counts each occurrence, including duplicates within one list, so ChangeWords'
            // decrements balance these increments.
            ++entry.count[index];
            entry.lists |= 1u << index;  // the lowest list gives the style
        }
}
