/*
 * Implements text helpers that never depend on the locale, built on ASCII-only case folding.
 * upperAscii underlies comparison, equality, folding and sorting, while isBlank (any code at or
 * below a space) drives trimming and the non-strict splitting of delimited lists. compareText and
 * compareCollated differ only where characters differ: the first subtracts folded codes, the
 * second ranks by character class first. Number parsing strips the sign and the hexadecimal prefix
 * before handing the digits to QString::toLongLong.
 */
#include "StringUtils.h"

#include <algorithm>
#include <climits>

namespace {
// Only a to z fold; accented and other non-ASCII letters stay as they are, so their two cases
// compare unequal.
inline ushort upperAscii(ushort c) { return (c >= 'a' && c <= 'z') ? ushort(c - 32) : c; }
inline bool isBlank(QChar c) { return c.unicode() <= ' '; }
}

int compareText(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        // Difference of folded codes: "a" against "B" gives 65 - 66 = -1.
        const int d = int(upperAscii(a[i].unicode())) - int(upperAscii(b[i].unicode()));
        if (d != 0)
            return d;
    }
    // With an equal prefix the shorter string sorts first: "AB" against "abc" gives 2 - 3 = -1.
    return int(a.size() - b.size());
}

namespace {
// Ranks blanks 0, punctuation 1, digits 2, ASCII capitals and all non-ASCII codes 3; callers pass
// folded codes, so ASCII lower-case letters arrive as capitals.
int collationClass(ushort c)
{
    if (c <= ' ')
        return 0;
    if (c >= '0' && c <= '9')
        return 2;
    if ((c >= 'A' && c <= 'Z') || c >= 0x80)
        return 3;
    return 1;
}
}  // namespace

int compareCollated(const QString &a, const QString &b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const ushort ca = upperAscii(a[i].unicode()), cb = upperAscii(b[i].unicode());
        if (ca == cb)
            continue;
        // Tracing "ABC_OFF" against "ABCD_ON": at index 3, "_" is class 1 and "D" class 3, so -2
        // decides before the raw codes (0x5F above 0x44) are looked at.
        const int classes = collationClass(ca) - collationClass(cb);
        return classes != 0 ? classes : int(ca) - int(cb);
    }
    return int(a.size() - b.size());
}

bool sameText(QStringView a, QStringView b) { return a.size() == b.size() && compareText(a, b) == 0; }

QString foldedText(const QString &s)
{
    QString out = s;
    for (QChar &c : out)
        c = QChar(upperAscii(c.unicode()));
    return out;
}

void sortText(QStringList &list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString &x, const QString &y) { return compareText(x, y) < 0; });
}

QString trimLeftText(const QString &s)
{
    qsizetype i = 0;
    while (i < s.size() && isBlank(s[i]))
        ++i;
    return s.mid(i);
}

QString trimRightText(const QString &s)
{
    qsizetype n = s.size();
    while (n > 0 && isBlank(s[n - 1]))
        --n;
    return s.left(n);
}

QString trimText(const QString &s) { return trimLeftText(trimRightText(s)); }

QStringList fromDelimitedText(const QString &text, QChar delimiter, QChar quote, bool strict)
{
    QStringList out;
    const qsizetype n = text.size();
    qsizetype p = 0;
    auto skipBlanks = [&] {
        if (!strict)
            while (p < n && isBlank(text[p]))
                ++p;
    };
    skipBlanks();
    while (p < n) {
        QString item;
        if (text[p] == quote) {
            ++p;
            while (p < n) {
                if (text[p] == quote) {
                    // A doubled quote adds one quote and continues; a single quote closes the
                    // item, and a quote that is never closed runs to the end of the text.
                    if (p + 1 < n && text[p + 1] == quote) {
                        item += quote;
                        p += 2;
                        continue;
                    }
                    ++p;
                    break;
                }
                item += text[p++];
            }
        } else {
            const qsizetype start = p;
            // Unquoted items end at the delimiter or, when not strict, at a blank: "a b,c" gives
            // a, b and c.
            while (p < n && text[p] != delimiter && (strict || !isBlank(text[p])))
                ++p;
            item = text.mid(start, p - start);
        }
        out << item;
        skipBlanks();
        if (p < n && text[p] == delimiter) {
            // A delimiter in the last position leaves nothing for the loop to read, so its empty
            // item is added here: "a," gives "a" and "".
            if (p + 1 == n)
                out << QString();
            ++p;
            skipBlanks();
        }
    }
    return out;
}

QString toDelimitedText(const QStringList &items, QChar delimiter, QChar quote, bool strict)
{
    QStringList parts;
    for (const QString &item : items) {
        const bool needsQuote = std::any_of(item.begin(), item.end(), [&](QChar c) {
            return c == quote || c == delimiter || (!strict && isBlank(c));
        });
        if (needsQuote) {
            QString q = item;
            q.replace(quote, QString(quote) + quote);
            parts << quote + q + quote;
        } else {
            parts << item;
        }
    }
    return parts.join(delimiter);
}

bool tryStrToInt(const QString &s, int &value)
{
    QString t = s.trimmed();
    bool negative = false;
    if (t.startsWith('-') || t.startsWith('+')) {
        negative = t.startsWith('-');
        t = t.mid(1);
    }
    int base = 10;
    if (t.startsWith('$')) {
        base = 16;
        t = t.mid(1);
    } else if (t.startsWith("0x", Qt::CaseInsensitive)) {
        base = 16;
        t = t.mid(2);
    }
    // A second sign, after the first one or after a hexadecimal prefix, is refused: "--5" and
    // "$-5" fail.
    if (t.isEmpty() || t.startsWith('-') || t.startsWith('+'))
        return false;
    bool ok = false;
    const qlonglong v = t.toLongLong(&ok, base);
    if (!ok)
        return false;
    const qlonglong signedValue = negative ? -v : v;
    // Hexadecimal literals may spell a negative 32-bit value ("$FFFFFFFF" is -1).
    if (base == 16 && !negative && v <= 0xFFFFFFFFLL) {
        value = int(quint32(v));
        return true;
    }
    if (signedValue < INT_MIN || signedValue > INT_MAX)
        return false;
    value = int(signedValue);
    return true;
}

int strToIntDef(const QString &s, int fallback)
{
    int v = 0;
    return tryStrToInt(s, v) ? v : fallback;
}
