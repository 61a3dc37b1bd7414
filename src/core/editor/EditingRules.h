#pragma once
// The text rules of the editing commands, on plain lines: which lines a selection covers, block
// and line comments, the bookmark caption and where an inserted line lands.
#include <QString>
#include <QStringList>

namespace EditingRules {

struct LineRange {
    int First = 0;
    int Last = 0;
    bool operator==(const LineRange &) const = default;
};

// The lines a selection covers: the line of its end counts even when the selection ends at that
// line's first column.
LineRange SelectedLines(int StartLine, int EndLine);

// The selected lines commented: with LineByLine, "'" in front of every line that is not blank;
// otherwise "(*" in front of the first and "*)" after the last. A single line is left alone.
QStringList BlockComment(const QStringList &Lines, bool LineByLine);
// The reverse: "'" taken from lines that begin with it, or "(*" from the first line's start and
// "*)" from the last line's end.
QStringList BlockUncomment(const QStringList &Lines, bool LineByLine);

// "'" or ";" in front is taken away; a one-line "(* ... *)" loses both marks (a line that only
// opens a block comment is left alone: taking one character would leave "*" in front); any other
// line, an empty or indented one included, gets "'" in front.
QString ToggleLineComment(const QString &Line);

// The number, ">" and the first 32 characters of the trimmed line.
QString BookmarkCaption(int Number, const QString &LineText);

// Where a line inserted after LineNumber lands in a text of LineCount lines: the line after it,
// or the end when LineNumber is the last line or beyond; a negative number puts it first.
int InsertedLineIndex(int LineNumber, int LineCount);

}  // namespace EditingRules
