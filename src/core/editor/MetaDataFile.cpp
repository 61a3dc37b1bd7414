/*
 * Writes and reads the metadata text kept beside a source file. Format writes "name=value" lines,
 * then a [Bookmarks] section of sorted distinct line numbers, then a [CodeFolding] section of
 * start and end pairs, closed by [End], joined with CR LF and encoded. Parse reads the bookmarks
 * from the first bookmarks marker up to the folding or end marker, then the fold pairs up to
 * [End], then looks for the named values in every line. Write and Read connect these two to files
 * through TextFile.
 */
#include "editor/MetaDataFile.h"

#include "TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace MetaDataFile {

namespace {

const QString BookmarksMarker = QStringLiteral("[Bookmarks]");  // found without regard to case
const QString FoldingMarker = QStringLiteral("[CodeFolding]");  // exact
const QString EndMarker = QStringLiteral("[End]");              // exact
// Applied only by Parse; Format writes every distinct bookmark.
constexpr int MaxBookmarks = 10;

// Every line break (CR LF, a lone CR, a lone LF) becomes "|", so a value stays on its one line.
QString OneLine(const QString &text)
{
    QString out = text;
    // CR LF goes first so that it becomes one "|" and not two.
    out.replace(QLatin1String("\r\n"), QLatin1String("|"));
    out.replace(QLatin1Char('\r'), QLatin1Char('|'));
    out.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return out;
}

// Digits with an optional sign and nothing else.
bool WholeNumber(const QString &text, int *value)
{
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]+$"));
    if (!digits.match(text).hasMatch())
        return false;
    bool ok = false;
    // A value out of int range fails here, leaving *value untouched.
    const int v = text.toInt(&ok, 10);
    if (ok)
        *value = v;
    return ok;
}

// The value of the first "name=value" line whose name matches without regard to case.
QString Value(const QStringList &lines, const QString &name, bool *found = nullptr)
{
    for (const QString &line : lines) {
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // eq > 0 means a line starting with "=" has no name. The first matching line wins, and the
        // value keeps any later "=".
        if (eq > 0 && QStringView(line).left(eq).compare(name, Qt::CaseInsensitive) == 0) {
            if (found)
                *found = true;
            return line.mid(eq + 1);
        }
    }
    if (found)
        *found = false;
    return {};
}

int IntValue(const QStringList &lines, const QString &name)
{
    int v = 0;
    // A missing or non-numeric value gives 0.
    return WholeNumber(Value(lines, name), &v) ? v : 0;
}

}  // namespace

QString MetaDataPath(const QString &FileName)
{
    const QFileInfo info(FileName);
    const QString name = info.fileName();
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    // For example, "C:/p/x.bas" gives folder "C:/p/" and stem "x", so the result is "C:/p/x.mta".
    // A name with no dot keeps all of it as the stem.
    const QString folder = FileName.left(FileName.size() - name.size());
    return folder + stem + QStringLiteral(".mta");
}

bool KeepsMetaData(const QString &FileName)
{
    const QString suffix = QFileInfo(FileName).suffix().toLower();
    return suffix == QLatin1String("bas") || suffix == QLatin1String("inc");
}

QByteArray Format(const QString &FileName, const MetaData &Data)
{
    QStringList lines;
    lines << QStringLiteral(";Meta Data File For - ") + OneLine(QFileInfo(FileName).fileName());
    lines << QStringLiteral("ActiveLine=%1").arg(Data.ActiveLine);
    lines << QStringLiteral("Major=%1").arg(Data.Version.Major);
    lines << QStringLiteral("Minor=%1").arg(Data.Version.Minor);
    lines << QStringLiteral("Release=%1").arg(Data.Version.Release);
    lines << QStringLiteral("Build=%1").arg(Data.Version.Build);
    lines << QStringLiteral("Notes=") + OneLine(Data.Notes);

    lines << BookmarksMarker;
    QList<int> bookmarks = Data.Bookmarks;
    std::sort(bookmarks.begin(), bookmarks.end());
    // Sorting first lets unique drop every duplicate, not just adjacent ones.
    bookmarks.erase(std::unique(bookmarks.begin(), bookmarks.end()), bookmarks.end());
    for (int line : bookmarks)
        lines << QString::number(line);

    // A fold inside (or across) one already written is left out: it could not be shown anyway.
    lines << FoldingMarker;
    QList<MetaFold> folds = Data.Folds;
    std::sort(folds.begin(), folds.end(), [](const MetaFold &a, const MetaFold &b) {
        // Sorted by start, with the longer fold first for equal starts, so an outer fold comes
        // before its inner ones.
        return a.Start != b.Start ? a.Start < b.Start : a.End > b.End;
    });
    int writtenEnd = -1;
    for (const MetaFold &f : folds) {
        // For example, with folds (2,10), (4,6) and (12,15), (4,6) is skipped because 4 <= 10, and
        // (12,15) is written. writtenEnd only moves for folds that are written.
        if (f.Start <= writtenEnd || f.Start >= f.End)
            continue;
        lines << QString::number(f.Start) << QString::number(f.End);
        writtenEnd = f.End;
    }
    lines << EndMarker;

    // The last line gets a CR LF as well.
    const QString text = lines.join(QLatin1String("\r\n")) + QLatin1String("\r\n");
    // The code page unless its bytes would read back as other text.
    const TextEncoding encoding =
        TextFile::readsBackSame(text, TextEncoding::Ansi) ? TextEncoding::Ansi : TextEncoding::Utf8Bom;
    return TextFile::encode(text, encoding);
}

MetaData Parse(const QStringList &Lines, int LineCount)
{
    MetaData data;
    const auto isTextLine = [LineCount](int line) { return line >= 0 && line < LineCount; };
    const qsizetype n = Lines.size();

    qsizetype bookmarksAt = -1;
    // Only the first marker counts.
    for (qsizetype i = 0; i < n && bookmarksAt < 0; ++i)
        if (Lines[i].compare(BookmarksMarker, Qt::CaseInsensitive) == 0)
            bookmarksAt = i;

    // With no bookmarks marker, i stays 0 and the search for the folding marker below starts from
    // the top.
    qsizetype i = bookmarksAt + 1;
    if (bookmarksAt >= 0) {
        for (; i < n && Lines[i] != FoldingMarker && Lines[i] != EndMarker; ++i) {
            int line = 0;
            // An invalid, repeated or eleventh bookmark is skipped, but its line is still read, so
            // the section still ends at its marker.
            if (data.Bookmarks.size() < MaxBookmarks && WholeNumber(Lines[i], &line) && isTextLine(line) &&
                !data.Bookmarks.contains(line))
                data.Bookmarks << line;
        }
    }

    // With no folding marker, i reaches n, and the ++i below keeps the fold loop from running.
    while (i < n && Lines[i] != FoldingMarker)
        ++i;
    QList<int> pair;
    bool pairValid = true;
    for (++i; i < n && Lines[i] != EndMarker; ++i) {
        int line = 0;
        // A bad line still takes its place in a pair, so the pairs stay aligned: "3", "x", "7",
        // "9" drops (3,x) and keeps (7,9).
        pairValid = WholeNumber(Lines[i], &line) && isTextLine(line) && pairValid;
        pair << line;
        if (pair.size() == 2) {
            const MetaFold fold{pair[0], pair[1]};
            if (pairValid && fold.Start < fold.End && !data.Folds.contains(fold))
                data.Folds << fold;
            pair.clear();
            pairValid = true;
        }
    }

    data.Version.Major = IntValue(Lines, QStringLiteral("Major"));
    data.Version.Minor = IntValue(Lines, QStringLiteral("Minor"));
    data.Version.Release = IntValue(Lines, QStringLiteral("Release"));
    data.Version.Build = IntValue(Lines, QStringLiteral("Build"));
    data.Notes = Value(Lines, QStringLiteral("Notes")).replace(QLatin1Char('|'), QLatin1Char('\n'));
    int active = -1;
    // ActiveLine stays -1 when the value is missing, not a whole number or outside the text.
    if (WholeNumber(Value(Lines, QStringLiteral("ActiveLine")), &active) && isTextLine(active))
        data.ActiveLine = active;
    return data;
}

bool Write(const QString &FileName, const MetaData &Data, QString *Error)
{
    // Writes to the metadata path built from the file name, not to the file itself.
    return TextFile::writeAtomically(MetaDataPath(FileName), Format(FileName, Data), Error);
}

MetaData Read(const QString &MetaFileName, int LineCount)
{
    return Parse(TextFile::loadLines(MetaFileName), LineCount);
}

}  // namespace MetaDataFile
