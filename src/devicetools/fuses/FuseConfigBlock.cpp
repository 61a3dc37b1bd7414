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

struct StartAndEnd {
    int start = -1;
    int end = -1;
};

// The first Start comment and the first End comment below it: a stray end comment above the
// start hides no block. Both -1 when the page holds none.
StartAndEnd findStartAndEnd(const QStringList &lines, const ConfigMarkers &markers)
{
    const int start = FindConfigComment(lines, markers.Start);
    const int end = start < 0 ? -1 : FindConfigComment(lines, markers.End, start + 1);
    return end < 0 ? StartAndEnd{} : StartAndEnd{start, end};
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
    const auto [start, end] = findStartAndEnd(lines, markers);
    if (start < 0)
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

std::optional<QStringList> ConfigBlockBody(const QStringList &lines, const ConfigMarkers &markers)
{
    const auto [start, end] = findStartAndEnd(lines, markers);
    if (start < 0)
        return std::nullopt;
    return lines.mid(start + 1, end - start - 1);
}
