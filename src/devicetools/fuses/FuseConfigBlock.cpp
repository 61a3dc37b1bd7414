#include "fuses/FuseConfigBlock.h"

#include "StringUtils.h"

namespace {

int findCommentLine(const QStringList &lines, const QString &text, int from)
{
    for (const QString &mark : {QStringLiteral("'"), QStringLiteral(";")})
        for (int i = from; i < lines.size(); ++i)
            if (sameText(lines[i], mark + text))
                return i;
    return -1;
}

bool isSeparator(const QStringList &lines, int line, const QString &separator)
{
    if (line < 0 || line >= lines.size())
        return false;
    const QString text = trimText(lines[line]);
    return sameText(text, "'" + separator) || sameText(text, ";" + separator);
}

}  // namespace

ConfigBlock FindConfigBlock(const QStringList &lines, const ConfigMarkers &markers,
                             const std::function<QString(const QString &)> &deviceDeclaredBy)
{
    ConfigBlock block;
    const int start = findCommentLine(lines, markers.Start, 0);
    if (start < 0)
        return block;
    // The end is looked for below the start: a stray end comment above it hides no block.
    const int end = findCommentLine(lines, markers.End, start + 1);
    if (end < 0)
        return block;
    block.First = isSeparator(lines, start - 1, markers.Separator) ? start - 1 : start;
    block.Last = isSeparator(lines, end + 1, markers.Separator) ? end + 1 : end;
    if (deviceDeclaredBy)
        for (int i = block.First; i <= block.Last; ++i) {
            const QString device = deviceDeclaredBy(lines[i]);
            if (!device.isEmpty())
                block.Device = device;
        }
    return block;
}
