#include "fuses/FuseConfigBlock.h"

#include "StringUtils.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

bool isComment(const QString &line, const QString &mark, const QString &text)
{
    return sameText(trimText(line), mark + text);
}

bool isConfigComment(const QString &line, const QString &text)
{
    return isComment(line, "'", text) || isComment(line, ";", text);
}

bool isSeparator(const QStringList &lines, int line, const QString &separator)
{
    return line >= 0 && line < lines.size() && isConfigComment(lines[line], separator);
}

struct StartAndEnd {
    int start = -1;
    int end = -1;
};

bool matches(const QRegularExpression &pattern, const QString &line) { return pattern.match(line).hasMatch(); }

// Whether each line between a Start and an End comment is one the configurator writes (or the
// device line an older block held): comments, blank lines, configuration and assembler lines, and
// "NAME = VALUE" items inside Config_Start ... Config_End. A label or a statement of the program
// never is, so a Start comment that lost its End never takes the program below it for a block.
bool holdsOnlyConfiguration(const QStringList &lines, int start, int end)
{
    constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression written(R"(^((__)?Config\d*|Declare\s+Reminders|@\s*CONFIG_REQ)(\s|$)|^(end)?asm-$)",
                                            anyCase);
    static const QRegularExpression device(R"(^Device[\t =]+\w+\s*(['; ].*)?$)", anyCase);
    static const QRegularExpression itemsStart("^Config_Start\\b", anyCase);
    static const QRegularExpression itemsEnd("^Config_End\\b", anyCase);
    static const QRegularExpression item(R"(^\w+\s*=\s*[^\s;]+\s*(;.*)?$)");
    bool inItems = false;
    for (int i = start + 1; i < end; ++i) {
        const QString line = trimText(lines[i]);
        if (line.isEmpty() || line.startsWith(u'\'') || line.startsWith(u';'))
            continue;
        if (matches(itemsStart, line) || matches(itemsEnd, line))
            inItems = matches(itemsStart, line);
        else if (!(inItems && matches(item, line)) && !matches(written, line) && !matches(device, line))
            return false;
    }
    return true;
}

// The first block: a Start comment and the first End comment after it with no other Start
// comment between them, holding only configuration. A stray End comment above every Start, or a
// Start comment without an End of its own, hides no block and joins none. Both -1 when none.
StartAndEnd findStartAndEnd(const QStringList &lines, const ConfigMarkers &markers)
{
    int start = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (isConfigComment(lines[i], markers.Start)) {
            start = i;
        } else if (start >= 0 && isConfigComment(lines[i], markers.End)) {
            if (holdsOnlyConfiguration(lines, start, i))
                return {start, i};
            start = -1;
        }
    }
    return {};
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
