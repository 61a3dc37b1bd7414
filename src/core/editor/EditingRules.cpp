/*
 * Pure text rules for the editing commands: each function takes plain lines or numbers and returns
 * the changed text or an index, touching no editor, so a caller applies the result itself.
 */
#include "editor/EditingRules.h"

#include <algorithm>

namespace EditingRules {

namespace {

// Trimming as the editor's commands do it: every character up to the blank counts as blank.
bool isBlank(const QString &s)
{
    // Tabs and control characters count as blank too, and an empty line is blank, since all_of
    // holds on an empty range.
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() <= 0x20; });
}

}  // namespace

LineRange SelectedLines(int StartLine, int EndLine)
{
    return {std::min(StartLine, EndLine), std::max(StartLine, EndLine)};
}

QStringList BlockComment(const QStringList &Lines, bool LineByLine)
{
    if (Lines.size() < 2)
        return Lines;
    QStringList out = Lines;
    if (LineByLine) {
        for (QString &line : out)
            if (!isBlank(line))
                line.prepend(QLatin1Char('\''));
        return out;
    }
    out.first().prepend(QStringLiteral("(*"));
    out.last().append(QStringLiteral("*)"));
    return out;
}

QStringList BlockUncomment(const QStringList &Lines, bool LineByLine)
{
    if (Lines.size() < 2)
        return Lines;
    QStringList out = Lines;
    if (LineByLine) {
        for (QString &line : out)
            if (line.startsWith(QLatin1Char('\'')))
                line.remove(0, 1);
        return out;
    }
    if (out.first().startsWith(QStringLiteral("(*")))
        out.first().remove(0, 2);
    if (out.last().endsWith(QStringLiteral("*)")))
        out.last().chop(2);
    return out;
}

QString ToggleLineComment(const QString &Line)
{
    if (Line.startsWith(QLatin1Char('\'')) || Line.startsWith(QLatin1Char(';')))
        return Line.mid(1);
    if (Line.startsWith(QStringLiteral("(*"))) {
        // Four characters at least, so the marks cannot overlap: "(*)" ends with "*)" yet is left
        // alone.
        if (Line.size() >= 4 && Line.endsWith(QStringLiteral("*)")))
            return Line.mid(2, Line.size() - 4);
        return Line;
    }
    return QLatin1Char('\'') + Line;
}

QString BookmarkCaption(int Number, const QString &LineText)
{
    // Trimming before cutting keeps leading blanks from using up the 32 characters: bookmark 3 on
    // "  Dim x" gives "3>Dim x".
    return QString::number(Number) + QLatin1Char('>') + LineText.trimmed().left(32);
}

int InsertedLineIndex(int LineNumber, int LineCount)
{
    if (LineNumber < 0)
        return 0;
    return LineNumber < LineCount ? LineNumber + 1 : LineCount;
}

}  // namespace EditingRules
