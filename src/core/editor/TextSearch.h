#pragma once
// The search of the find and replace dialogs, on plain text: the next match from a position,
// downwards or upwards, with or without letter case and whole words, and every match for Replace All.
#include <QList>
#include <QString>

struct SearchOptions {
    bool MatchCase = false;
    bool WholeWord = false;
    bool Down = true;
};

struct TextMatch {
    qsizetype Start = -1;  // -1: not found
    qsizetype Length = 0;
    bool found() const { return Start >= 0; }
};

namespace TextSearch {

// Downwards: the first match starting at or after From. Upwards: the last match ending at or
// before From. An empty search text never matches.
TextMatch Find(const QString &Text, const QString &What, qsizetype From, const SearchOptions &Options);
// Every match from the start, left to right, none overlapping the one before.
QList<TextMatch> FindAll(const QString &Text, const QString &What, const SearchOptions &Options);

}  // namespace TextSearch

// Character indexes of a text as UTF-8 byte offsets, the editor control's positions. It only
// walks forward: asked in ascending order, every match of a text costs one pass over it together.
class Utf8Offsets {
public:
    explicit Utf8Offsets(QStringView Text) : fText(Text) {}
    // The byte offset of the character at Index; Index must not be below the one asked before.
    qsizetype At(qsizetype Index);

private:
    QStringView fText;
    qsizetype fIndex = 0;
    qsizetype fOffset = 0;
};
