/*
 * Gives each menu caption an access key that no earlier caption holds, preferring the first letter
 * or digit of a word. FreePlace finds that position against the keys taken so far, and Given walks
 * the captions in order, recording each chosen key upper-cased so that keys match regardless of
 * case.
 */
#include "AccessKeys.h"

#include <QSet>

namespace AccessKeys {

namespace {

// Where the caption's key goes, or -1: word starts first, then anywhere.
qsizetype FreePlace(const QString &caption, const QSet<QChar> &taken)
{
    const auto usable = [&](qsizetype i) {
        return caption[i].isLetterOrNumber() && !taken.contains(caption[i].toUpper());
    };
    for (qsizetype i = 0; i < caption.size(); ++i)
        if ((i == 0 || !caption[i - 1].isLetterOrNumber()) && usable(i))
            return i;
    for (qsizetype i = 0; i < caption.size(); ++i)
        if (usable(i))
            return i;
    return -1;
}

}  // namespace

QStringList Given(const QStringList &captions)
{
    QSet<QChar> taken;
    QStringList texts;
    // For example, "Open" then "Options" gives "&Open" then "O&ptions", because the second
    // caption's word start is already taken.
    for (const QString &caption : captions) {
        const qsizetype place = FreePlace(caption, taken);
        QString text;
        for (qsizetype i = 0; i < caption.size(); ++i) {
            if (i == place)
                text += QLatin1Char('&');
            text += caption[i];
            if (caption[i] == QLatin1Char('&'))
                text += QLatin1Char('&');
        }
        // A place of -1 means every letter and digit was taken, so no key is recorded.
        if (place >= 0)
            taken.insert(caption[place].toUpper());
        texts << text;
    }
    return texts;
}

}  // namespace AccessKeys
