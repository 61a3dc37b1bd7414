#include "build/CompileResult.h"

#include "StringUtils.h"
#include "WinPaths.h"

#include <QRegularExpression>

namespace CompileResult {

namespace {

const QString failureHeader = QStringLiteral(R"(<FONT Color="clRed"><b>Compilation Failed</b><FONT Color="clblack")");

// The last item of a delimited line; empty when the line has none.
QString lastItem(const QString &line)
{
    const QStringList items = fromDelimitedText(line);
    return items.isEmpty() ? QString() : items.last();
}

// A device as the compiler names it: ASCII letters, digits and "_".
bool isDeviceName(const QString &item)
{
    static const QRegularExpression name(QStringLiteral("^[A-Za-z0-9_]+$"));
    return name.match(item).hasMatch();
}

// A count of words or bytes: decimal digits only.
bool isCount(const QString &item)
{
    static const QRegularExpression count(QStringLiteral("^[0-9]+$"));
    return count.match(item).hasMatch();
}

TMessageLines failure(const QStringList &messages)
{
    TMessageLines out{MessageLine::markup(failureHeader)};
    for (const QString &message : messages)
        out << MessageLine::literal(message);
    return out;
}

}  // namespace

QString resultPath(const QString &source) { return WinPaths::changeFileExt(source, ".pbe"); }

QString findResultFile(const QString &source)
{
    return WinPaths::resolveCaseInsensitive(resultPath(source));
}

TMessageLines readLines(const QStringList &fileLines)
{
    if (fileLines.isEmpty())
        return failure({});
    if (fileLines[0].contains("ERROR", Qt::CaseInsensitive))
        return failure(fileLines.mid(1));

    // Success needs the whole form: a device name and two counts on line 1, a count at the end
    // of lines 2 and 3. Anything else (a short, binary or garbled file) is shown as written.
    const QStringList summary = fromDelimitedText(fileLines[0]);
    if (fileLines.size() < 3 || summary.size() != 3 || !isDeviceName(summary[0]) || !isCount(summary[1]) ||
        !isCount(summary[2]))
        return failure(fileLines);
    QString wordsLine = fileLines[1];
    const qsizetype blank = wordsLine.indexOf(' ');
    if (blank >= 0)
        wordsLine[blank] = ',';
    const QString wordsAvailable = lastItem(wordsLine);
    const QString bytesAvailable = trimText(lastItem(fileLines[2]));
    if (!isCount(wordsAvailable) || !isCount(bytesAvailable))
        return failure(fileLines);

    return {
        MessageLine::markup(R"(<FONT Color="clGreen"><b>Compilation Success for Target Device )" +
                             escaped(summary[0]) + R"(</b><FONT color="clBlack">)"),
        MessageLine::markup(R"(<FONT Color="clNavy">    )" + escaped(summary[1]) +
                             " Program Words used from a possible " + escaped(wordsAvailable)),
        MessageLine::markup(R"(<FONT Color="clNavy">    )" + escaped(summary[2]) +
                             " Variable Bytes used from a possible " + escaped(bytesAvailable)),
    };
}

QString escaped(const QString &text)
{
    QString out = text;
    out.replace('&', "&amp;").replace('<', "&lt;").replace('>', "&gt;");
    return out;
}

}  // namespace CompileResult

namespace {

// A whole decimal number, optionally signed; false for anything else or beyond 32 bits.
bool wholeNumber(const QString &text, int &value)
{
    qsizetype i = (text.startsWith('+') || text.startsWith('-')) ? 1 : 0;
    if (i >= text.size())
        return false;
    for (qsizetype k = i; k < text.size(); ++k)
        if (text[k] < '0' || text[k] > '9')
            return false;
    bool ok = false;
    value = text.toInt(&ok);
    return ok;
}

}  // namespace

MessageLink parseMessageLink(const QString &message)
{
    MessageLink link;
    const qsizetype open = message.indexOf('[');
    const qsizetype close = open < 0 ? -1 : message.indexOf(']', open + 1);
    int number = 0;
    if (close > open && wholeNumber(message.mid(open + 1, close - open - 1), number))
        link.line = number - 1;
    if (number <= 0)
        link.line = -1;

    const qsizetype tab = message.indexOf('\t');
    if (tab >= 0) {
        const qsizetype start = tab + 10;
        const qsizetype end = start < message.size() ? message.indexOf(']', start) : -1;
        if (end >= 0)
            link.file = message.mid(start, end - start);
    }
    return link;
}
