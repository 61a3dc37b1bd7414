#pragma once
// String rules the IDE's stored formats rely on, written once: the original platform's
// case-insensitive ordering, its trimming, its delimited-text lists and its number parsing.
#include <QChar>
#include <QString>
#include <QStringList>

// Case-insensitive comparison that folds only ASCII letters, as the stored orders expect:
// negative, zero or positive like strcmp, never dependent on the locale.
int compareText(QStringView a, QStringView b);
bool sameText(QStringView a, QStringView b);
inline int compareText(const QString &a, const QString &b) { return compareText(QStringView(a), QStringView(b)); }
inline bool sameText(const QString &a, const QString &b) { return sameText(QStringView(a), QStringView(b)); }
// The text as sameText sees it, its ASCII letters upper-cased: a key for a hash of names.
QString foldedText(const QString &s);
// Sorts a list in compareText order (stable).
void sortText(QStringList &list);
// The order of a case-insensitive locale comparison, fixed so that it never depends on the
// user's locale: blanks, then punctuation and symbols, then digits, then letters; within a class
// by upper-cased code. ("ABC_OFF" comes before "ABCD_ON".)
int compareCollated(const QString &a, const QString &b);

// Removes control characters and blanks (every code below or equal to a space) from both ends.
QString trimText(const QString &s);
QString trimLeftText(const QString &s);
QString trimRightText(const QString &s);

// Reads a delimited list: items split at `delimiter`, an item starting with `quote` runs to the
// matching quote (a doubled quote stands for one). Unless `strict`, blanks also split items and
// are skipped around them. A trailing delimiter adds one empty item.
QStringList fromDelimitedText(const QString &text, QChar delimiter = ',', QChar quote = '"',
                              bool strict = false);
// The reverse: items holding the delimiter, the quote or (unless strict) a blank are quoted.
QString toDelimitedText(const QStringList &items, QChar delimiter = ',', QChar quote = '"',
                        bool strict = false);

// Whole-number parsing with a default: decimal with an optional sign, or hexadecimal written
// "$1F", "0x1F" or "0X1F". Anything else, or a value outside 32 bits, gives `fallback`.
int strToIntDef(const QString &s, int fallback);
bool tryStrToInt(const QString &s, int &value);
