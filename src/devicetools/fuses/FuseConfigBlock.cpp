#include "fuses/FuseConfigBlock.h"

#include "StringUtils.h"

#include <algorithm>

namespace {

bool isComment(const QString &line, const QString &mark, const QString &text)
{
    return sameText(trimText(line), mark + text);
}

bool isSeparator(const QStringList &lines, int line, const QString &separator)
{
    if (line < 0 || line >= lines.size())
        return false;
    return isComment(lines[line], "'", separator) || isComment(lines[line], ";", separator);
}

}  // namespace

int FindConfigComment(const QStringList &lines, const QString &text, int from)
{
    for (const QString &mark : {QStringLiteral("'"), QStringLiteral(";")})
        for (int i = std::max(from, 0); i < lines.size(); ++i)
            if (isComment(lines[i], mark, text))
                return i;
    return -1;
}

ConfigBlock FindConfigBlock(const QStringList &lines, const ConfigMarkers &markers,
                             const std::function<QString(const QString &)> &deviceDeclaredBy)
{
    ConfigBlock block;
    const int start = FindConfigComment(lines, markers.Start);
    if (start < 0)
        return block;
    // The end is looked for below the start: a stray end comment above it hides no block.
    const int end = FindConfigComment(lines, markers.End, start + 1);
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
