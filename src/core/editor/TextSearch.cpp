/*
 * Searches a QString for plain text, with case and whole-word options, forward or backward from a
 * character index; FindAll gathers every match in a forward sweep. Utf8Offsets turns ascending
 * character indices of a text into UTF-8 byte offsets, carrying its position from one call to the
 * next.
 */
#include "editor/TextSearch.h"

namespace TextSearch {

namespace {

// Letters, digits and underscore count as word characters.
bool isWordChar(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_'); }

bool standsAlone(const QString &text, qsizetype start, qsizetype length)
{
    const bool before = start > 0 && isWordChar(text[start - 1]);
    const bool after = start + length < text.size() && isWordChar(text[start + length]);
    return !before && !after;
}

}  // namespace

TextMatch Find(const QString &Text, const QString &What, qsizetype From, const SearchOptions &Options)
{
    if (What.isEmpty())
        return {};
    const Qt::CaseSensitivity cs = Options.MatchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const qsizetype n = What.size();
    if (Options.Down) {
        for (qsizetype at = Text.indexOf(What, qMax<qsizetype>(0, From), cs); at >= 0;
             at = Text.indexOf(What, at + 1, cs))
            if (!Options.WholeWord || standsAlone(Text, at, n))
                return {at, n};
        return {};
    }
    // Backward, a match must end at or before From: with From 6 and a two-character search, starts
    // up to 4 are allowed.
    const qsizetype lastStart = qMin(From, Text.size()) - n;
    if (lastStart < 0)
        return {};
    for (qsizetype at = Text.lastIndexOf(What, lastStart, cs); at >= 0;
         at = at > 0 ? Text.lastIndexOf(What, at - 1, cs) : -1)
        if (!Options.WholeWord || standsAlone(Text, at, n))
            return {at, n};
    return {};
}

QList<TextMatch> FindAll(const QString &Text, const QString &What, const SearchOptions &Options)
{
    SearchOptions down = Options;
    down.Down = true;
    QList<TextMatch> all;
    // Each search resumes at the previous match's end, so matches never overlap: "aa" in "aaa"
    // gives only 0.
    for (TextMatch m = Find(Text, What, 0, down); m.found(); m = Find(Text, What, m.Start + m.Length, down))
        all << m;
    return all;
}

}  // namespace TextSearch

qsizetype Utf8Offsets::At(qsizetype Index)
{
    // The index and offset persist between calls, so the indices asked for must not decrease.
    Q_ASSERT(Index >= fIndex && Index <= fText.size());
    const char16_t *p = fText.utf16();
    const qsizetype size = fText.size();
    for (; fIndex < Index; ++fIndex) {
        const char16_t c = p[fIndex];
        // Each half of a surrogate pair stands for two of its four bytes; a half alone takes three,
        // as Qt writes it.
        const bool paired = QChar::isHighSurrogate(c) ? fIndex + 1 < size && QChar::isLowSurrogate(p[fIndex + 1])
                          : QChar::isLowSurrogate(c) && fIndex > 0 && QChar::isHighSurrogate(p[fIndex - 1]);
        // For example, "é" (U+00E9) adds 2, "€" (U+20AC) adds 3, and a surrogate pair adds 2 + 2 =
        // 4.
        fOffset += c < 0x80 ? 1 : c < 0x800 || paired ? 2 : 3;
    }
    return fOffset;
}
