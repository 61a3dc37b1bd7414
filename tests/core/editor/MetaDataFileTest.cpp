// The metadata file's text: its exact layout, what survives a round trip, and a reader that
// takes only what is valid from whatever it is given.
#include "editor/MetaDataFile.h"
#include "TestEnvironment.h"
#include "TextFile.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <random>

namespace {

MetaData sample()
{
    MetaData d;
    d.ActiveLine = 12;
    d.Version = {1, 2, 3, 4};
    d.Notes = "a\r\nb";
    d.Bookmarks = {7, 3};
    d.Folds = {{20, 25}};
    return d;
}

const QByteArray SampleBytes = ";Meta Data File For - prog.bas\r\nActiveLine=12\r\nMajor=1\r\nMinor=2\r\nRelease=3\r\n"
                               "Build=4\r\nNotes=a|b\r\n[Bookmarks]\r\n3\r\n7\r\n[CodeFolding]\r\n20\r\n25\r\n[End]\r\n";

MetaData parseBytes(const QByteArray &bytes, int lineCount)
{
    return MetaDataFile::Parse(TextFile::splitLines(TextFile::decode(bytes)), lineCount);
}

QString metaDataFixtures() { return TestEnvironment::fixtures() + "/metadata"; }

QByteArray readFixture(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// What a reader took from a file, one readable line per field.
QString describe(const MetaData &d)
{
    QStringList bookmarks, folds;
    for (int b : d.Bookmarks)
        bookmarks << QString::number(b);
    for (const MetaFold &f : d.Folds)
        folds << QString("%1-%2").arg(f.Start).arg(f.End);
    return QString("ActiveLine=%1\nVersion=%2.%3.%4.%5\nNotes=%6\nBookmarks=%7\nFolds=%8\n")
        .arg(d.ActiveLine)
        .arg(d.Version.Major)
        .arg(d.Version.Minor)
        .arg(d.Version.Release)
        .arg(d.Version.Build)
        .arg(QString(d.Notes).replace("\n", "\\n"))
        .arg(bookmarks.join(','))
        .arg(folds.join(','));
}

}  // namespace

TEST(MetaDataFile, FormatFollowsTheLayoutByteForByte)
{
    EXPECT_EQ(MetaDataFile::Format("/w/prog.bas", sample()), SampleBytes);
    EXPECT_EQ(readFixture(metaDataFixtures() + "/layout.mta"), SampleBytes);
}

// Every tests/fixtures/metadata/NAME.mta, read for a 30-line text, gives NAME.expected; a
// mismatch leaves NAME.expected.new beside it to compare and, when right, take over.
TEST(MetaDataFile, ReadsEachFixtureAsExpected)
{
    const QDir dir(metaDataFixtures());
    const QStringList inputs = dir.entryList({"*.mta"}, QDir::Files, QDir::Name);
    ASSERT_FALSE(inputs.isEmpty());
    for (const QString &input : inputs) {
        const QString base = dir.filePath(QFileInfo(input).completeBaseName());
        const QString actual = describe(MetaDataFile::Read(dir.filePath(input), 30));
        const QString expected = QString::fromUtf8(readFixture(base + ".expected"));
        EXPECT_EQ(actual, expected) << input.toStdString();
        if (actual != expected) {
            QFile out(base + ".expected.new");
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
        }
    }
}

TEST(MetaDataFile, ParseGivesBackWhatWasWritten)
{
    const MetaData d = parseBytes(SampleBytes, 30);
    EXPECT_EQ(d.ActiveLine, 12);
    EXPECT_EQ(d.Version.Major, 1);
    EXPECT_EQ(d.Version.Build, 4);
    EXPECT_EQ(d.Notes, "a\nb");
    EXPECT_EQ(d.Bookmarks, QList<int>({3, 7}));  // file order
    EXPECT_EQ(d.Folds, QList<MetaFold>({{20, 25}}));
}

TEST(MetaDataFile, PathReplacesTheExtensionOfTheFileNameOnly)
{
    const std::pair<QString, QString> cases[] = {
        {"/w/x.bas", "/w/x.mta"},          {"/w/x.inc", "/w/x.mta"},
        {"/w/my.prog.bas", "/w/my.prog.mta"}, {"/a.b/c", "/a.b/c.mta"},
        {"Untitled", "Untitled.mta"},      {"/w/PROG.BAS", "/w/PROG.mta"},
    };
    for (const auto &[file, meta] : cases)
        EXPECT_EQ(MetaDataFile::MetaDataPath(file), meta) << file.toStdString();
}

TEST(MetaDataFile, OnlyBasicSourcesAndIncludesKeepOne)
{
    for (const char *name : {"/w/a.bas", "/w/a.inc", "/w/A.BAS", "/w/a.Inc"})
        EXPECT_TRUE(MetaDataFile::KeepsMetaData(name)) << name;
    for (const char *name : {"/w/a.txt", "/w/a.dat", "/w/a.log", "/w/a.bas.txt", "/w/bas", "/w/Untitled"})
        EXPECT_FALSE(MetaDataFile::KeepsMetaData(name)) << name;
}

TEST(MetaDataFile, EveryLineBreakOfNotesAndFileNameStaysOnItsLine)
{
    const std::pair<QString, QByteArray> cases[] = {
        {"a\r\nb", "Notes=a|b"}, {"a\rb", "Notes=a|b"}, {"a\nb", "Notes=a|b"},
        {"a\r\n\nb\r", "Notes=a||b|"}, {"a\n\rb", "Notes=a||b"},
    };
    for (const auto &[notes, line] : cases) {
        MetaData d;
        d.Notes = notes;
        const QByteArray bytes = MetaDataFile::Format("/w/x.bas", d);
        EXPECT_EQ(bytes.split('\n').at(6), line + "\r") << notes.toStdString();
        EXPECT_EQ(bytes.count('\n'), 10) << notes.toStdString();
    }
    const QByteArray named = MetaDataFile::Format("/w/a\nb\rc.bas", MetaData());
    EXPECT_TRUE(named.startsWith(";Meta Data File For - a|b|c.bas\r\nActiveLine="));
}

TEST(MetaDataFile, NotesTheCodePageCannotHoldAreWrittenAsUtf8)
{
    MetaData d;
    d.Notes = QString("caf\u00E9 \u03A9");
    const QByteArray bytes = MetaDataFile::Format("/w/x.bas", d);
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(parseBytes(bytes, 1).Notes, d.Notes);

    d.Notes = QString("caf\u00E9");  // the code page holds this one
    EXPECT_TRUE(MetaDataFile::Format("/w/x.bas", d).contains("Notes=caf\xE9\r\n"));
}

TEST(MetaDataFile, FoldsInsideOrAcrossAWrittenFoldAreLeftOut)
{
    MetaData d;
    d.Folds = {{30, 40}, {20, 25}, {21, 23}, {22, 30}, {20, 28}, {41, 45}, {50, 50}};
    const QByteArray bytes = MetaDataFile::Format("/w/x.bas", d);
    EXPECT_TRUE(bytes.endsWith("[CodeFolding]\r\n20\r\n28\r\n30\r\n40\r\n41\r\n45\r\n[End]\r\n")) << bytes.constData();
}

TEST(MetaDataFile, BookmarksAreWrittenAscendingOnce)
{
    MetaData d;
    d.Bookmarks = {9, 2, 5, 2};
    EXPECT_TRUE(MetaDataFile::Format("/w/x.bas", d).contains("[Bookmarks]\r\n2\r\n5\r\n9\r\n[CodeFolding]"));
}

TEST(MetaDataFile, MissingValuesAreZeroAndNamesIgnoreCase)
{
    const MetaData d = parseBytes("MAJOR=5\r\nminor=x\r\nBuild=+3\r\nnotes=n|m\r\n[bookmarks]\r\n1\r\n", 5);
    EXPECT_EQ(d.Version.Major, 5);
    EXPECT_EQ(d.Version.Minor, 0);
    EXPECT_EQ(d.Version.Release, 0);
    EXPECT_EQ(d.Version.Build, 3);
    EXPECT_EQ(d.Notes, "n\nm");
    EXPECT_EQ(d.Bookmarks, QList<int>{1});
    EXPECT_EQ(d.ActiveLine, -1);
}

TEST(MetaDataFile, SectionMarkersOtherThanBookmarksMustMatchExactly)
{
    // "[codefolding]" is no marker: it is read as a (non-number) bookmark line and skipped.
    const MetaData d = parseBytes("[Bookmarks]\r\n1\r\n[codefolding]\r\n2\r\n3\r\n[END]\r\n4\r\n", 10);
    EXPECT_EQ(d.Bookmarks, QList<int>({1, 2, 3, 4}));
    EXPECT_TRUE(d.Folds.isEmpty());
}

TEST(MetaDataFile, NothingIsTakenForAnEmptyText)
{
    const MetaData d = parseBytes(SampleBytes, 0);
    EXPECT_TRUE(d.Bookmarks.isEmpty());
    EXPECT_TRUE(d.Folds.isEmpty());
    EXPECT_EQ(d.ActiveLine, -1);
    EXPECT_EQ(d.Version.Release, 3);  // the values do not depend on the text
}

// Thousands of damaged metadata files: the reader must return, and whatever it returns must be
// valid for the text and present in the input as a line of its own.
TEST(MetaDataFile, MutatedFilesNeverYieldInvalidData)
{
    const QList<QByteArray> tokens = {
        "[Bookmarks]", "[BOOKMARKS]", "[CodeFolding]", "[codefolding]", "[End]", "[end]", "", "0", "1", "7",
        "29", "30", "-1", "2147483647", "2147483648", "99999999999", "+4", " 5", "5 ", "0x10", "1e2", "abc",
        "ActiveLine=3", "ActiveLine=-2", "ActiveLine=40", "Major=", "Major=2x", "Notes=|||", "=5", "|", "\t",
        "\xFF\xFE", "\xEF\xBB\xBF", "\0", "\r", "\n", "\r\n\r\n"};
    std::mt19937 rng(20261212);
    const auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const int lineCount = 30;

    for (int round = 0; round < 5000; ++round) {
        QList<QByteArray> lines = SampleBytes.split('\n');
        const int edits = 1 + pick(6);
        for (int e = 0; e < edits && !lines.isEmpty(); ++e) {
            const int at = pick(int(lines.size()));
            switch (pick(6)) {
            case 0: lines.removeAt(at); break;
            case 1: lines.insert(at, tokens[pick(int(tokens.size()))] + "\r"); break;
            case 2: lines[at] = tokens[pick(int(tokens.size()))]; break;
            case 3: lines.swapItemsAt(at, pick(int(lines.size()))); break;
            case 4: for (int k = 0; k < 12; ++k) lines.insert(at, QByteArray::number(pick(40)) + "\r"); break;
            default: lines[at].insert(pick(int(lines[at].size()) + 1), char(pick(256))); break;
            }
        }
        QByteArray bytes = lines.join('\n');
        if (pick(10) == 0)
            bytes.truncate(pick(int(bytes.size()) + 1));

        const QStringList input = TextFile::splitLines(TextFile::decode(bytes));
        QSet<int> numbersInInput;
        for (const QString &l : input) {
            bool ok = false;
            const int v = l.toInt(&ok);
            if (ok && !l.isEmpty() && (l[0].isDigit() || l[0] == '-' || l[0] == '+'))
                numbersInInput.insert(v);
        }
        const MetaData d = MetaDataFile::Parse(input, lineCount);

        SCOPED_TRACE(bytes.toHex().toStdString());
        ASSERT_LE(d.Bookmarks.size(), 10);
        ASSERT_EQ(QSet<int>(d.Bookmarks.begin(), d.Bookmarks.end()).size(), d.Bookmarks.size());
        for (int b : d.Bookmarks) {
            ASSERT_TRUE(b >= 0 && b < lineCount) << b;
            ASSERT_TRUE(numbersInInput.contains(b)) << b;
        }
        for (const MetaFold &f : d.Folds) {
            ASSERT_TRUE(f.Start >= 0 && f.Start < f.End && f.End < lineCount) << f.Start << "-" << f.End;
            ASSERT_TRUE(numbersInInput.contains(f.Start) && numbersInInput.contains(f.End));
        }
        ASSERT_TRUE(d.ActiveLine == -1 || (d.ActiveLine >= 0 && d.ActiveLine < lineCount)) << d.ActiveLine;
        ASSERT_FALSE(d.Notes.contains('|'));
    }
}

// Notes whose code-page bytes happen to form UTF-8 ("Ã©" is C3 A9, the UTF-8 of "é") would read
// back as other text: they are written as UTF-8 with a byte-order mark instead.
TEST(MetaDataFile, NotesWhoseCodePageBytesLookLikeUtf8ReadBackTheSame)
{
    for (const QString &notes : {QString("\u00C3\u00A9"), QString("Gr\u00C3\u00BC\u00C3\u0178e aus K\u00C3\u00B6ln"),
                                 QString("\u00E2\u20AC\u0153quoted\u00E2\u20AC\u009D")}) {
        SCOPED_TRACE(notes.toStdString());
        MetaData d;
        d.Notes = notes;
        EXPECT_EQ(parseBytes(MetaDataFile::Format("/w/x.bas", d), 1).Notes.toStdString(), notes.toStdString());
    }
}

// Random metadata, written to a file and read back, gives what was written: notes (line breaks as
// LF) and file names of ASCII, of characters the code page holds, of code-page text whose bytes
// form UTF-8, and of characters beyond the code page, so that every encoding the writer may choose
// is chosen.
TEST(MetaDataFile, RandomDataReadsBackAsWritten)
{
    TestEnvironment env;
    const QStringList ascii = QStringLiteral("abcXYZ019 \t.,;:=[]-+#'\"\\!?<>()").split(QString(), Qt::SkipEmptyParts);
    const QStringList codePage = QStringLiteral("\u00E9\u00C3\u00A0\u00FF\u00C2\u00B0\u20AC\u201C\u0152\u00E2\u0178")
                                     .split(QString(), Qt::SkipEmptyParts);
    // In the code page these are the bytes C3 A9, C3 BC, C3 9F and E2 82 AC: "é", "ü", "ß", "€" in UTF-8.
    const QStringList lookingLikeUtf8 = {"\u00C3\u00A9", "\u00C3\u00BC", "\u00C3\u0178", "\u00E2\u201A\u00AC"};
    const QStringList beyond = {"\u03A9", "\u4E2D", "\u0418", "\u2028", "\u0085", "\uFEFF", QString::fromUcs4(U"\U0001F600")};
    const QStringList classes[] = {ascii, ascii + codePage, ascii + lookingLikeUtf8, ascii + codePage + beyond};
    std::mt19937 rng(280105);
    const auto pick = [&rng](int n) { return int(std::uniform_int_distribution<int>(0, n - 1)(rng)); };
    const auto randomText = [&](const QStringList &pieces, int maxLength, bool lineBreaks) {
        QString s;
        for (int i = pick(maxLength + 1); i > 0; --i)
            s += lineBreaks && pick(10) == 0 ? QStringLiteral("\n") : pieces[pick(int(pieces.size()))];
        return s;
    };
    QSet<QString> encodings;
    const int lineCount = 500;

    for (int round = 0; round < 2000; ++round) {
        const QStringList &pieces = classes[round % 4];
        const QString name = env.root() + "/" + randomText(pieces, 10, false).replace('/', '_') + "x.bas";
        MetaData d;
        d.ActiveLine = pick(lineCount + 1) - 1;
        d.Version = {int(rng()), int(rng()), pick(100), -pick(100)};
        d.Notes = randomText(pieces, 60, true);
        for (int line = pick(lineCount); line < lineCount && d.Bookmarks.size() < 10; line += 1 + pick(80))
            d.Bookmarks << line;
        for (int start = pick(lineCount); start + 1 < lineCount; start += 2 + pick(60)) {
            const int end = qMin(lineCount - 1, start + 1 + pick(20));
            d.Folds << MetaFold{start, end};
            start = end;
        }
        SCOPED_TRACE(QString(name + "\n" + d.Notes).toStdString());

        // Through a file for one round of each kind; as the reader reads a file for the others.
        QByteArray bytes = MetaDataFile::Format(name, d);
        MetaData back;
        if (round < 4) {
            QString error;
            ASSERT_TRUE(MetaDataFile::Write(name, d, &error)) << error.toStdString();
            bytes = readFixture(MetaDataFile::MetaDataPath(name));
            back = MetaDataFile::Read(MetaDataFile::MetaDataPath(name), lineCount);
        } else {
            back = MetaDataFile::Parse(TextFile::decodeLines(bytes), lineCount);
        }
        ASSERT_EQ(describe(back).toStdString(), describe(d).toStdString());
        ASSERT_EQ(back.Notes, d.Notes);  // "describe" shows a line break and "\\n" alike
        TextEncoding encoding;
        TextFile::decode(bytes, &encoding);
        encodings << TextFile::encodingName(encoding);
    }
    EXPECT_EQ(encodings, (QSet<QString>{TextFile::encodingName(TextEncoding::Ansi),
                                        TextFile::encodingName(TextEncoding::Utf8Bom)}));
}
