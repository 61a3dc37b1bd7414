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

// Which lines between a Start and an End comment the configurator writes: the template's
// comments, blank lines, configuration and assembler lines, and "NAME = VALUE" items inside
// Config_Start ... Config_End. Any other line (a declare, a label, a statement, a comment of the
// user's) is the user's own.
QList<bool> writtenByConfigurator(const QStringList &lines, int start, int end, const ConfigMarkers &markers)
{
    constexpr auto anyCase = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression written(R"(^((__)?Config\d*|Declare\s+Reminders|@\s*CONFIG_REQ)(\s|$)|^(end)?asm-$)",
                                            anyCase);
    static const QRegularExpression itemsStart("^Config_Start\\b", anyCase);
    static const QRegularExpression itemsEnd("^Config_End\\b", anyCase);
    static const QRegularExpression item(R"(^\w+\s*=\s*[^\s;]+\s*(;.*)?$)");
    QList<bool> out;
    bool inItems = false;
    for (int i = start + 1; i < end; ++i) {
        const QString line = trimText(lines[i]);
        bool ours = line.isEmpty() || matches(written, line);
        for (const QString &text : {markers.Start, markers.End, markers.Separator, markers.Comment})
            ours = ours || isConfigComment(line, text);
        if (matches(itemsStart, line) || matches(itemsEnd, line)) {
            inItems = matches(itemsStart, line);
            ours = true;
        } else if (inItems && matches(item, line)) {
            ours = true;
        }
        out << ours;
    }
    return out;
}

// The first block: a Start comment and the first End comment after it with no other Start
// comment between them. A stray End comment above every Start, or a Start comment without an
// End of its own, hides no block and joins none. Both -1 when none.
StartAndEnd findStartAndEnd(const QStringList &lines, const ConfigMarkers &markers)
{
    int start = -1;
    for (int i = 0; i < lines.size(); ++i) {
        if (isConfigComment(lines[i], markers.Start))
            start = i;
        else if (start >= 0 && isConfigComment(lines[i], markers.End))
            return {start, i};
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
    const QList<bool> written = writtenByConfigurator(lines, start, end, markers);
    for (int i = block.First; i <= block.Last; ++i) {
        const QString device = deviceDeclaredBy ? deviceDeclaredBy(lines[i]) : QString();
        if (!device.isEmpty())
            block.Device = device;
        else if (i > start && i < end && !written[i - start - 1])
            block.UserLines << lines[i];
    }
    return block;
}

std::optional<QStringList> ConfigBlockBody(const QStringList &lines, const ConfigMarkers &markers)
{
    const auto [start, end] = findStartAndEnd(lines, markers);
    if (start < 0)
        return std::nullopt;
    const QList<bool> written = writtenByConfigurator(lines, start, end, markers);
    QStringList body;
    for (int i = start + 1; i < end; ++i)
        if (written[i - start - 1])
            body << lines[i];
    return body;
}

QStringList ConfigBlockReplacement(const ConfigBlock &block, const QStringList &code)
{
    QStringList lines = code;
    if (!block.Device.isEmpty())
        lines << QStringLiteral("Device = ") + block.Device;
    return lines + block.UserLines;
}
