/*
 * Writes clip blocks to the ".XVClips" form and reads them back. Format emits the header, version
 * and block count, then per block a "[Block]" line, the image index, a line count and the lines as
 * UTF-8, and finally "[End]", with every line ending in CR LF. Parse walks the lines in the same
 * order with one cursor and stops at the first line out of place, returning only an error text.
 * Read and Write add file access around them, and SplitClipText separately cuts dropped text into
 * lines.
 */
#include "editor/ClipListFile.h"

#include "TextFile.h"

#include <QFile>

namespace ClipListFile {

namespace {

const QByteArray Header = "[XVClips]";
const QByteArray VersionLine = "Version=1";
const QByteArray BlockLine = "[Block]";
const QByteArray EndLine = "[End]";

// A "Name=<decimal >= 0>" line; -1 when the line is anything else.
int countValue(const QByteArray &line, const QByteArray &name)
{
    if (!line.startsWith(name + '='))
        return -1;
    const QByteArray digits = line.mid(name.size() + 1);
    // At most nine digits, so toInt cannot overflow an int: 999999999 is below 2147483647.
    if (digits.isEmpty() || digits.size() > 9)
        return -1;
    for (char c : digits)
        if (c < '0' || c > '9')
            return -1;
    return digits.toInt();
}

ClipFileResult failure(const QString &why)
{
    ClipFileResult r;
    r.error = why;
    return r;
}

}  // namespace

QStringList SplitClipText(const QString &Text)
{
    QStringList lines;
    qsizetype start = 0;
    for (qsizetype i = 0; i < Text.size(); ++i) {
        const QChar c = Text[i];
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << Text.mid(start, i - start);
        // A CR directly followed by LF is one break, so the LF is skipped; otherwise "a\r\nb"
        // would give "a", "", "b" instead of "a", "b".
        if (c == QLatin1Char('\r') && i + 1 < Text.size() && Text[i + 1] == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    // Text ending in a break adds nothing more: "a\n" gives only "a", while "a\n\n" gives "a" and
    // "".
    if (start < Text.size())
        lines << Text.mid(start);
    return lines;
}

QByteArray Format(const QList<CodeBlock> &Blocks)
{
    QByteArray out;
    // Parse drops a CR before each LF, so files with bare LF line ends read back the same.
    const auto line = [&out](const QByteArray &text) { out += text + "\r\n"; };
    line(Header);
    line(VersionLine);
    line("Blocks=" + QByteArray::number(Blocks.size()));
    for (const CodeBlock &block : Blocks) {
        line(BlockLine);
        line("Image=" + QByteArray::number(block.ImageIndex));
        line("Lines=" + QByteArray::number(block.Lines.size()));
        for (const QString &text : block.Lines)
            line(text.toUtf8());
    }
    line(EndLine);
    return out;
}

ClipFileResult Parse(const QByteArray &Bytes)
{
    QByteArray data = Bytes;
    // A UTF-8 byte order mark would otherwise make the header line fail to match.
    if (data.startsWith("\xEF\xBB\xBF"))
        data.remove(0, 3);
    QList<QByteArray> lines = data.split('\n');
    for (QByteArray &l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // A final line end leaves one empty piece; more empty lines after "[End]" are allowed too.
    while (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();

    qsizetype at = 0;
    // Returns the current line and moves the cursor on; nullptr once every line is used, which
    // each check below treats as a failure.
    const auto next = [&]() -> const QByteArray * { return at < lines.size() ? &lines[at++] : nullptr; };
    const QByteArray *l = next();
    if (!l || *l != Header)
        return failure(QStringLiteral("not a clip file"));
    l = next();
    if (!l || *l != VersionLine)
        return failure(QStringLiteral("unknown version"));
    l = next();
    const int blockCount = l ? countValue(*l, "Blocks") : -1;
    if (blockCount < 0)
        return failure(QStringLiteral("no block count"));

    ClipFileResult result;
    for (int b = 0; b < blockCount; ++b) {
        l = next();
        if (!l || *l != BlockLine)
            return failure(QStringLiteral("block %1 missing").arg(b + 1));
        CodeBlock block;
        l = next();
        bool imageOk = false;
        // Any int is taken, negative too; imageOk stays false when the line is missing, lacks
        // "Image=" or is not a number.
        block.ImageIndex = l && l->startsWith("Image=") ? l->mid(6).toInt(&imageOk) : 0;
        if (!imageOk)
            return failure(QStringLiteral("block %1 has no image index").arg(b + 1));
        l = next();
        const int lineCount = l ? countValue(*l, "Lines") : -1;
        if (lineCount < 0)
            return failure(QStringLiteral("block %1 has no line count").arg(b + 1));
        // Checked before reading, so next() below can never return nullptr while copying the
        // lines.
        if (lines.size() - at < lineCount)
            return failure(QStringLiteral("block %1 is cut short").arg(b + 1));
        for (int i = 0; i < lineCount; ++i)
            block.Lines << QString::fromUtf8(*next());
        result.blocks << block;
    }
    l = next();
    // The cursor must end exactly at the last line: trailing empty lines were already removed, so
    // anything else after "[End]" fails.
    if (!l || *l != EndLine || at != lines.size())
        return failure(QStringLiteral("no end after the last block"));
    result.ok = true;
    return result;
}

ClipFileResult Read(const QString &FileName)
{
    QFile file(FileName);
    if (!file.open(QIODevice::ReadOnly))
        return failure(file.errorString());
    return Parse(file.readAll());
}

bool Write(const QString &FileName, const QList<CodeBlock> &Blocks, QString *Error)
{
    return TextFile::writeAtomically(FileName, Format(Blocks), Error);
}

}  // namespace ClipListFile
